/*
 * Covers LevelData in both directions: text parsed into pieces and a palette, malformed text
 * ending in std::runtime_error, and a level built by hand written out as JSON. The written text
 * goes through two readers, PolyData and LevelData::Parse, so a format change that only one of
 * them follows fails here. Each test builds its own level and shares no state with the others.
 */
#include "lowpoly/LevelData.h"

#include <gtest/gtest.h>

#include "puzzle/PolyData.h"

using lowpoly::LevelData;

TEST(LevelData, ReadsTheOutlineGrammar) {
    // The second entry has spaces around its numbers and an extra part after a second @. Its first
    // vertex must still come out as (1.5, 2), and the extra part must not add a fourth vertex.
    const LevelData level = LevelData::Parse(
        R"({"size":[512,512],"path":["a@M0,0L10,0L0,10","b@M 1.5 , 2 L3,4L5,-6@ignored"],"color":{"a":"fff","b":"00ff0080"}})");
    ASSERT_EQ(level.pieces.size(), 2u);
    EXPECT_EQ(level.pieces[0].colorKey, "a");
    ASSERT_EQ(level.pieces[1].polygon.size(), 3u);
    EXPECT_DOUBLE_EQ(level.pieces[1].polygon[0].x, 1.5);
    EXPECT_DOUBLE_EQ(level.pieces[1].polygon[0].y, 2.0);
    EXPECT_DOUBLE_EQ(level.pieces[1].polygon[2].y, -6.0);
    ASSERT_NE(level.Colour("b"), nullptr);
    EXPECT_EQ(*level.Colour("b"), "00ff0080");
    EXPECT_EQ(level.Colour("c"), nullptr);
}

TEST(LevelData, RejectsBrokenEntries) {
    for (const char* text : {
             R"({"path":["aM0,0L1,0L0,1"],"color":{"a":"fff"}})",   // no '@'
             R"({"path":["a@M0,0L1 0L0,1"],"color":{"a":"fff"}})",  // vertex without ','
             R"({"path":["a@M0,0L1,xL0,1"],"color":{"a":"fff"}})",  // not a number
             R"({"path":["a@"],"color":{"a":"fff"}})",              // no outline
             R"({"color":{"a":"fff"}})",                            // no path list
             R"(not json)",
         })
        EXPECT_THROW(LevelData::Parse(text), std::runtime_error) << text;
}

TEST(LevelData, WritesWhatTheGameReads) {
    LevelData level;
    level.size = {512, 512};
    level.palette = {{"c0", "112233"}, {"c1", "445566"}};
    // The pieces name their colours in the opposite order to the palette, so matching by position
    // instead of key would show up. 100.25 is exact in both float and double, so neither reader
    // can lose digits.
    level.pieces = {{"c1", {{0, 0}, {512, 0}, {0, 512}}}, {"c0", {{512, 0}, {512, 512}, {0, 512}, {100.25, 300}}}};
    const std::string json = level.ToJson();
    EXPECT_EQ(json.find("\"size\""), 1u);  // keys in the level file's order
    EXPECT_LT(json.find("\"path\""), json.find("\"color\""));
    EXPECT_NE(json.find("\"c1@M0,0L512,0L0,512\""), std::string::npos);

    // The game's own reader sees the same pieces.
    const PolyData data = PolyData::FromJson(json);
    ASSERT_EQ(data.pieceCount(), 2);
    const PolyData::Piece second = PolyData::ParsePath(data.path[1]);
    EXPECT_EQ(second.colorKey, "c0");
    ASSERT_EQ(second.points.size(), 4u);
    EXPECT_FLOAT_EQ(second.points[3].x, 100.25f);
    ASSERT_NE(data.FindColor("c0"), nullptr);
    EXPECT_EQ(*data.FindColor("c0"), "112233");

    const LevelData back = LevelData::Parse(json);
    ASSERT_EQ(back.pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(back.pieces[1].polygon[3].x, 100.25);
    EXPECT_EQ(back.palette, level.palette);
}
