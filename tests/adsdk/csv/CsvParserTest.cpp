/*
 * Checks the CSV reader and writer from single lines up to whole files. A line is split into
 * fields, the header is turned into a map from normalised names to column numbers, and records are
 * filled by matching that map against the member list each type supplies through CsvMembers. The
 * same list drives saving. Tables with a header row and single objects stored as name and value
 * lines are both covered, along with the strict flag, which decides whether missing fields are
 * logged.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "adsdk/CsvParser.h"
#include "support/TestApp.h"

using OndrelSDK::CsvMember;
using OndrelSDK::CsvMemberKind;
using OndrelSDK::CsvParser;

namespace {

struct Row {
    std::string playerName;
    std::string Value;
    int count = 0;
    float ratio = 0;
    bool on = false;
    std::string hidden;

    // The order here is the order of the columns when saving. A HiddenField is filled on loading
    // but left out of the output.
    static std::vector<CsvMember<Row>> CsvMembers() {
        return {{"playerName", &Row::playerName}, {"Value", &Row::Value}, {"count", &Row::count},
                {"ratio", &Row::ratio},           {"on", &Row::on},       {"hidden", &Row::hidden, CsvMemberKind::HiddenField}};
    }
};

// A property and a field of the same name: both are set from one column.
struct WithProperty {
    std::string label;
    int setterCalls = 0;
    std::string viaProperty;
    static std::vector<CsvMember<WithProperty>> CsvMembers() {
        // The two names differ only in case, and matching ignores case, so a single "label" column
        // feeds both the field and the setter.
        return {{"label", &WithProperty::label},
                CsvMember<WithProperty>::Property<std::string>("LABEL", [](WithProperty& w, std::string v) {
                    w.viaProperty = v;
                    ++w.setterCalls;
                })};
    }
};

struct SplitCase {
    const char* line;
    std::vector<std::string> fields;
};

class CsvSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplitTest, SplitsLikeThePattern) { EXPECT_EQ(CsvParser::EnumerateCsvLine(GetParam().line), GetParam().fields); }

// An empty field at the very end is not reported: "a,b," gives two fields and ",," gives two, not
// three. Doubled quotes inside a quoted field stay doubled, a quote that is never closed is kept
// as an ordinary character, and a line break survives only inside quotes.
INSTANTIATE_TEST_SUITE_P(
    Lines, CsvSplitTest,
    ::testing::Values(SplitCase{"a,,c", {"a", "", "c"}}, SplitCase{"a,b,", {"a", "b"}}, SplitCase{"", {}},
                      SplitCase{"\"x,y\",z", {"x,y", "z"}}, SplitCase{"\"a\"\"b\"\"c\",d", {"a\"\"b\"\"c", "d"}},
                      SplitCase{",a", {"", "a"}}, SplitCase{" a , b ", {" a ", " b "}},
                      SplitCase{"\"multi\nline\",e", {"multi\nline", "e"}}, SplitCase{"a\r\nb", {"a", "", "", "b"}},
                      SplitCase{"\"open,x", {"\"open", "x"}}, SplitCase{",,", {"", ""}}));

// Names lose all their spaces, inner ones included, and a column starting with # is skipped. The
// stored number is still the position in the raw line, so "value" maps to 2 although it is the
// second entry.
TEST(CsvParserTest, HeaderMapDropsBlanksAndCommentColumns) {
    CsvParser::HeaderMap map = CsvParser::ParseHeader("  player name ,#note,value");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0], (std::pair<std::string, int>("playername", 0)));
    EXPECT_EQ(map[1], (std::pair<std::string, int>("value", 2)));
}

// The repeated name keeps its first place in the map but takes the last column number, so "a"
// stays at the front and points to column 2.
TEST(CsvParserTest, LaterColumnOfSameNameWinsInPlace) {
    CsvParser::HeaderMap map = CsvParser::ParseHeader("a,b,a");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0], (std::pair<std::string, int>("a", 2)));
    EXPECT_EQ(map[1], (std::pair<std::string, int>("b", 1)));
}

// Numbers may have spaces around them, as " 7 " shows, and floats accept exponents. Bob's line
// splits into seven fields for eight columns because its final empty one is dropped; with strict
// off, the missing hidden value passes quietly.
TEST(CsvParserTest, LoadsRecordsByHeaderIgnoringCaseAndUnknownColumns) {
    std::istringstream in(
        " Player Name ,#skip,value,COUNT,ratio,on,unknown,hidden\n"
        "Ann,zzz,v1, 7 ,1.5,True,u,h1\n"
        "Bob,,v2,-3,2e2,false,,\n");
    auto rows = CsvParser::LoadObjects<Row>(in, false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].playerName, "Ann");
    EXPECT_EQ(rows[0].Value, "v1");  // member Value from column value
    EXPECT_EQ(rows[0].count, 7);
    EXPECT_FLOAT_EQ(rows[0].ratio, 1.5f);
    EXPECT_TRUE(rows[0].on);
    EXPECT_EQ(rows[0].hidden, "h1");  // hidden fields are read too
    EXPECT_EQ(rows[1].count, -3);
    EXPECT_FLOAT_EQ(rows[1].ratio, 200.f);
    EXPECT_FALSE(rows[1].on);
}

// A blank line has no fields, so both header columns are reported missing, which makes two
// warnings, and no record is added for it.
TEST(CsvParserTest, EmptyLineGivesNoRecordAndWarnsPerColumnWhenStrict) {
    testsupport::LogCapture log;
    std::istringstream in("value,count\n\nv,1\n");
    auto rows = CsvParser::LoadObjects<Row>(in, true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Value, "v");
    EXPECT_EQ(log.Count("CsvUtil: error parsing line '': not enough fields"), 2u);
}

// One field is enough for a record; count has no field to read and keeps its initial value.
TEST(CsvParserTest, ShortLineStillYieldsRecordAndIsQuietWhenNotStrict) {
    testsupport::LogCapture log;
    std::istringstream in("value,count\nonly\n");
    auto rows = CsvParser::LoadObjects<Row>(in, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Value, "only");
    EXPECT_FALSE(log.ContainsSubstring("CsvUtil"));
}

TEST(CsvParserTest, UnconvertibleValueEndsTheLoad) {
    std::istringstream in("count\n12a\n");
    EXPECT_THROW(CsvParser::LoadObjects<Row>(in, false), OndrelSDK::CsvValue::FormatError);
}

// A huge field quotes only its start in errors and warnings; a table over the row cap throws.
TEST(CsvParserTest, HugeInputKeepsMessagesShortAndRowCapsHold) {
    testsupport::LogCapture log;
    // Four megabytes of digits: the x added below makes the field unconvertible, and the plain run
    // of digits serves again as a line with too few fields.
    const std::string huge(4 * 1024 * 1024, '7');
    std::istringstream bad("count\n\"" + huge + "x\"\n");
    try {
        CsvParser::LoadObjects<Row>(bad, false);
        // Reached only if the load did not throw. The try block is used because the message itself
        // has to be measured.
        ADD_FAILURE() << "no error";
    } catch (const OndrelSDK::CsvValue::FormatError& e) {
        EXPECT_LT(std::string(e.what()).size(), 300u);
        EXPECT_NE(std::string(e.what()).find("bytes)"), std::string::npos) << e.what();
    }
    std::istringstream shortLine("value,count\n" + huge + "\n");
    CsvParser::LoadObjects<Row>(shortLine, true);
    // Without this check the loop below would pass on an empty log and prove nothing.
    ASSERT_FALSE(log.lines().empty());
    for (const auto& line : log.lines()) EXPECT_LT(line.size(), 300u);

    // The cap counts data rows without the header and is inclusive: three rows fit a cap of 3, a
    // fourth throws.
    std::istringstream three("count\n1\n2\n3\n");
    EXPECT_EQ(CsvParser::LoadObjects<Row>(three, false, 3).size(), 3u);
    std::istringstream four("count\n1\n2\n3\n4\n");
    EXPECT_THROW(CsvParser::LoadObjects<Row>(four, false, 3), OndrelSDK::CsvValue::FormatError);
}

TEST(CsvParserTest, EmptyInputGivesNoRecords) {
    std::istringstream in("");
    EXPECT_TRUE(CsvParser::LoadObjects<Row>(in, true).empty());
}

// Two members share the column, yet the setter runs once per record.
TEST(CsvParserTest, PropertyThenFieldAreBothSet) {
    std::istringstream in("label\nx\n");
    auto rows = CsvParser::LoadObjects<WithProperty>(in, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "x");
    EXPECT_EQ(rows[0].viaProperty, "x");
    EXPECT_EQ(rows[0].setterCalls, 1);
}

// Each line is a name and a value, with names normalised as in a header. A line starting with # is
// skipped silently, while one without a value is skipped with a warning.
TEST(CsvParserTest, LoadObjectReadsNameValueLines) {
    testsupport::LogCapture log;
    Row row;
    std::istringstream in("# comment,count,9\n Player Name ,Zed\ncount,4\nlonely\n");
    CsvParser::LoadObject(in, row);
    EXPECT_EQ(row.playerName, "Zed");
    EXPECT_EQ(row.count, 4);
    EXPECT_TRUE(log.Contains("CsvUtil: ignoring line 'lonely': not enough fields"));
}

// Quotes are added only around text holding a comma or semicolon, so the inner quotes of say "hi"
// are written as they are. Booleans come out as True and False, and the last row has no line break
// after it.
TEST(CsvParserTest, SavingQuotesOnlyCommaAndSemicolon) {
    std::vector<Row> rows(2);
    rows[0].playerName = "a;b";
    rows[0].Value = "say \"hi\"";
    rows[0].count = 3;
    rows[0].ratio = 0.25f;
    rows[0].on = true;
    rows[0].hidden = "not written";
    rows[1].playerName = "c,d";
    std::ostringstream out;
    CsvParser::SaveObjects(rows, out);
    EXPECT_EQ(out.str(),
              "playerName,Value,count,ratio,on\n"
              "\"a;b\",say \"hi\",3,0.25,True\n"
              "\"c,d\",,0,0,False");
}

TEST(CsvParserTest, SaveObjectWritesNameValueLinesAndReadsBack) {
    Row row;
    row.playerName = "x,y";
    row.count = 12;
    std::ostringstream out;
    CsvParser::SaveObject(row, out);
    EXPECT_EQ(out.str(), "playerName,\"x,y\"\nValue,\ncount,12\nratio,0\non,False");
    Row back;
    std::istringstream in(out.str());
    CsvParser::LoadObject(in, back);
    EXPECT_EQ(back.playerName, "x,y");
    EXPECT_EQ(back.count, 12);
}

TEST(CsvParserTest, FilesRoundTripAndAppendWithoutHeader) {
    testsupport::TempDir dir;
    std::string file = dir.str() + "/rows.csv";
    std::vector<Row> rows(1);
    rows[0].playerName = "first";
    CsvParser::SaveObjects(rows, file, std::ios::trunc);
    rows[0].playerName = "second";
    // Two records come back only if the appended row starts on a line of its own, without a second
    // header in between.
    CsvParser::SaveObjectsWithoutHeader(rows, file);
    auto back = CsvParser::LoadObjects<Row>(file, true);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].playerName, "first");
    EXPECT_EQ(back[1].playerName, "second");
    EXPECT_THROW(CsvParser::LoadObjects<Row>(dir.str() + "/missing.csv", true), std::runtime_error);
}

}  // namespace
