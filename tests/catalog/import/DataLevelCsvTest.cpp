// The nine category tables held in memory.
#include "ImportTestBase.h"
#include "catalog/DataLevelCsv.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads category tables from CSV resources that each test writes into the temporary asset folder,
// then reads them back by index or joined together. An index means a position in conf, so the
// order of that list ties file names, loading and GetLevels together.
class DataLevelCsvTest : public ImportTestBase {
protected:
    void SetUp() override {
        ImportTestBase::SetUp();
        levels = DataLevelCsv::Instance();
    }
    void Resource(const std::string& name, const std::string& text) {
        Write(temp.path() / "assets" / "Level" / (name + ".csv"), text);
    }
    static std::vector<std::string> Firsts(const DataLevelCsv::Rows& rows) {
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r.at(0));
        return out;
    }
    DataLevelCsv* levels = nullptr;
};

TEST_F(DataLevelCsvTest, AllLevelsGoCategoryByCategoryInConfOrder) {
    ASSERT_THAT(levels->conf, ElementsAre("popular", "animal", "kids", "food", "nature", "art", "building",
                                          "fashion", "holiday"));
    // Each file has a header, two rows and a blank line between them. Nine files must therefore
    // give 18 rows, with headers and blank lines dropped.
    for (auto& name : levels->conf) Resource(name, "id,x\r\n" + name + "_1,a\r\n\r\n" + name + "_2,b\r\n");
    for (int i = 8; i >= 0; --i) levels->InitData(i);  // load order does not matter
    auto all = Firsts(levels->GetAllLevels());
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all.front(), "popular_1");
    EXPECT_EQ(all.back(), "holiday_2");
    EXPECT_THAT(Firsts(levels->GetLevels(3)), ElementsAre("food_1", "food_2"));
    EXPECT_THAT(levels->GetLevels(3)[1], ElementsAre("food_2", "b"));
    // mLevels points at the member lists themselves, so both ways of access see the same rows.
    EXPECT_EQ(levels->mLevels[8], &levels->mLevelHolidayData);
}

TEST_F(DataLevelCsvTest, ReloadingReplacesAndBadInputsLeaveListsAlone) {
    Resource("kids", "id\nk1\nk2\n");
    // The same table is loaded twice; two rows rather than four show that loading does not append.
    levels->InitedPartData(2);
    levels->InitData(2);
    EXPECT_THAT(Firsts(levels->mLevelKidsData), ElementsAre("k1", "k2"));

    // Loading ignores an index outside 0 to 8, whereas GetLevels throws for it.
    levels->InitData(9);
    levels->InitData(-1);
    levels->InitData(0);  // no resource
    Resource("art", "");  // empty: no header to drop
    levels->InitData(5);
    EXPECT_THAT(levels->mLevelPopularData, IsEmpty());
    EXPECT_THAT(levels->mLevelArtData, IsEmpty());
    EXPECT_THROW(levels->GetLevels(9), std::out_of_range);
}

}  // namespace
