// The daily screen on a fixed clock: the month's carousel and calendar, the crowns of the progress
// bar, the month buttons, the medal of a won day, and a screen kept over midnight.
#include <gtest/gtest.h>

#include "DailyScreenFixture.h"
#include "catalog/UmengConst.h"
#include "engine/anim/Animation.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "screens/UIScrollRectTemplateController.h"

namespace {

using dailytest::DailyScreenFixture;

// Months are handed straight to UpdateItemState without showing the screen, so one build serves
// every layout. The same cells are refilled for each month, which also checks that nothing from
// the previous case stays visible.
TEST_F(DailyScreenFixture, CalendarLayoutsForEveryKindOfMonth) {
    SetToday(2019, 5, 17);
    Catalogue(60);
    Build();
    struct Case {
        int year, month;
        int firstWeekday, days;
        bool sixRows;
    };
    // Weekday 0 is Sunday. A sixth row is needed once firstWeekday + days passes 35, the cells of
    // five rows: 5 + 30 = 35 still fits, while 5 + 31 and 6 + 30 both make 36.
    const Case cases[] = {
        {2015, 2, 0, 28, false},  // Sunday, 28 days: four full rows
        {2019, 7, 1, 31, false},  // Monday
        {2019, 10, 2, 31, false}, // Tuesday
        {2019, 5, 3, 31, false},  // Wednesday
        {2024, 2, 4, 29, false},  // Thursday, leap February
        {2019, 11, 5, 30, false}, // Friday with 30 days: exactly five rows
        {2019, 3, 5, 31, true},   // Friday with 31 days
        {2019, 6, 6, 30, true},   // Saturday with 30 days
        {2020, 8, 6, 31, true},   // Saturday with 31 days
        {2019, 12, 0, 31, false}, // Sunday with 31 days
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        DataDailyChallengeSave record = DataDailyChallengeSave::ForMonth(c.year, c.month);
        // The records count from zero, so index 1 marks the 2nd of the month. The 3rd stays at 0
        // as the counterexample below.
        record.dayRecords[1] = 1;
        daily()->UpdateItemState(record);
        EXPECT_EQ(UIDaily::NeedsSixRows(c.firstWeekday, c.days), c.sixRows);
        EXPECT_EQ(daily()->vDateControl->spacing, c.sixRows ? daily()->sixRowSpacing : daily()->fiveRowSpacing);
        EXPECT_EQ(daily()->gPicture->anchoredPosition().y,
                  c.sixRows ? daily()->sixRowPictureTop : daily()->fiveRowPictureTop);
        // The furthest cell a month can reach is 6 + 31 - 1 = 36, so the list covers every layout
        // and the cells left over must be empty.
        ASSERT_EQ(daily()->dayList.size(), 43u);
        const auto shown = ShownCells();
        ASSERT_EQ(shown.size(), static_cast<size_t>(c.days));
        EXPECT_EQ(shown.front(), daily()->dayList[c.firstWeekday]) << "the 1st sits under its weekday";
        EXPECT_EQ(shown.front()->date, (DailyDate{c.year, c.month, 1}));
        EXPECT_EQ(shown.back()->date.day, c.days);
        EXPECT_EQ(shown[1]->state, 1);
        // A medal is hidden by scaling it to zero, not by deactivating its object, so the scale is
        // what has to be checked.
        EXPECT_EQ(shown[1]->medals->transform()->localScale().x, 1.0f);
        EXPECT_EQ(shown[2]->state, 0);
        EXPECT_EQ(shown[2]->medals->transform()->localScale().x, 0.0f);
        // This walks all the cells, including those before the 1st and after the last day, where a
        // day of the previous case could linger.
        for (const UIDailyItem* cell : daily()->dayList) EXPECT_EQ(cell->mDay->activeSelf(), !cell->IsEmpty());
    }
    // Days after today are locked in the current month only.
    daily()->UpdateItemState(*DataDailyChallenge::Instance()->GetOneDailyChallengeData(2019, 5));
    const auto shown = ShownCells();
    // Index 16 is the 17th, today itself, which is open. The 18th is the first locked day, and its
    // number is then read from the lock's own text.
    EXPECT_FALSE(shown[16]->mLock->activeSelf());
    EXPECT_TRUE(shown[17]->mLock->activeSelf());
    EXPECT_EQ(shown[17]->mLockText->text(), "18");
    daily()->UpdateItemState(*DataDailyChallenge::Instance()->GetOneDailyChallengeData(2019, 4));
    // The 30th of April has a higher day number than today's 17 but lies in the past, so a lock
    // decided by the day number alone would fail here.
    EXPECT_FALSE(ShownCells()[29]->mLock->activeSelf());
}

TEST_F(DailyScreenFixture, OnTheFifthTheCarouselEndsWithTodayAndTheQuestionMark) {
    SetToday(2019, 5, 5);  // the daily start is 1 April
    Catalogue(60);
    Build();
    daily()->Show(false);
    // Pages are made over several frames and Page(0) may still be null, so it is tested before its
    // image is read. The extra frames after this give the other pages time to follow.
    ASSERT_TRUE(RunUntil([&] { return Page(0) && Page(0)->mImage->gameObject()->activeSelf(); }));
    Frames(5);
    ASSERT_EQ(daily()->mDailyImageItems.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        UIDailyImageItem* item = Page(k);
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(k);
        EXPECT_EQ(item->dailyDate(), (DailyDate{2019, 5, k + 1}));
        EXPECT_EQ(item->mDataLevelName(), names[30 + k]) << "May 1st is 30 days after the start";
        EXPECT_EQ(item->showDailyText->text(), std::to_string(k + 1));
        const bool today = k == 4;
        EXPECT_EQ(item->gDailyBGToday->activeSelf(), today);
        // A past day's number stands on its own tag, today's on the coral one; never both.
        EXPECT_EQ(item->mDayTag->activeSelf(), !today);
        EXPECT_EQ(item->showDailyText->gameObject()->activeInHierarchy(), !today);
        EXPECT_EQ(item->mTodayTag->activeSelf(), today);
        EXPECT_FALSE(item->mSelectFrame->activeSelf()) << "today is selected, and has its own frame";
        // Today's picture is free to play, while earlier days cost a video. The type and the
        // visible video badge must agree.
        EXPECT_EQ(item->mDataLevelType(), today ? Define::LevelType::normal : Define::LevelType::video);
        EXPECT_EQ(item->mVideo->activeSelf(), !today);
        EXPECT_FALSE(item->mDone->activeSelf());
    }
    ASSERT_TRUE(daily()->questionMask->activeSelf());
    const float page = daily()->mDailyImageScrollController->PageWidth();
    // The five days fill page slots 0 to 4, so the question mark is placed from the start of slot
    // 5.
    EXPECT_EQ(static_cast<engine::RectTransform*>(daily()->questionMask->transform())->anchoredPosition().x,
              5 * page + UIDaily::QUESTION_MASK_OFFSET);
    EXPECT_EQ(daily()->currentMonthText->text(), "May 2019");
    EXPECT_TRUE(daily()->dailyTip->activeSelf());
    // Today is selected: its cell and its page.
    EXPECT_EQ(daily()->mDailyImageScrollController->currentPageIndex, 4);
    // May 2019 begins on a Wednesday, weekday 3, and the 5th lies four cells further on, at index
    // 7.
    EXPECT_TRUE(daily()->dayList[3 + 4]->mSelect->activeSelf());
    EXPECT_TRUE(UIDaily::UpdateDailyState()) << "today is neither won nor opened";
}

// With 40 pictures the index wraps: May 10th is day 30 + 9 = 39, the last name, May 11th gives 40
// and returns to 0, and May 20th gives 49 and so 9.
TEST_F(DailyScreenFixture, DaysPastTheEndOfTheDailyListTakeItFromItsStart) {
    SetToday(2019, 5, 20);
    Catalogue(40);
    Build();
    ASSERT_EQ(daily()->mDailyImageItems.size(), 20u) << "no day of the month is left without a picture";
    EXPECT_EQ(Page(9)->mDataLevelName(), names[39]);
    EXPECT_EQ(Page(10)->mDataLevelName(), names[0]);
    EXPECT_EQ(Page(19)->mDataLevelName(), names[9]);
}

TEST_F(DailyScreenFixture, CrownsAtTenTwentyAndEveryDayAreAwardedOnce) {
    struct Case {
        int won;
        std::vector<bool> crowns;
        std::vector<float> fills;
        std::vector<std::string> events;
    };
    // The three bars stand for ten days each, so 19 wins fill the first and 0.9 of the second. The
    // first crown needs a single win, the others 10, 20 and the whole month. Goals passed together
    // are each reported, as with 20 wins.
    const Case cases[] = {
        {0, {false, false, false, false}, {0, 0, 0}, {}},
        {9, {true, false, false, false}, {0.9f, 0, 0}, {}},
        {10, {true, true, false, false}, {1, 0, 0}, {"2019-6:10"}},
        {19, {true, true, false, false}, {1, 0.9f, 0}, {"2019-6:10"}},
        {20, {true, true, true, false}, {1, 1, 0}, {"2019-6:10", "2019-6:20"}},
        {30, {true, true, true, true}, {1, 1, 1}, {"2019-6:10", "2019-6:20", "2019-6:30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        // The fixture is torn down and set up by hand so that each case starts afresh. In this
        // order the calls stay paired with the SetUp before the test and the TearDown after it.
        // Wiping the preferences keeps saved data out of the next case.
        TearDown();
        SetUp();
        engine::Prefs::DeleteAll();
        // The clock stands on the last day of the month, so none of the 30 wins lies in the
        // future.
        SetToday(2019, 6, 30);  // June has 30 days
        Catalogue(70);
        Build();
        for (int d = 1; d <= c.won; ++d) DataDailyChallenge::Instance()->SetDailyWin({2019, 6, d});
        // Cleared after the wins are recorded, so the counts below hold only what showing the
        // screen logs.
        log.Clear();
        daily()->Show(false);
        Frames(60);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(daily()->barCrown[i]->activeSelf(), c.crowns[i]) << "crown " << i;
            EXPECT_EQ(daily()->barCrownGray[i]->activeSelf(), !c.crowns[i]) << "crown " << i;
        }
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(daily()->mProgressBar[i]->fillAmount(), c.fills[i], 1e-5) << i;
        for (const char* goal : {"2019-6:10", "2019-6:20", "2019-6:30"}) {
            const bool expected = std::find(c.events.begin(), c.events.end(), goal) != c.events.end();
            EXPECT_EQ(log.Count(EventLine(UmengConst::DAILY_ACHIEVEMENT, goal)), expected ? 1u : 0u) << goal;
        }
        EXPECT_EQ(daily()->currentMonthTotalDays->text(), "30");
        // Shown again: the crowns stay coloured, without a second event.
        daily()->Close(false);
        Frames(2);
        log.Clear();
        daily()->Show(false);
        Frames(30);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(daily()->barCrown[i]->activeSelf(), c.crowns[i]) << "again, crown " << i;
        EXPECT_FALSE(log.ContainsSubstring(std::string("umeng onevent: ") + UmengConst::DAILY_ACHIEVEMENT));
    }
}

TEST_F(DailyScreenFixture, MonthButtonsStopAtTheStartAndAtToday) {
    SetToday(2019, 5, 17);
    Catalogue(60);
    Build();
    daily()->Show(false);
    Frames(2);
    // Only two frames have passed since Show, so this click must be ignored.
    daily()->PreMonthClick();
    EXPECT_EQ(daily()->currentDate.month, 5) << "the buttons wait until the first thumbnails are made";
    Frames(60);
    ASSERT_TRUE(daily()->canClick);

    daily()->NextMonthClick();
    EXPECT_EQ(daily()->currentDate.month, 5) << "nothing after the current month";
    EXPECT_EQ(log.Count(EventLine(UmengConst::DAILY_PRE_NEXT, "next")), 0u);

    daily()->PreMonthClick();
    // Only the month moves: currentDate keeps day 17, although the day selected in the calendar is
    // the 30th.
    EXPECT_EQ(daily()->currentDate, (DailyDate{2019, 4, 17}));
    EXPECT_EQ(log.Count(EventLine(UmengConst::DAILY_PRE_NEXT, "pre")), 1u);
    EXPECT_FALSE(daily()->canClick);
    Frames(60);
    EXPECT_EQ(daily()->mDailyImageItems.size(), 30u) << "a past month shows all its days";
    EXPECT_EQ(Page(0)->mDataLevelName(), names[0]);
    EXPECT_FALSE(daily()->questionMask->activeSelf());
    EXPECT_EQ(daily()->currentMonthText->text(), "April 2019");
    EXPECT_FALSE(daily()->preMonthClick->activeSelf());
    EXPECT_TRUE(daily()->nextMonthClick->activeSelf());
    // April 2019 begins on a Monday, weekday 1, so the 30th sits 29 cells after index 1.
    EXPECT_TRUE(daily()->dayList[1 + 29]->mSelect->activeSelf()) << "a past month selects its last day";
    // ... framed, and in the middle of the carousel.
    EXPECT_TRUE(Page(29)->mSelectFrame->activeSelf());
    EXPECT_FALSE(Page(28)->mSelectFrame->activeSelf());
    {
        glm::vec3 v[4], p[4];
        daily()->mScroll->viewport()->GetWorldCorners(v);
        static_cast<engine::RectTransform*>(Page(29)->parent)->GetWorldCorners(p);
        // Corners 0 and 2 are opposite, so half their sum is the centre. The page may be off the
        // viewport's centre by a quarter of its own width.
        EXPECT_NEAR((p[0].x + p[2].x) * 0.5f, (v[0].x + v[2].x) * 0.5f, (p[2].x - p[0].x) * 0.25f);
    }
    // Another past day picked in the calendar takes the frame.
    daily()->DailyItemOnClick({2019, 4, 12});
    EXPECT_TRUE(Page(11)->mSelectFrame->activeSelf());
    EXPECT_FALSE(Page(29)->mSelectFrame->activeSelf());

    daily()->PreMonthClick();
    EXPECT_EQ(daily()->currentDate.month, 4) << "nothing before the daily start";
    // Still one event: the refused click is not logged.
    EXPECT_EQ(log.Count(EventLine(UmengConst::DAILY_PRE_NEXT, "pre")), 1u);

    daily()->NextMonthClick();
    Frames(60);
    EXPECT_EQ(daily()->currentDate.month, 5);
    // Coming back to May builds the pages up to today again, not the full 31 days.
    EXPECT_EQ(daily()->mDailyImageItems.size(), 17u);
    EXPECT_EQ(Page(0)->mDataLevelName(), names[30]);
    EXPECT_TRUE(daily()->questionMask->activeSelf());
    EXPECT_FALSE(daily()->nextMonthClick->activeSelf());
}

TEST_F(DailyScreenFixture, AWonDayPlaysItsMedalOnce) {
    SetToday(2019, 5, 17);
    Catalogue(60);
    Build();
    DataDailyChallenge::Instance()->SetDailyWin({2019, 5, 4});
    daily()->Show(false);
    Frames(1);
    // The 4th is three cells after the Wednesday on which May begins.
    UIDailyItem* cell = daily()->dayList[3 + 3];
    ASSERT_EQ(cell->date, (DailyDate{2019, 5, 4}));
    EXPECT_TRUE(cell->mGetMedalAnim->isPlaying());
    EXPECT_TRUE(daily()->getBigCrownAni->gameObject()->activeSelf());
    // The day counts as shown only once the animation has run, not when it starts, hence the
    // second look after 90 frames.
    EXPECT_FALSE(DataDailyChallenge::Instance()->GetStateByShowCrown(2019, 5, 4));
    Frames(90);
    EXPECT_TRUE(DataDailyChallenge::Instance()->GetStateByShowCrown(2019, 5, 4));
    EXPECT_FALSE(daily()->getBigCrownAni->gameObject()->activeSelf());

    daily()->Close(false);
    Frames(2);
    daily()->Show(false);
    Frames(1);
    // The cell pointer from the first showing is used again, so closing and reopening must keep
    // the same cells.
    EXPECT_FALSE(cell->mGetMedalAnim->isPlaying()) << "the medal plays once per day";
    EXPECT_EQ(cell->medals->transform()->localScale().x, 1.0f);
}

TEST_F(DailyScreenFixture, AfterMidnightTheScreenShowsTheNewDay) {
    SetToday(2019, 5, 31, 23);
    Catalogue(90);
    Build();
    daily()->Show(false);
    Frames(60);
    ASSERT_EQ(daily()->mDailyImageItems.size(), 31u);
    daily()->Close(false);
    Frames(2);

    // The clock moves on while the screen is closed, so the second Show has to work out the date
    // and the month again instead of keeping those from Build.
    SetToday(2019, 6, 1, 0);
    daily()->Show(false);
    Frames(60);
    EXPECT_EQ(daily()->currentDate, (DailyDate{2019, 6, 1}));
    ASSERT_EQ(daily()->mDailyImageItems.size(), 1u);
    EXPECT_EQ(Page(0)->dailyDate(), (DailyDate{2019, 6, 1}));
    EXPECT_EQ(Page(0)->mDataLevelName(), names[61]) << "April 30 + May 31 days after the start";
    EXPECT_EQ(Page(0)->mDataLevelType(), Define::LevelType::normal);
    EXPECT_NE(DataDailyChallenge::Instance()->GetOneDailyChallengeData(2019, 6), nullptr);
    EXPECT_EQ(daily()->currentMonthText->text(), "June 2019");
    EXPECT_TRUE(daily()->preMonthClick->activeSelf());
}

TEST_F(DailyScreenFixture, NextGoesBackDayByDayToTheDaysThePlayerMayPlayThenRoundFromToday) {
    SetToday(2019, 5, 17);
    Catalogue(60);
    DataDailyChallenge* record = DataDailyChallenge::Instance();
    record->isNeedAddOneMonth();
    // Unlocked before Build, so the pages are made with these two days already playable.
    for (int d : {10, 14}) record->SetisUnLockDaily({2019, 5, d}, true);  // their videos were watched
    Build();
    ASSERT_EQ(daily()->mDailyImageItems.size(), 17u);
    // Turns a day of May into its picture's name, since pages count from zero.
    const auto day = [&](int d) { return Page(d - 1)->mDataLevelName(); };
    struct Case {
        std::vector<int> finished;
        int after, next;  // 0: no next day
    };
    // The search runs down from the given day, skips days that are finished or still locked, and
    // then starts again from today, the 17th. With only the 14th finished, asking after the 17th
    // gives the 10th.
    const Case cases[] = {
        {{}, 17, 14},          // the 16th and 15th still wait for their video
        {{}, 14, 10},
        {{}, 10, 17},          // nothing earlier: round to today
        {{14}, 17, 10},        // a finished day is passed over
        {{14, 10}, 10, 17},
        {{14, 10, 17}, 17, 0}, // every free day finished
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("after the " + std::to_string(c.after));
        // The finished flags outlive a case, so the three playable days are cleared before this
        // case's own are set.
        for (int d : {10, 14, 17}) DataLevel::Instance()->SetFinishedLevel(day(d), false);
        for (int d : c.finished) DataLevel::Instance()->SetFinishedLevel(day(d), true);
        EXPECT_EQ(daily()->NextUnfinishedAfter(day(c.after)), c.next ? day(c.next) : "");
    }
    EXPECT_FALSE(daily()->OpenFromList(day(16))) << "a day behind its video does not open for Next";
    // The refused day must leave no level behind, and the searches above must not have opened one
    // either.
    EXPECT_EQ(control->mCurrentDataLevel, nullptr);
}

}  // namespace
