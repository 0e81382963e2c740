// The stored forms of a picture and its progress record: other code and saved installs read these
// texts, so the exact keys, their order and the number forms matter.
#include <gtest/gtest.h>

#include "puzzle/DataLevelSave.h"
#include "puzzle/PolyData.h"

namespace {

// Checks how PolyData and DataLevelSave are written to JSON and read back, and which texts their
// parsers refuse. This helper supplies the small picture that most of the record tests embed as
// levelData. The record tests compare whole strings or round trips, and the PolyDataParse tests go
// down to single fields and path entries. Bad input is expected to throw rather than give a partly
// filled object.
PolyData TwoPieces() {
    PolyData d;
    d.size = {512, 640};
    d.path = {"a@M1,2L3,4L5,6", "b@M7,8L9,10L11,12"};
    // "b" goes in before "a" on purpose: insertion order and alphabetical order then differ, and a
    // palette that sorted its keys would fail the order checks.
    d.color["b"] = "ff0000";
    d.color["a"] = "00ff00";
    return d;
}

TEST(RecordJson, ProgressRecordHasTheStoredKeysInOrder) {
    DataLevelSave rec("pic7", Define::LevelType::video, {{1, DataLevelSave::polyStatus::RIGHT},
                                                         {2, DataLevelSave::polyStatus::NONE},
                                                         {10, DataLevelSave::polyStatus::WRONG}},
                      TwoPieces());
    // The piece numbers become string keys but stay in numeric order, with 10 after 2; sorted as
    // text, "10" would come before "2". The enums are stored as numbers: video is 1, and NONE,
    // RIGHT and WRONG are 0, 1 and 2.
    EXPECT_EQ(rec.ToJson(),
              R"({"fileName":"pic7","levelType":1,"levelFinished":false,"polys":{"1":1,"2":0,"10":2},)"
              R"("levelData":{"size":[512,640],"path":["a@M1,2L3,4L5,6","b@M7,8L9,10L11,12"],)"
              R"("color":{"b":"ff0000","a":"00ff00"}}})");
}

TEST(RecordJson, ProgressRecordRoundTripsAndKeepsUnknownLevelTypes) {
    // 5 is cast in as a level type the code does not treat as a video level. It has to survive
    // reading and writing unchanged, not be reset to a known type.
    DataLevelSave rec("p", static_cast<Define::LevelType>(5), {{1, DataLevelSave::polyStatus::RIGHT}}, TwoPieces());
    DataLevelSave back = DataLevelSave::FromJson(rec.ToJson());
    EXPECT_EQ(back.ToJson(), rec.ToJson());
    EXPECT_EQ(static_cast<int>(back.levelType), 5);
    EXPECT_FALSE(Define::NeedsVideo(back.levelType));
    EXPECT_TRUE(back.isPainted(1));
    // The palette keeps the order of the file, not an alphabetical one.
    EXPECT_EQ(back.levelData.color.begin()->first, "b");
}

TEST(RecordJson, FreshRecordHoldsEveryPieceUnplaced) {
    PolyData d = TwoPieces();
    // The third piece reuses colour "a", so there are three paths but two colours. The record must
    // follow the paths and hold 3 entries.
    d.path.push_back("a@M0,0L1,0L1,1");
    auto polys = DataLevelSave::FreshPolys(d);
    ASSERT_EQ(polys.size(), 3u);
    // Piece numbers start at 1, not 0, and run without gaps: 1, 2, 3.
    int expected = 1;
    for (const auto& [index, status] : polys) {
        EXPECT_EQ(index, expected++);
        EXPECT_EQ(status, DataLevelSave::polyStatus::NONE);
    }
}

TEST(RecordJson, IsPaintedOnlyForRightAndNeverForMissingIndices) {
    DataLevelSave rec("p", Define::LevelType::normal,
                      {{1, DataLevelSave::polyStatus::RIGHT}, {2, DataLevelSave::polyStatus::WRONG},
                       {3, DataLevelSave::polyStatus::NONE}},
                      TwoPieces());
    EXPECT_TRUE(rec.isPainted(1));
    EXPECT_FALSE(rec.isPainted(2));
    EXPECT_FALSE(rec.isPainted(3));
    // Neither 4 nor 0 is in the map. A lookup of a missing piece answers false instead of
    // throwing.
    EXPECT_FALSE(rec.isPainted(4));
    EXPECT_FALSE(rec.isPainted(0));
}

TEST(RecordJson, BrokenProgressTextThrows) {
    // Besides broken syntax, the list covers valid JSON of the wrong shape: a piece key that is no
    // number, polys as an array, a numeric file name and a top level that is no object. 4294967297
    // is 2^32 + 1, which would quietly become 1 if it were cut to 32 bits.
    const char* broken[] = {
        "{not json",
        R"({"fileName":"p","polys":{"x":1}})",
        R"({"fileName":"p","polys":[1,2]})",
        R"({"fileName":3})",
        "[]",
        // Numbers no int can hold (the first was found by the progress fuzz target: converting it
        // was undefined behaviour).
        R"({"fileName":"p","polys":{"1":999999999999999999999999991}})",
        R"({"fileName":"p","polys":{"1":4294967297}})",
        R"({"fileName":"p","levelType":-1e300})",
    };
    for (const char* text : broken) EXPECT_ANY_THROW(DataLevelSave::FromJson(text)) << text;
}

TEST(PolyDataParse, LevelResourceReadsIntoThePicture) {
    PolyData d = PolyData::FromJson(R"({"size":[1,2],"path":["k@M0,0L1,0L0,1"],"color":{"k":"fff"}})");
    EXPECT_EQ(d.pieceCount(), 1);
    ASSERT_NE(d.FindColor("k"), nullptr);
    EXPECT_EQ(*d.FindColor("k"), "fff");
    EXPECT_EQ(d.FindColor("missing"), nullptr);
    EXPECT_THROW(PolyData::FromJson("{\"path\":"), PolyData::FormatError);
    EXPECT_THROW(PolyData::FromJson(R"({"path":[1]})"), PolyData::FormatError);
    // A size that does not fit its whole-number type is an error, not a cast.
    EXPECT_EQ(PolyData::FromJson(R"({"size":[512, 2147483647, -2147483648, 3.0]})").size,
              (std::vector<int32_t>{512, 2147483647, INT32_MIN, 3}));
    // 2147483648 is one past the largest int32. The others fail for being huge, fractional, a bare
    // number instead of an array, or a string.
    for (const char* text : {R"({"size":[5.2e28]})", R"({"size":[2147483648]})", R"({"size":[1.5]})",
                             R"({"size":[-1e300]})", R"({"size":18446744073709551615})", R"({"size":["5"]})"})
        EXPECT_THROW(PolyData::FromJson(text), PolyData::FormatError) << text;
}

TEST(PolyDataParse, PathEntries) {
    struct Case {
        const char* entry;
        const char* key;
        std::vector<glm::vec2> points;
    };
    // The accepted forms are looser than the ones the game writes in these tests: blanks around
    // numbers, exponents (3e1 is 30), an empty colour key and a single point all parse. Text after
    // a second @ is dropped.
    const Case good[] = {
        {"c1@M10,20L30,40L50.5,60.25", "c1", {{10, 20}, {30, 40}, {50.5f, 60.25f}}},
        {"c@M 1.5 , 2 L 3,4 ", "c", {{1.5f, 2}, {3, 4}}},
        {"c@M-1,-2L3e1,4@ignored tail", "c", {{-1, -2}, {30, 4}}},
        {"@M0,0", "", {{0, 0}}},
    };
    for (const auto& c : good) {
        auto piece = PolyData::ParsePath(c.entry);
        EXPECT_EQ(piece.colorKey, c.key) << c.entry;
        EXPECT_EQ(piece.points, c.points) << c.entry;
    }
    // The first row breaks the grammar: no @, nothing after it, a point without its y, a letter or
    // a gap in place of a number, a doubled L. In the second row -1e7 is finite and well formed,
    // so it is refused for its size alone.
    const char* bad[] = {"noat", "c@", "c@M1,2L3", "c@M1,xL2,2", "c@M,1", "c@M1,2LL3,4",
                         // corners that are not finite or absurdly far out
                         "c@M0,0Lnan,1L1,1", "c@M0,0L1,-inf", "c@M0,0L1,infinity", "c@M1e38,0L0,1L1,1",
                         "c@M0,0L0,-1e7L1,1"};
    for (const char* entry : bad) EXPECT_THROW(PolyData::ParsePath(entry), PolyData::FormatError) << entry;
}

}  // namespace
