// --autoplay of a picture only the daily feed or the level map lists: the game starts, walks to
// the screen that lists the picture through its own controls, taps its thumbnail, and the game
// opens exactly as from that tap (the screen's mode, the thumbnail it flies from, the day it
// marks); the driver then places every piece and the run ends finished.
#include <algorithm>

#include "app/AppFixture.h"
#include "catalog/CatalogRow.h"
#include "catalog/DataManager.h"
#include "daily/DataDailyChallenge.h"
#include "daily/PictureOpener.h"
#include "daily/UIDaily.h"
#include "daily/UIDailyImageItem.h"
#include "engine/core/Engine.h"
#include "support/SceneControl.h"

namespace {

using polypuzzle::PictureOpener;

class AutoplayRouteTest : public e2etest::AppTest {
protected:
    // Starts the game as `polypuzzle --autoplay picture` does.
    void StartAutoplay(const std::string& picture) {
        polypuzzle::CommandLine cl;
        cl.autoplay = picture;
        polypuzzle::StartGame(cl);
    }
    bool GameOpen() const { return testsupport::Control() && testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }
};

TEST_F(AutoplayRouteTest, ALevelOnlyPictureOpensFromItsGroupsMapAndIsFinished) {
    const std::string picture = "level1_01_freshflower";  // the first picture of the first group
    StartAutoplay(picture);
    ASSERT_TRUE(RunUntil([&] { return GameOpen(); }, 60 * 120)) << "the game never opened";
    EXPECT_EQ(PictureOpener::RouteOf(picture), PictureOpener::Route::levels) << "no other screen lists it";
    ASSERT_NE(testsupport::Control()->mCurrentDataLevel, nullptr);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, picture);
    EXPECT_EQ(testsupport::Control()->mGameType, Define::GameType::level);
    ASSERT_NE(testsupport::Control()->levelloadingPicturePaintImageItem, nullptr) << "opened from the map's thumbnail";
    EXPECT_EQ(testsupport::Control()->levelloadingPicturePaintImageItem->mDataLevelName(), picture);
    ASSERT_TRUE(RunUntil([] { return engine::Engine::quitRequested(); }, 60 * 600));
    EXPECT_EQ(polypuzzle::ExitCode(), 0) << "the picture was finished";
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel(picture));
}

// A day of the month before this one: the walk pages back through the feed to find it, and the
// past day's video lock is lifted the way the desktop lifts it (at once, with its pop-up).
TEST_F(AutoplayRouteTest, ADailyOnlyPictureOfLastMonthOpensFromItsDayAndWinsIt) {
    // A first start on 10 March 2025: the feed starts on 1 February, so 1 March is entry 28.
    SetLocalClock([] { return CatalogRow::DaysFromCivil(2025, 3, 10) * 86400 + 10 * 3600; });
    // The shortest February picture that March does not show and no other screen lists.
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    auto* daily = dynamic_cast<UIDaily*>(testsupport::Control()->uiDaily);
    ASSERT_NE(daily, nullptr);
    std::vector<std::string> march;
    for (int d = 0; d < 10; ++d) march.push_back(daily->PictureOfDay(28 + d)->pic_id);
    std::string picture;
    int day = 0;
    size_t shortest = 0;
    for (int d = 1; d <= 28; ++d) {
        const std::string name = daily->PictureOfDay(d - 1)->pic_id;
        if (std::find(march.begin(), march.end(), name) != march.end()) continue;
        if (PictureOpener::RouteOf(name) != PictureOpener::Route::daily) continue;
        const size_t length = engine::Assets::ReadText("Level/json/" + name).size();
        if (picture.empty() || length < shortest) {
            picture = name;
            day = d;
            shortest = length;
        }
    }
    ASSERT_FALSE(picture.empty()) << "February has a picture only the feed lists";
    EXPECT_FALSE(DataDailyChallenge::Instance()->GetStateIsPlay(2025, 2, day));

    // What --autoplay starts once the library is up (the level picture above goes the whole way
    // from the command line).
    bool failed = false;
    PictureOpener::Start(picture, PictureOpener::Route::daily, [&](const std::string&) { failed = true; });
    ASSERT_TRUE(RunUntil([&] { return GameOpen(); }, 60 * 120)) << "the game never opened";
    ASSERT_NE(testsupport::Control()->mCurrentDataLevel, nullptr);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, picture);
    EXPECT_EQ(testsupport::Control()->mGameType, Define::GameType::daily);
    auto* thumb = dynamic_cast<UIDailyImageItem*>(testsupport::Control()->DailyloadingPicturePaintImageItem.Get());
    ASSERT_NE(thumb, nullptr) << "opened from the day's thumbnail";
    const DailyDate date{2025, 2, day};
    EXPECT_EQ(thumb->dailyDate(), date);
    EXPECT_EQ(DataDailyChallenge::Instance()->selectedDate(), date);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(DataDailyChallenge::Instance()->GetStateIsPlay(2025, 2, day));
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel(picture));
    EXPECT_EQ(DataDailyChallenge::Instance()->GetWinTimesByOneMonth(2025, 2), 1) << "the day is won";
}

}  // namespace
