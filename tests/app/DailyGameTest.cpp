// One daily game the way a player goes, headless with real GL: the app starts on a fixed day, the
// Daily tab opens the month, today's picture opens from its thumbnail, every piece is dragged to
// its place by pointer events, the game is left, the picture flies back into the day's thumbnail
// and the day shows its medal.
#include <cmath>

#include "app/AppFixture.h"
#include "catalog/CatalogRow.h"
#include "daily/DataDailyChallenge.h"
#include "daily/UIDaily.h"
#include "daily/UIDailyImageItem.h"
#include "daily/UIDailyItem.h"
#include "engine/anim/Animation.h"
#include "screens/UILoadingPicture.h"
#include "support/SceneControl.h"

namespace {

class DailyGameTest : public e2etest::AppTest {
protected:
    // 10:00 local time on that day of March 2025.
    static int64_t MarchAt10(int day) { return CatalogRow::DaysFromCivil(2025, 3, day) * 86400 + 10 * 3600; }
    UIDaily* StartAtTheLibrary() {
        polypuzzle::StartGame(polypuzzle::CommandLine{});
        EXPECT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
        return testsupport::Control() ? dynamic_cast<UIDaily*>(testsupport::Control()->uiDaily) : nullptr;
    }
    // The Daily tab of the library, then the carousel of the month up to today.
    void OpenTheDailyTab(UIDaily* daily) {
        Frames(20);  // the library's own start
        engine::GameObject* tab = ButtonIn<UILibrary>("Daily");
        ASSERT_NE(tab, nullptr);
        Tap(CentreOf(tab));
        ASSERT_TRUE(RunUntil([&] { return daily->IsShow() && !testsupport::Control()->uiLibrary->IsShow(); }, 120));
        EXPECT_EQ(testsupport::Control()->mGameType, Define::GameType::daily);
    }
    static UIDailyImageItem* ThumbnailOf(UIDaily* daily, const DailyDate& date) {
        for (UIDailyImageItem* item : daily->mDailyImageItems)
            if (item->dailyDate() == date) return item;
        return nullptr;
    }
    static UIDailyItem* CellOf(UIDaily* daily, const DailyDate& date) {
        for (UIDailyItem* cell : daily->dayList)
            if (!cell->IsEmpty() && cell->date == date) return cell;
        return nullptr;
    }
    // The day's calendar cell is tapped and the carousel turns to its thumbnail.
    UIDailyImageItem* TurnTo(UIDaily* daily, const DailyDate& date) {
        UIDailyItem* cell = CellOf(daily, date);
        UIDailyImageItem* thumb = ThumbnailOf(daily, date);
        if (!cell || !thumb) {
            ADD_FAILURE() << "no cell or thumbnail for " << date.ToString();
            return nullptr;
        }
        Tap(CentreOf(cell->gameObject()));
        Frames(40);  // the carousel settles
        return thumb;
    }
};

TEST_F(DailyGameTest, TodaysPictureFromTheDailyTabToItsMedal) {
    // A first start in March 2025: the daily list starts on 1 February, so 1 March is entry 28.
    // Today is the March day whose picture has the fewest pieces, to keep the run short.
    int day = 1;
    size_t shortest = 0;
    SetLocalClock([&day] { return MarchAt10(day); });

    UIDaily* daily = StartAtTheLibrary();
    ASSERT_NE(daily, nullptr) << "the main scene has the daily screen";
    for (int d = 1; d <= 31; ++d) {
        const DataDailyPics* pic = daily->PictureOfDay(28 + d - 1);
        ASSERT_NE(pic, nullptr);
        const size_t length = engine::Assets::ReadText("Level/json/" + pic->pic_id).size();
        if (d == 1 || length < shortest) {
            shortest = length;
            day = d;
        }
    }
    const DailyDate today{2025, 3, day};
    const std::string picture = daily->PictureOfDay(28 + day - 1)->pic_id;

    // The Daily tab. The screen was made while the clock still read 1 March: shown now, it follows
    // the clock to the chosen day.
    ASSERT_NE(testsupport::Control()->dailyHasNews, nullptr);
    OpenTheDailyTab(daily);
    UIDailyImageItem* thumb = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (UIDailyImageItem* item : daily->mDailyImageItems)
                if (item->dailyDate() == today) thumb = item;
            return thumb && thumb->mImage->gameObject()->activeSelf();
        },
        240));
    ASSERT_EQ(daily->mDailyImageItems.size(), static_cast<size_t>(day));
    EXPECT_EQ(thumb->mDataLevelName(), picture);
    EXPECT_EQ(thumb->mDataLevelType(), Define::LevelType::normal) << "today's picture is free";
    Frames(40);  // the carousel settles on today

    Tap(CentreOf(thumb->gameObject()));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
    ASSERT_NE(testsupport::Control()->mCurrentDataLevel, nullptr);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, picture);
    EXPECT_EQ(testsupport::Control()->DailyloadingPicturePaintImageItem, thumb);
    EXPECT_EQ(DataDailyChallenge::Instance()->selectedDate(), today);
    EXPECT_TRUE(DataDailyChallenge::Instance()->GetStateIsPlay(2025, 3, day));

    ASSERT_TRUE(PlayToTheEnd()) << "the picture was not finished";
    EXPECT_EQ(DataDailyChallenge::Instance()->GetStateByDateTime(2025, 3, day), 1) << "the day is won";
    EXPECT_EQ(DataDailyChallenge::Instance()->selectedDate(), DailyDate::Epoch());

    LeaveGame(true);

    // The flight back ends in the day's thumbnail, at the daily size.
    glm::vec2 flightEnd{0};
    ASSERT_TRUE(RunUntil(
        [&] {
            if (testsupport::Control()->uiLoadingPicture) flightEnd = testsupport::Control()->uiLoadingPicture->mGrayImageRect.to;
            return daily->IsShow() && !testsupport::Control()->mCurrentDataLevel && !testsupport::Control()->uiLoadingPicture &&
                   flightEnd.x > 0;
        },
        60 * 20))
        << "leaving the game did not come back to the daily screen";
    EXPECT_EQ(flightEnd, glm::vec2(UILoadingPicture::DAILY_THUMBNAIL_SIZE));
    ASSERT_TRUE(RunUntil([&] { return thumb->mDone->activeSelf(); }, 120));
    EXPECT_TRUE(thumb->isPlayed);
    ASSERT_NE(thumb->mLevelPaintedTexture, nullptr);
    EXPECT_EQ(thumb->mLevelPaintedTexture->width(), 512) << "the thumbnail shows the painted snapshot";

    // The day's cell carries its medal, awarded once.
    UIDailyItem* cell = CellOf(daily, today);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->state, 1);
    EXPECT_TRUE(cell->mGetMedalAnim->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return DataDailyChallenge::Instance()->GetStateByShowCrown(2025, 3, day); }, 120));
    ASSERT_TRUE(RunUntil([&] { return !cell->mGetMedalAnim->isPlaying(); }, 120));
    EXPECT_NEAR(cell->medals->transform()->localScale().x, 1.0f, 1e-4);
    EXPECT_TRUE(daily->barCrown[0]->activeSelf()) << "the first win colours the first crown";
    EXPECT_FALSE(UIDaily::UpdateDailyState()) << "no news once today is won";
}

