// Inserts and the queries that do not depend on the clock: category map, promos, level pictures,
// whole-table replacement, a bad row in the middle of a call, rows that look like SQL.
#include "CatalogTestBase.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds text rows to DataManager's insert calls and checks what they leave behind, either through
// its own queries or by reading the tables directly through dbManager. A picture's category text
// is split at each '|', and the pieces become rows of DataCatPicMap next to the picture's row in
// DataPics. The inherited fixture supplies an open database and a fixed clock, so dates count as
// past or present the same way on every run.
class InsertQueryTest : public CatalogTestBase {
protected:
    // Reads the map table directly, so a leftover row shows even if the picture queries would hide
    // it. Sorting by category keeps the expected lists independent of insertion order.
    std::vector<std::string> MapOf(const std::string& id) {
        std::vector<std::string> cats;
        for (auto& m : dm->dbManager->Query<DataCatPicMap>(
                 "SELECT * FROM DataCatPicMap WHERE pic_id = ? ORDER BY category", id))
            cats.push_back(m.category);
        return cats;
    }
    // Initialised while the fixture is constructed, before SetUp sets utcNow. It is therefore
    // worked out from a clock of 0 and comes to "19691222", which is in the past for every test
    // here.
    std::string old = DateText(TodayUtc() - 10 * 86400);
};

TEST_F(InsertQueryTest, ReinsertingWithFewerCategoriesDropsTheOldMapRows) {
    dm->InsertPicDatas({Pic("p1", old, "animal|kids|food")});
    EXPECT_THAT(MapOf("p1"), ElementsAre("animal", "food", "kids"));
    // The second insert has to remove the pairs for animal and food as well as write kids; adding
    // alone would leave p1 listed under all three.
    dm->InsertPicDatas({Pic("p1", old, "kids")});
    EXPECT_THAT(MapOf("p1"), ElementsAre("kids"));
    EXPECT_THAT(Ids(dm->GetCategoryPics("animal")), IsEmpty());
    EXPECT_THAT(Ids(dm->GetCategoryPics("kids")), ElementsAre("p1"));
    // One row per pic_id in the picture table.
    EXPECT_EQ(dm->dbManager->Query<DataPics>("SELECT * FROM DataPics").size(), 1u);
}

TEST_F(InsertQueryTest, EmptyCategoryPiecesAndTwiceInOneCall) {
    // "a||b" splits into a, an empty piece and b, and the empty piece is stored as a category of
    // its own. Unlike a repeat in a later call, a repeated pic_id within one call does not drop
    // the categories of its earlier row.
    dm->InsertPicDatas({Pic("p1", old, "a||b"), Pic("p2", old, "x"), Pic("p2", old, "y")});
    EXPECT_THAT(MapOf("p1"), ElementsAre("", "a", "b"));
    EXPECT_THAT(MapOf("p2"), ElementsAre("x", "y"));  // both occurrences keep their map rows
}

TEST_F(InsertQueryTest, BadRowStopsTheCallAndKeepsTheRowsBefore) {
    // The dashes make this date unreadable, as dates are written yyyyMMdd; otherwise the row is as
    // good as its neighbours. Placed in the middle, it shows both what is kept before the error
    // and that p2 after it is not reached.
    CsvRow bad = Pic("p_bad", "2019-05-10");
    EXPECT_THROW(dm->InsertPicDatas({Pic("p1", old, "animal"), bad, Pic("p2", old, "animal")}), CatalogRowError);
    EXPECT_THAT(Ids(dm->dbManager->Query<DataPics>("SELECT * FROM DataPics")), ElementsAre("p1"));
    EXPECT_THAT(MapOf("p1"), IsEmpty());  // the collected map rows of the call are not written

    dm->InsertCategoryDatas({{"old", "1", "1"}});
    // The priority "x" of the second row is not a number. By then the old list is gone and a is
    // written, while c is never reached.
    EXPECT_THROW(dm->InsertCategoryDatas({{"a", "1", "1"}, {"b", "x", "1"}, {"c", "3", "1"}}), CatalogRowError);
    std::vector<std::string> names;
    for (auto& c : dm->GetCategory()) names.push_back(c.name);
    EXPECT_THAT(names, ElementsAre("a"));  // the delete and the first row stand
    // The connection is still usable after the failed call.
    dm->InsertPicDatas({Pic("p3", old)});
    EXPECT_EQ(dm->dbManager->Query<DataPics>("SELECT * FROM DataPics").size(), 2u);
}

TEST_F(InsertQueryTest, CategoriesBannersAndStagesAreReplacedAsAWhole) {
    // Listing follows rising priority, so kids (1) precedes animal (2). The row secret has show 0
    // and is left out, although its priority 0 would put it first.
    dm->InsertCategoryDatas({{"animal", "2", "1"}, {"kids", "1", "1"}, {"secret", "0", "0"}});
    std::vector<std::string> names;
    for (auto& c : dm->GetCategory()) names.push_back(c.name);
    EXPECT_THAT(names, ElementsAre("kids", "animal"));

    dm->InsertCategoryDatas({{"food", "1", "1"}});
    names.clear();
    for (auto& c : dm->GetCategory()) names.push_back(c.name);
    EXPECT_THAT(names, ElementsAre("food"));

    const std::string date = DateText(TodayUtc());
    dm->InsertBannerDatas({{"b1", "t", "p", "T", "D", "tag", "btn", "x", date}});
    dm->InsertBannerDatas({{"b2", "t", "p", "T", "D", "tag", "btn", "x", date}});
    ASSERT_EQ(dm->GetBanners().size(), 1u);
    EXPECT_EQ(dm->GetBanners()[0].banner_id, "b2");
}

