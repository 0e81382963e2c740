// The queries that depend on the clock: new pictures, the library's play-day order, local time.
#include "CatalogTestBase.h"
#include "catalog/DataStatistics.h"

namespace {

using ::testing::ElementsAre;

// Tests the catalogue queries whose answer changes with the time or the play day. Each test sets
// the clock values utcNow, localOffset or playDay, inserts rows dated relative to them, and checks
// the ids that come back and their order. Those values are read when a query runs, so a test can
// change one and query the same rows again. DueSetTest does the same for banners and game levels,
// and the last test takes the play day from the statistics record instead.
class TimeQueryTest : public CatalogTestBase {};

TEST_F(TimeQueryTest, TodayIsNewInGetNewPicsYesterdayIsNewInTheCategory) {
    const int64_t today = TodayUtc();
    dm->InsertPicDatas({Pic("p_today", DateText(today)), Pic("p_yesterday", DateText(today - 86400)),
                        Pic("p_old", DateText(today - 3 * 86400))});

    EXPECT_THAT(Ids(dm->GetNewPics()), ElementsAre("p_today"));
    // The category's new block holds yesterday's picture; today's is in no block yet.
    EXPECT_THAT(Ids(dm->GetCategoryPics("animal")), ElementsAre("p_yesterday", "p_old"));
}

TEST_F(TimeQueryTest, UtcDayNotLocalDayDecidesWhatIsNew) {
    // 23:30 UTC seen from UTC+2 is already tomorrow locally; "today" stays the UTC date.
    utcNow = TodayUtc() + 23 * 3600 + 1800;
    localOffset = 2 * 3600;
    // p_tomorrow carries the date that the local clock already shows, so it would appear if the
    // local day were used.
    dm->InsertPicDatas({Pic("p_today", DateText(TodayUtc())), Pic("p_tomorrow", DateText(TodayUtc() + 86400))});
    EXPECT_THAT(Ids(dm->GetNewPics()), ElementsAre("p_today"));
}

TEST_F(TimeQueryTest, PictureLaterTodayOnTheLocalClockWaitsForItsMinute) {
    localOffset = 2 * 3600;  // local wall clock 12:00 while UTC says 10:00
    const int64_t localNow = utcNow + localOffset;
    dm->InsertPicDatas({Pic("p_earlier", DateText(localNow - 3600, true)),  // 11:00: due locally, not in UTC
                        Pic("p_later", DateText(localNow + 60, true))});   // 12:01
    EXPECT_THAT(Ids(dm->GetAllPics()), ElementsAre("p_earlier"));

    // The step is 61 seconds, not 60, because the timestamp is compared with a strict "<": at
    // exactly 12:01:00 the picture would still be held back.
    utcNow += 61;  // 12:01:01
    EXPECT_THAT(Ids(dm->GetAllPics()), ElementsAre("p_later", "p_earlier"));
}

TEST_F(TimeQueryTest, CurrentPlayDayFirstThenEarlierDaysLaterDaysLeftOut) {
    playDay = 3;
    const std::string old = DateText(TodayUtc() - 10 * 86400);
    // After the category come priority, show and visible_day. d4 and hidden have the highest
    // priority, 9, so they would lead the list if their filters failed.
    dm->InsertPicDatas({Pic("d0", old, "a", 1, 1, 0), Pic("d1", old, "a", 5, 1, 1), Pic("d2", old, "a", 3, 1, 2),
                        Pic("d3", old, "a", 0, 1, 3), Pic("d4", old, "a", 9, 1, 4), Pic("hidden", old, "a", 9, 0, 0),
                        Pic("d3b", DateText(TodayUtc() - 86400), "a", 0, 1, 3)});
    // Day 3 first (newest first at equal priority), then days 0-2 by priority; day 4 and show 0 out.
    EXPECT_THAT(Ids(dm->GetAllPics()), ElementsAre("d3b", "d3", "d1", "d2", "d0"));

    playDay = 4;
    // d4 now leads as the current day. The day 3 pictures lose their lead and fall in by priority:
    // 5, 3, 1, then the two zeros, newest first.
    EXPECT_THAT(Ids(dm->GetAllPics()), ElementsAre("d4", "d1", "d2", "d0", "d3b", "d3"));
}

TEST_F(TimeQueryTest, GetAllPicsLogsItsFirstCondition) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it must be removed before the test returns.
    int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    playDay = 2;
    dm->GetAllPics();
    engine::Log::RemoveSink(sink);
    // The whole line is compared, down to the two blanks before ORDER BY; Contains lets other
    // lines be logged as well.
    const std::string expected = "SELECT * FROM DataPics WHERE DataPics.visible_day = 2 AND DataPics.show = 1 AND "
                                 "DataPics.timestamp < " +
                                 std::to_string(utcNow) + "  ORDER BY priority DESC";
    EXPECT_THAT(lines, ::testing::Contains(expected));
}