// Next from the daily feed goes on to a day the player may play without a video: back from the day
// finished to the nearest earlier day already unlocked, passing over the days that still wait for
// theirs; with none left the finishing layout offers no Next.
TEST_F(DailyGameTest, NextGoesBackToTheNearestEarlierDayThePlayerMayPlay) {
    SetLocalClock([] { return MarchAt10(15); });
    UIDaily* daily = StartAtTheLibrary();
    ASSERT_NE(daily, nullptr);
    OpenTheDailyTab(daily);
    const DailyDate today{2025, 3, 15}, unlocked{2025, 3, 12};
    ASSERT_TRUE(RunUntil([&] { return daily->mDailyImageItems.size() == 15u && !daily->mIsCreating; }, 240));
    Frames(40);
    for (int d : {13, 14}) {
        UIDailyImageItem* waiting = ThumbnailOf(daily, {2025, 3, d});
        ASSERT_NE(waiting, nullptr);
        EXPECT_TRUE(waiting->IsLocked()) << "the " << d << "th waits for its video";
    }

    // The player unlocks the 12th (where no ad network runs the video's reward comes at once),
    // opens it and leaves it unfinished.
    UIDailyImageItem* past = TurnTo(daily, unlocked);
    ASSERT_NE(past, nullptr);
    ASSERT_TRUE(past->IsLocked());
    ASSERT_TRUE(RunUntil([&] { return past->mImage->gameObject()->activeSelf(); }, 120));
    Tap(CentreOf(past->gameObject()));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiUnlock != nullptr; }, 120)) << "no unlock pop-up";
    Frames(30);
    engine::GameObject* ok = LiveButton("OK");
    ASSERT_NE(ok, nullptr);
    Tap(CentreOf(ok));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
    ASSERT_NE(testsupport::Control()->mCurrentDataLevel, nullptr);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, past->mDataLevelName());
    Frames(60);
    CloseTheGuide();
    LeaveGame(false);
    ASSERT_TRUE(RunUntil([&] { return daily->IsShow() && !testsupport::Control()->mCurrentDataLevel && !testsupport::Control()->uiLoadingPicture; },
                         60 * 20));
    EXPECT_FALSE(past->IsLocked());

    // Today's picture finished, Next passes over the 14th and 13th to the 12th.
    UIDailyImageItem* thumb = TurnTo(daily, today);
    ASSERT_NE(thumb, nullptr);
    ASSERT_NE(thumb->mDataLevelName(), past->mDataLevelName());
    OpenByTap(thumb);
    ASSERT_TRUE(FinishAndPressNext(daily, past->mDataLevelName())) << "Next did not open the 12th";
    EXPECT_EQ(DataDailyChallenge::Instance()->selectedDate(), unlocked) << "a win goes to the day Next opened";

    // The 12th finished too: the days left all wait for their video, so there is no Next.
    EXPECT_FALSE(FinishAndWaitForTheButtons()) << "Next offered with no free day left";
    EXPECT_EQ(DataDailyChallenge::Instance()->GetStateByDateTime(2025, 3, 12), 1) << "the 12th is won";
    EXPECT_EQ(DataDailyChallenge::Instance()->GetStateByDateTime(2025, 3, 15), 1) << "today is won";
}

}  // namespace

