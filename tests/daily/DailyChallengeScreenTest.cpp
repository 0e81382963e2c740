// The daily challenge summary screen: the month summary with its medal icons and bar, the panel
// of a selected day, and its look-ups.
#include <gtest/gtest.h>

#include "DailyScreenFixture.h"
#include "daily/UIDailyChallenge.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using dailytest::DailyScreenFixture;

// Calls UpdateItemState with hand-made month records, so the stored daily record plays no part in
// the numbers.
TEST_F(DailyScreenFixture, ChallengeSummaryShowsMedalsAtTenTwentyAndEveryDay) {
    SetToday(2019, 6, 12);
    Catalogue(60);
    Build();
    UIDailyChallenge* challenge = screens.challenge;
    struct Case {
        int won;
        std::vector<bool> medals;
        float bar;
    };
    // The full bar is 510 wide, which for 30 days makes 17 a win: 9 wins give 153 and 20 give 340.
    // One win would give 17 and is raised to 27, while no win stays at 0. The cases sit on both
    // sides of each medal limit.
    const Case cases[] = {
        {0, {false, false, false}, 0},        {1, {false, false, false}, 27},  // never thinner than 27
        {9, {false, false, false}, 153},      {10, {true, false, false}, 170},
        {19, {true, false, false}, 323},      {20, {true, true, false}, 340},
        {29, {true, true, false}, 493},       {30, {true, true, true}, 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        DataDailyChallengeSave june = DataDailyChallengeSave::ForMonth(2019, 6);
        // Days at odd indexes store 3, the others 1. For 9 wins the values add up to 17, so a
        // summary that added them instead of counting days would show the wrong total.
        for (int d = 0; d < c.won; ++d) june.dayRecords[d] = d % 2 ? 3 : 1;  // stored values above 1 count once
        // Cleared for each case, so the monthdays line found below comes from this call and not
        // from an earlier one.
        log.Clear();
        challenge->UpdateItemState(june);
        EXPECT_EQ(challenge->mDateCompete->text(), "Total Win: " + std::to_string(c.won));
        EXPECT_TRUE(log.Contains("monthdays:30"));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(challenge->uiMedalBarIcon[i]->activeSelf(), c.medals[i]) << "medal " << i;
        EXPECT_NEAR(challenge->barImage->sizeDelta().x, c.bar, 1e-3);
        EXPECT_EQ(challenge->lastDayText->text(), "30");
    }
}

TEST_F(DailyScreenFixture, ChallengeDayPanelAndLookUps) {
    SetToday(2019, 6, 12);
    Catalogue(60);
    Build();
    UIDailyChallenge* challenge = screens.challenge;
    DataDailyChallengeSave june = DataDailyChallengeSave::ForMonth(2019, 6);
    // Records are indexed from 0, so this marks 3 June as won.
    june.dayRecords[2] = 1;
    // The cells as the daily calendar fills them: June 2019 starts on a Saturday.
    for (int i = 0; i < 43; ++i) {
        // Six empty cells come before the first day: cell 6 is day 1 and cell 35 is day 30. Cells
        // 0 to 5 and 36 to 42 are filled as empty.
        const int d = i - 6 + 1;
        if (d >= 1 && d <= 30)
            challenge->dayList[i]->UpdateState(true, {2019, 6, d}, june.dayRecords[d - 1], false, false);
        else
            challenge->dayList[i]->UpdateState(false, DailyDate::Epoch(), -1, true, false);
    }
    UIDailyItem* won = challenge->GetOneDailyItemByDay(3);
    ASSERT_NE(won, nullptr);
    // Day 3 sits at 3 + 5 = 8.
    EXPECT_EQ(won, challenge->dayList[8]);
    challenge->SelectThisDay(won);
    // Selecting a cell also writes its date to the shared daily record, not only to the panel.
    EXPECT_EQ(DataDailyChallenge::Instance()->selectedDate(), (DailyDate{2019, 6, 3}));
    EXPECT_EQ(challenge->IsComplete->text(), "Solved");
    EXPECT_TRUE(challenge->btnDoneGo->activeSelf());
    EXPECT_FALSE(challenge->btnPlayGo->activeSelf());
    EXPECT_FALSE(challenge->btnVideoGo->activeSelf());
    EXPECT_TRUE(challenge->imgCrown->activeSelf());

    // The play button appears for this day because it is the fixed clock's date, 12 June.
    challenge->SelectThisDay(challenge->GetOneDailyItemByDay(12));  // today, not won
    EXPECT_EQ(challenge->IsComplete->text(), "Unsolved");
    EXPECT_FALSE(challenge->btnDoneGo->activeSelf());
    EXPECT_TRUE(challenge->btnPlayGo->activeSelf());
    EXPECT_FALSE(challenge->btnVideoGo->activeSelf());
    EXPECT_FALSE(challenge->imgCrown->activeSelf());
    EXPECT_TRUE(challenge->uiPlayBtn->interactable());

    // Another unsolved day leaves the play and video buttons as they were.
    challenge->btnVideoGo->SetActive(true);
    // The video button was switched on by hand, so that an untouched state can be told from one
    // that was set again. Day 20 is neither won nor today.
    challenge->RefreshDayText(challenge->GetOneDailyItemByDay(20));
    EXPECT_TRUE(challenge->btnPlayGo->activeSelf());
    EXPECT_TRUE(challenge->btnVideoGo->activeSelf());

    // By day of the year, non-empty cells only.
    EXPECT_EQ(challenge->GetDailyItemByDate({2019, 6, 20}), challenge->dayList[25]);
    // No cell holds a July date, so the result is null even though a cell with day number 20
    // exists.
    EXPECT_EQ(challenge->GetDailyItemByDate({2019, 7, 20}), nullptr);
    EXPECT_EQ(challenge->GetOneDailyItemByDay(31), nullptr);

    // A negative amount is shown as 0.
    challenge->UpdateCoinNum(-4);
    EXPECT_EQ(challenge->coinNum->text(), "0");
    challenge->UpdateCoinNum(12);
    EXPECT_EQ(challenge->coinNum->text(), "12");
    EXPECT_EQ(UIDailyChallenge::GetMonthName(6), "June");
    // Month numbers outside 1 to 12 give an empty name instead of reading past the list.
    EXPECT_EQ(UIDailyChallenge::GetMonthName(13), "");
    EXPECT_EQ(UIDaily::GetMonthName(0), "");
}

}  // namespace