TEST_F(InsertQueryTest, CategoryPicsPutsPromosBeforeTheRestAndShowsThemOnce) {
    const std::string yesterday = DateText(TodayUtc() - 86400);
    dm->InsertPicDatas({Pic("p1", old), Pic("p2", old, "animal", 1), Pic("p3", old, "animal", 2),
                        Pic("p4", yesterday), Pic("other", old, "kids")});
    // Promo rows carry their own category and date: p1's promo is dated today and not due yet.
    dm->InsertPromoDatas({Pic("p3", old, "animal", 2), Pic("p2", old, "animal", 1),
                          Pic("p1", DateText(TodayUtc()), "animal", 0), Pic("other", old, "food")});
    // p4, dated yesterday, leads. The due promos follow by priority, p2 (1) before p3 (2),
    // although p3 was inserted first, and neither is repeated from the picture table. p1 comes
    // last as an ordinary picture. The picture named other is in kids and its promo in food, so
    // neither table brings it in.
    EXPECT_THAT(Ids(dm->GetCategoryPics("animal")), ElementsAre("p4", "p2", "p3", "p1"));
}

TEST_F(InsertQueryTest, BannerTargetPicsComeFromThePromoTableInTheGivenOrder) {
    // Only the promo table is filled, so any picture found must come from it. Priority 7 and
    // category c differ from Pic's defaults, which lets the last two checks tell stored values
    // from defaults.
    dm->InsertPromoDatas({Pic("a", old, "c", 7), Pic("b", old)});
    EXPECT_THAT(dm->GetBannerTargetPics(""), IsEmpty());
    auto pics = dm->GetBannerTargetPics("b|missing|a");
    EXPECT_THAT(Ids(pics), ElementsAre("b", "a"));
    EXPECT_EQ(pics[1].priority, 7);
    EXPECT_EQ(pics[1].category, "c");
}

TEST_F(InsertQueryTest, LevelsPicsSortByPriorityKeepingTheGivenOrderOnTies) {
    dm->InsertLevelsDatas({Pic("a", old, "", 2), Pic("b", old, "", 1), Pic("c", old, "", 2), Pic("d", old, "", 0)});
    // b has priority 1 and moves ahead; a and c tie at 2 and stay as listed. The next call names c
    // before a, so the tie turns round, d (0) leads and the unknown zz is skipped.
    EXPECT_THAT(Ids(dm->GetLevelsPics("a|b|c")), ElementsAre("b", "a", "c"));
    EXPECT_THAT(Ids(dm->GetLevelsPics("c|zz|a|d")), ElementsAre("d", "c", "a"));
    EXPECT_THAT(dm->GetLevelsPics(""), IsEmpty());
}

TEST_F(InsertQueryTest, RowTextNeverBecomesSql) {
    // Pasted into a statement, the quote would end the string literal and the rest would run as a
    // command. Bound as a value, it is just an odd pic_id that must come back unchanged.
    const std::string evil = "x'); DROP TABLE DataPics; --";
    dm->InsertPicDatas({Pic(evil, old, "animal|' OR 1=1 --")});
    dm->InsertPicDatas({Pic("plain", old, "kids")});
    EXPECT_THAT(Ids(dm->GetCategoryPics("' OR 1=1 --")), ElementsAre(evil));
    // As SQL this condition would hold for every row; as a plain category name it matches none.
    EXPECT_THAT(Ids(dm->GetCategoryPics("' OR '1'='1")), IsEmpty());
    EXPECT_EQ(dm->dbManager->Query<DataPics>("SELECT * FROM DataPics").size(), 2u);
}

TEST_F(InsertQueryTest, ReopeningKeepsTablesAndRows) {
    dm->InsertPicDatas({Pic("p1", old)});
    // A second Init on the same file meets tables and indexes that already exist, and must neither
    // fail on them nor empty them.
    dm->Init(std::make_unique<CatalogDb>(dbPath()));
    EXPECT_THAT(Ids(dm->GetCategoryPics("animal")), ElementsAre("p1"));
    struct Name {
        std::string name;
        // Query takes its table and column mapping from Table(), so this small type is enough to
        // read SQLite's own schema list.
        static const SqlTable<Name>& Table() {
            static const SqlTable<Name> t{"sqlite_master", {{"name", &Name::name}}};
            return t;
        }
    };
    std::vector<std::string> names;
    // Names starting with "sqlite_" belong to indexes SQLite makes itself, for example for primary
    // keys, and are left out of the comparison.
    for (auto& n : dm->dbManager->Query<Name>("SELECT name FROM sqlite_master WHERE type = ? ORDER BY name", "index"))
        if (n.name.rfind("sqlite_", 0) != 0) names.push_back(n.name);
    EXPECT_THAT(names, ElementsAre("DataBanner_timestamp", "DataCatPicMap_category", "DataCatPicMap_pic_id",
                                   "DataDailyPics_timestamp", "DataGameLevels_timestamp", "DataLevels_timestamp",
                                   "DataPics_timestamp", "DataPromo_timestamp"));
}

TEST_F(InsertQueryTest, DestroyLogsAndClosesTheDatabase) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it is removed before that vector goes out of scope.
    int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    engine::DestroyImmediate(object);
    // Keeps TearDown from destroying the same object a second time.
    object = nullptr;
    engine::Log::RemoveSink(sink);
    EXPECT_THAT(lines, ::testing::Contains("<color=brown>DatabaseManager was Destroyed. Cleaning up...</color>"));
    // Closed: the file can be replaced and opened again by someone else.
    CatalogDb again(dbPath());
    EXPECT_NO_THROW(again.Execute("DELETE FROM DataPics"));
}

}  // namespace