namespace {

// The month arrows in every window shape, tapped as a player taps them: the month shown before
// this one selects its last day and turns the carousel to it, and back in this month today is
// selected again, each in the middle of the carousel.
class DailyMonthTest : public e2etest::AppTest, public testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        screenSize = GetParam();
        AppTest::SetUp();
    }
    // How far the centre of that day's page lies from the centre of the carousel, in pages.
    static float OffCentre(UIDaily* daily, const DailyDate& date) {
        for (UIDailyImageItem* item : daily->mDailyImageItems)
            if (item->dailyDate() == date) {
                glm::vec3 v[4], p[4];
                daily->mScroll->viewport()->GetWorldCorners(v);
                static_cast<engine::RectTransform*>(item->parent)->GetWorldCorners(p);
                return std::abs((p[0].x + p[2].x) - (v[0].x + v[2].x)) * 0.5f / (p[2].x - p[0].x);
            }
        ADD_FAILURE() << "no page for " << date.ToString();
        return 1e9f;
    }
};

TEST_P(DailyMonthTest, AMonthChangeCentresTheSelectedDay) {
    // A first start on 10 March 2025: the feed starts on 1 February.
    SetLocalClock([] { return CatalogRow::DaysFromCivil(2025, 3, 10) * 86400 + 10 * 3600; });
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    auto* daily = dynamic_cast<UIDaily*>(testsupport::Control()->uiDaily);
    ASSERT_NE(daily, nullptr);
    Frames(20);
    Tap(CentreOf(ButtonIn<UILibrary>("Daily")));
    ASSERT_TRUE(RunUntil([&] { return daily->IsShow() && daily->canClick; }, 300));
    Frames(40);
    EXPECT_LT(OffCentre(daily, {2025, 3, 10}), 0.1f) << "today";

    Tap(CentreOf(daily->preMonthClick));
    ASSERT_TRUE(RunUntil([&] { return daily->currentDate.month == 2 && daily->canClick; }, 300));
    Frames(60);  // the carousel settles
    EXPECT_LT(OffCentre(daily, {2025, 2, 28}), 0.1f) << "the last day of the month before";

    Tap(CentreOf(daily->nextMonthClick));
    ASSERT_TRUE(RunUntil([&] { return daily->currentDate.month == 3 && daily->canClick; }, 300));
    Frames(60);
    EXPECT_LT(OffCentre(daily, {2025, 3, 10}), 0.1f) << "today again";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DailyMonthTest,
                         testing::Values(glm::ivec2{720, 1280}, glm::ivec2{1080, 1920}, glm::ivec2{1280, 720}),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