TEST_F(TimeQueryTest, DailyPicsAreTheShownDayZeroRowsWhateverThePlayDay) {
    const std::string date = DateText(TodayUtc() + 5 * 86400);  // the daily feed is not gated by date
    dm->InsertDailyDatas({Pic("d_b", date, "", 2), Pic("d_a", date, "", 1), Pic("d_off", date, "", 0, 0, 0),
                          Pic("d_day2", date, "", 0, 1, 2)});
    // Day 2 is the telling one: d_day2 matches the play day there and must still stay out.
    for (int day : {1, 2, 30}) {
        playDay = day;
        EXPECT_THAT(Ids(dm->GetDailyPics()), ElementsAre("d_a", "d_b")) << "play day " << day;
    }
}

struct DueCase {
    const char* what;
    std::vector<int> dayOffsets;  // target_date of each set, in days from today
    std::vector<std::string> expected;
};

class DueSetTest : public CatalogTestBase, public ::testing::WithParamInterface<DueCase> {
protected:
    // Two entries per set, inserted with ids in reverse to see the id order of the answer.
    std::vector<CsvRow> Rows() {
        std::vector<CsvRow> rows;
        // The offset becomes part of the id, so -1 gives "s-1_2" and then "s-1_1", and the
        // expected ids show which set was chosen.
        for (int off : GetParam().dayOffsets) {
            std::string date = DateText(TodayUtc() + int64_t(off) * 86400);
            for (const char* n : {"2", "1"})
                rows.push_back({"s" + std::to_string(off) + "_" + n, "type", "pic", "t", "d", "tag", "btn",
                                "a|b", date});
        }
        return rows;
    }
};

TEST_P(DueSetTest, BannersAndStagesShowTheEarliestDueSet) {
    dm->InsertBannerDatas(Rows());
    dm->InsertGameLevelsDatas(Rows());
    std::vector<std::string> banners, stages;
    for (auto& b : dm->GetBanners()) banners.push_back(b.banner_id);
    for (auto& g : dm->GetGameLevels()) stages.push_back(g.level_id);
    EXPECT_EQ(banners, GetParam().expected);
    EXPECT_EQ(stages, GetParam().expected);
}

// With {0, -1} both sets are due and yesterday's wins although it was inserted last. With {1, 0}
// tomorrow's set is passed over for today's. When no set is due the answer is empty.
INSTANTIATE_TEST_SUITE_P(
    Sets, DueSetTest,
    ::testing::Values(DueCase{"yesterday_and_today", {0, -1}, {"s-1_1", "s-1_2"}},
                      DueCase{"today_only", {0}, {"s0_1", "s0_2"}},
                      DueCase{"tomorrow_not_due", {1, 0}, {"s0_1", "s0_2"}},
                      DueCase{"nothing_due", {1, 2}, {}},
                      DueCase{"none", {}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

namespace {

class PlayDaySourceTest : public CatalogTestBase {};

TEST_F(PlayDaySourceTest, WithoutAnOverrideThePlayDayIsTheStatisticsRecords) {
    int64_t statsNow = 1700000000;
    // The clock reads statsNow by reference, so adding to the variable moves the time.
    DataStatistics::SetClock([&] { return statsNow; });
    // A null source removes the play day override, which lets the statistics record decide.
    CatalogClock::SetPlayDay(nullptr);
    DataStatistics::Instance();  // first start now
    EXPECT_EQ(CatalogClock::PlayDay(), 1);
    statsNow += 3 * 86400 + 5;
    // Three days and five seconds after the first start: 1 + 3 = 4.
    EXPECT_EQ(CatalogClock::PlayDay(), 4);

    const std::string old = DateText(TodayUtc() - 10 * 86400);
    dm->InsertPicDatas({Pic("d0", old, "a", 0, 1, 0), Pic("d4", old, "a", 0, 1, 4), Pic("d5", old, "a", 0, 1, 5)});
    EXPECT_THAT(Ids(dm->GetAllPics()), ElementsAre("d4", "d0"));
    // The installed clock refers to a local variable and must not outlive this test.
    DataStatistics::SetClock(nullptr);
}

}  // namespace
