/*
 * Checks how game text is chosen and formatted, first through free functions for plurals, digit
 * grouping, table parsing and placeholders, then through the static Strings interface that
 * combines them. The later tests write small JSON tables into a temporary folder, lay it over the
 * assets and look keys up. The chosen language is state shared by all Strings calls, so each
 * switch decides what the lines after it see, and the order of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/io/Paths.h"
#include "engine/io/Strings.h"
#include "support/TestApp.h"

namespace fs = std::filesystem;
using engine::FormatNumber;
using engine::PluralCategory;
using engine::PluralFor;
using engine::Strings;

namespace {

TEST(PluralRules, WholeNumbersFallInTheirLanguagesCategories) {
    struct Case {
        const char* lang;
        long long n;
        PluralCategory want;
    };
    // Russian goes by the last digits: 21 is One and 24 is Few, but 11, 12 and 111 are Many.
    // Polish shares Few for 22 yet gives One to 1 alone, so 21 is Many. The Dutch -1 shows that
    // the sign plays no part, and French and Spanish reach Many at whole millions.
    const Case cases[] = {
        {"en", 1, PluralCategory::One},     {"en", 0, PluralCategory::Other},   {"en", 21, PluralCategory::Other},
        {"de", 1, PluralCategory::One},     {"tr", 2, PluralCategory::Other},   {"nl", -1, PluralCategory::One},
        {"fr", 0, PluralCategory::One},     {"fr", 1, PluralCategory::One},     {"fr", 2, PluralCategory::Other},
        {"fr", 1000000, PluralCategory::Many}, {"pt-BR", 0, PluralCategory::One}, {"es", 0, PluralCategory::Other},
        {"es", 2000000, PluralCategory::Many}, {"it", 1000, PluralCategory::Other},
        {"ru", 1, PluralCategory::One},     {"ru", 21, PluralCategory::One},    {"ru", 11, PluralCategory::Many},
        {"ru", 2, PluralCategory::Few},     {"ru", 24, PluralCategory::Few},    {"ru", 12, PluralCategory::Many},
        {"ru", 5, PluralCategory::Many},    {"ru", 0, PluralCategory::Many},    {"ru", 111, PluralCategory::Many},
        {"uk", 101, PluralCategory::One},   {"uk", 1000, PluralCategory::Many},
        {"pl", 1, PluralCategory::One},     {"pl", 21, PluralCategory::Many},   {"pl", 22, PluralCategory::Few},
        {"pl", 12, PluralCategory::Many},   {"pl", 0, PluralCategory::Many},
        {"ja", 1, PluralCategory::Other},   {"zh-Hans", 1, PluralCategory::Other}, {"ko", 1, PluralCategory::Other},
        {"id", 1, PluralCategory::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluralFor(c.lang, c.n), c.want) << c.lang << " " << c.n;
}

// The vectors are compared in order as well as content. French lists Many because of numbers like
// 1000000, and Russian lists Other although none of the whole numbers tested above falls into it.
TEST(PluralRules, EachLanguageNeedsTheCategoriesItsNumbersUse) {
    using C = PluralCategory;
    EXPECT_EQ(engine::PluralCategoriesOf("en"), (std::vector<C>{C::One, C::Other}));
    EXPECT_EQ(engine::PluralCategoriesOf("fr"), (std::vector<C>{C::One, C::Many, C::Other}));
    EXPECT_EQ(engine::PluralCategoriesOf("ru"), (std::vector<C>{C::One, C::Few, C::Many, C::Other}));
    EXPECT_EQ(engine::PluralCategoriesOf("ja"), (std::vector<C>{C::Other}));
}

TEST(NumberFormat, GroupsDigitsTheLanguagesWay) {
    struct Case {
        const char* lang;
        long long n;
        const char* want;
    };
    // Spanish and Polish leave four digits ungrouped and start at five: 1000 stays "1000", 10000
    // becomes "10.000". The spaces are not plain ones: Polish and Russian use U+00A0, French the
    // narrow U+202F. The smallest long long has no positive counterpart in its type, so negating
    // it before taking the digits would overflow.
    const Case cases[] = {
        {"en", 0, "0"},          {"en", 999, "999"},       {"en", 1000, "1,000"},
        {"en", 1234567, "1,234,567"}, {"en", -12500, "-12,500"}, {"de", 1000, "1.000"},
        {"es", 1000, "1000"},    {"es", 10000, "10.000"},  {"pl", 2000, "2000"},
        {"pl", 12000, "12\u00A0000"}, {"ru", 1000, "1\u00A0000"}, {"fr", 100000, "100\u202F000"},
        {"ja", 2000, "2,000"},
        {"en", std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.lang, c.n), c.want) << c.lang << " " << c.n;
}

TEST(StringTableParse, RefusesWhatIsNoTable) {
    // In turn: empty input, two roots that are not objects, a number as a value, a plural without
    // forms, an unknown category name, a form that is not a string, and an object that is never
    // closed.
    const char* bad[] = {
        "", "[]", "\"text\"", "{\"a\": 3}", "{\"a\": {}}", "{\"a\": {\"several\": \"x\"}}",
        "{\"a\": {\"one\": 1}}", "{\"a\": \"x\"",
    };
    for (const char* json : bad) {
        // A fresh string for each input, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(engine::ParseStringTable(json, &error)) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
    // A plain string lands in text and an object in plural, keyed by category. Parsing leaves
    // "{count}" as it is; it is filled in when the text is formatted.
    auto table = engine::ParseStringTable(R"({"a": "x", "b": {"one": "1 b", "other": "{count} bs"}})");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->entries.at("a").text, "x");
    EXPECT_EQ(table->entries.at("b").plural.at(PluralCategory::Other), "{count} bs");
}

TEST(TextFormat, PutsNamedArgumentsInAndLeavesUnknownBraces) {
    EXPECT_EQ(engine::FormatText("de", "{name}: {count} von {total}", {{"name", "Löwe"}, {"count", 1500}, {"total", 2000}}),
              "Löwe: 1.500 von 2.000");
    EXPECT_EQ(engine::FormatText("en", "{missing} and {", {{"count", 1}}), "{missing} and {");
    EXPECT_EQ(engine::FormatText("en", "{a}{a}", {{"a", "x"}}), "xx");
    // The zeros after the colon give a least width, so 5 becomes "05". The year is passed as a
    // string, which goes in unchanged, where the number 2027 would be grouped as "2.027".
    EXPECT_EQ(engine::FormatText("de", "{day:00}.{month:00}.{year}", {{"day", 5}, {"month", 12}, {"year", "2027"}}), "05.12.2027");
    // A number wider than its pattern is not cut, and a pattern also turns grouping off: "12345",
    // not "12,345".
    EXPECT_EQ(engine::FormatText("en", "{n:000}", {{"n", 12345}}), "12345");
}

// Replaces a file that already exists, so a test can swap a table written by SetUp. The stream is
// a temporary that closes at the end of its statement, so the text is written out before Put
// returns.
void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Two small tables in an asset overlay: English has every key, German some.
class StringsTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir;
    void SetUp() override {
        EngineTest::SetUp();
        Put(dir.path() / "Strings/en.json", R"({
            "language.name": "English",
            "title": "Pictures",
            "only.english": "Only in English",
            "pieces": {"one": "{count} piece", "other": "{count} pieces"}
        })");
        Put(dir.path() / "Strings/de.json", R"({
            "language.name": "Deutsch",
            "title": "Bilder",
            "pieces": {"one": "{count} Teil", "other": "{count} Teile"}
        })");
        // There is no "title" here, and each plural form has its own entry because the tests pick
        // One, Few and Many.
        Put(dir.path() / "Strings/ru.json", R"({
            "language.name": "Русский",
            "pieces": {"one": "{count} деталь", "few": "{count} детали", "many": "{count} деталей", "other": "{count} детали"}
        })");
        // A language whose file exists but cannot be parsed, which is a different case from a code
        // with no file.
        Put(dir.path() / "Strings/fr.json", "{ not json");
        engine::Paths::AddAssetOverlay(dir.str());
    }
};

// The same count picks the form and fills the placeholder: 21 is One in Russian and gives "21
// деталь", while 11 is Many and gives "11 деталей".
TEST_F(StringsTest, LooksUpKeysInTheChosenLanguageWithPluralsAndGrouping) {
    EXPECT_EQ(Strings::Language(), "en");
    EXPECT_EQ(Strings::Get("pieces", {{"count", 1}}), "1 piece");
    EXPECT_EQ(Strings::Get("pieces", {{"count", 1000}}), "1,000 pieces");
    ASSERT_TRUE(Strings::SetLanguage("de"));
    EXPECT_EQ(Strings::Get("title"), "Bilder");
    EXPECT_EQ(Strings::Get("pieces", {{"count", 2500}}), "2.500 Teile");
    ASSERT_TRUE(Strings::SetLanguage("ru"));
    EXPECT_EQ(Strings::Get("pieces", {{"count", 21}}), "21 деталь");
    EXPECT_EQ(Strings::Get("pieces", {{"count", 3}}), "3 детали");
    EXPECT_EQ(Strings::Get("pieces", {{"count", 11}}), "11 деталей");
    EXPECT_EQ(Strings::Number(5000), "5\u00A0000");
}

TEST_F(StringsTest, AnArgumentThatIsAKeyIsReadInTheSameLanguage) {
    // The argument holds the key, not its text, so one args object built before the switch yields
    // "Pictures" in English and "Bilder" in German.
    const engine::TextArgs args{{"what", engine::TextKey{"title"}}};
    // Both tables are replaced before this test's first lookup, so it does not depend on loaded
    // tables being read again.
    Put(dir.path() / "Strings/en.json", R"({"language.name": "English", "title": "Pictures", "see": "See {what}"})");
    Put(dir.path() / "Strings/de.json", R"({"language.name": "Deutsch", "title": "Bilder", "see": "{what} ansehen"})");
    EXPECT_EQ(Strings::Get("see", args), "See Pictures");
    ASSERT_TRUE(Strings::SetLanguage("de"));
    EXPECT_EQ(Strings::Get("see", args), "Bilder ansehen");
}

TEST_F(StringsTest, AMissingKeyFallsBackToEnglishAndIsLoggedOnce) {
    ASSERT_TRUE(Strings::SetLanguage("de"));
    EXPECT_EQ(Strings::Get("only.english"), "Only in English");
    EXPECT_EQ(Strings::Get("only.english"), "Only in English");
    EXPECT_EQ(log.CountSubstring("\"only.english\" is missing in de"), 1u);
    // A key that no table has comes back as its own name.
    EXPECT_EQ(Strings::Get("nowhere"), "nowhere");
    Strings::Get("nowhere");
    EXPECT_EQ(log.CountSubstring("\"nowhere\" is missing in English"), 1u);
    // Has counts the English fallback too: German is active and lacks this key.
    EXPECT_TRUE(Strings::Has("only.english"));
    EXPECT_FALSE(Strings::Has("nowhere"));
}

TEST_F(StringsTest, OnlyShippedLanguagesWithAReadableTableAreChosen) {
    // Refused switches must leave both language and version alone. Versions are compared only for
    // being equal or not, so no particular step is assumed.
    const uint64_t before = Strings::Version();
    EXPECT_FALSE(Strings::SetLanguage("xx"));
    EXPECT_FALSE(Strings::SetLanguage("fr"));  // unreadable table
    EXPECT_TRUE(log.ContainsSubstring("Strings/fr.json is unreadable"));
    EXPECT_EQ(Strings::Language(), "en");
    EXPECT_EQ(Strings::Version(), before);
    EXPECT_TRUE(Strings::SetLanguage("ru"));
    EXPECT_NE(Strings::Version(), before);

    // Other languages may be listed as well, so only the codes written by the fixture are kept.
    // "fr" is let through on purpose: its absence from the result shows that an unreadable table
    // is not offered.
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& l : Strings::Languages())
        if (l.code == "en" || l.code == "de" || l.code == "ru" || l.code == "fr") names.emplace_back(l.code, l.name);
    EXPECT_EQ(names, (std::vector<std::pair<std::string, std::string>>{
                         {"en", "English"}, {"de", "Deutsch"}, {"ru", "Русский"}}));
}

}  // namespace
