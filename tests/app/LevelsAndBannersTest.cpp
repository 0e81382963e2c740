// The level menu and the banners, the whole app driven by pointer input: from the library's
// Levels tab to the first group's map, the first picture played to the end and back on the map,
// where the next picture flips into view; and from a banner to its topic library, a picture and
// back.
#include <cstdlib>

#include "daily/UIBannerItem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "puzzle/UITipSaved.h"
#include "daily/UITopicLibrary.h"
#include "screens/UILevel.h"
#include "screens/UILevelImageItem.h"
#include "screens/UIMenu.h"
#include "screens/UIGuide.h"
#include "screens/UIMenuItem.h"
#include "screens/Popups.h"
#include "app/AppFixture.h"
#include "support/SceneControl.h"

namespace {

// Drives the whole app through taps and frame counts, and reads the results from the screen
// objects that testsupport::Control() holds. Most tests start at StartAtTheLibrary(), poll with
// RunUntil until a screen has changed, and let a few frames pass before they aim the next tap.
// Object positions are read at the moment of each tap.
class LevelsAndBannersTest : public e2etest::AppTest {
protected:
    // With POLY_QA_SHOTS set to a folder, a step is photographed there.
    void Shot(const std::string& name) {
        // getenv gives null when the variable is unset, so the pointer is tested before a string
        // is built from it; an empty value also means no picture is written.
        const char* folder = std::getenv("POLY_QA_SHOTS");
        if (folder && *folder) engine::SaveScreenshot(std::string(folder) + "/" + name);
    }
    // A gtest ASSERT needs a function that returns void, so a library that never shows is only
    // recorded here and the function goes on. The result is null when the screen is not a
    // UILibrary, which is why callers assert on it.
    UILibrary* StartAtTheLibrary() {
        polypuzzle::StartGame(polypuzzle::CommandLine{});
        // Each pointer is tested before it is followed, so the condition can be polled from the
        // very first frame.
        EXPECT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600))
            << "the library never showed";
        Frames(20);
        return dynamic_cast<UILibrary*>(testsupport::Control()->uiLibrary);
    }
};

TEST_F(LevelsAndBannersTest, FromTheLevelsTabThroughTheFirstPictureBackToTheMapWithTheNextRevealed) {
    ASSERT_NE(StartAtTheLibrary(), nullptr);
    auto* menu = dynamic_cast<UIMenu*>(testsupport::Control()->uiMenu);
    auto* map = dynamic_cast<UILevel*>(testsupport::Control()->uiLevel);
    ASSERT_TRUE(menu && map);

    engine::GameObject* tab = LiveButton("Levels");
    ASSERT_NE(tab, nullptr);
    Tap(CentreOf(tab));
    ASSERT_TRUE(RunUntil([&] { return menu->IsShow(); }, 120)) << "the Levels tab did not open the menu";
    Frames(5);
    // Guards the index 0 below; a failed ASSERT ends the test before the access.
    ASSERT_FALSE(menu->mMenuItems.empty());
    Tap(CentreOf(menu->mMenuItems[0]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return map->IsShow(); }, 120)) << "the first group's card did not open its map";
    Frames(10);
    ASSERT_GE(map->paintImageItemList.size(), 2u);
    UILevelImageItem* first = map->paintImageItemList[0];
    UILevelImageItem* second = map->paintImageItemList[1];
    EXPECT_FALSE(first->numberOnly());
    EXPECT_TRUE(second->numberOnly());
    const std::string picture = first->mDataLevelName();

    Tap(CentreOf(first->gameObject()));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600))
        << "the game screen never showed";
    ASSERT_TRUE(RunUntil([&] { return !map->IsShow(); }, 120)) << "the map stayed over the game";
    ASSERT_TRUE(PlayToTheEnd()) << "the picture was not finished";
    // Asked while the game is still open: the finish has to be on record before the player leaves.
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel(picture));
    LeaveGame(true);

    // Remembers a flight seen in any polled frame. uiLoadingPicture may be null again by the time
    // the wait ends, so a single look afterwards could miss it.
    bool flew = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Updated before the return, so the frame that ends the wait is counted too.
            flew = flew || testsupport::Control()->uiLoadingPicture != nullptr;
            // A visible map is not enough: the level must also be let go, or the game has not been
            // left completely.
            return map->IsShow() && !testsupport::Control()->mCurrentDataLevel;
        },
        60 * 20))
        << "leaving the game did not come back to the map";
    EXPECT_TRUE(flew) << "the picture flies back into its thumbnail";
    // The reveal has its own wait because it may come some frames after the map is back.
    ASSERT_TRUE(RunUntil([&] { return !second->numberOnly(); }, 120)) << "the next picture was not revealed";
    EXPECT_TRUE(first->mDone->activeSelf());
    // OneGameTest expects the same width of the library's card after a finished game.
    EXPECT_EQ(first->mLevelPaintedTexture->width(), 512);
    EXPECT_TRUE(map->paintImageItemList[2]->numberOnly());
}

// A new player taps what is still locked: the second group's card, then a level of the first
// group's map not reached yet; each time a notice says what to finish first.
TEST_F(LevelsAndBannersTest, ALockedGroupAndALockedLevelSayWhatOpensThem) {
    ASSERT_NE(StartAtTheLibrary(), nullptr);
    auto* menu = dynamic_cast<UIMenu*>(testsupport::Control()->uiMenu);
    auto* map = dynamic_cast<UILevel*>(testsupport::Control()->uiLevel);
    ASSERT_TRUE(menu && map);
    // Gives an empty string while the notice, its text or its place on the screen is missing, so
    // it can be polled before any notice exists. The popup is looked up anew on each call.
    auto tipText = [] {
        const auto& tip = testsupport::Control()->popups.uiTipLocked;
        return tip && tip->mSuccessText && tip->mSuccessText->gameObject()->activeInHierarchy()
                   ? tip->mSuccessText->text()
                   : std::string();
    };
    Tap(CentreOf(LiveButton("Levels")));
    ASSERT_TRUE(RunUntil([&] { return menu->IsShow(); }, 120));
    Frames(5);
    ASSERT_GE(menu->mMenuItems.size(), 2u);
    EXPECT_TRUE(menu->mMenuItems[1]->menuLock->activeInHierarchy());
    Tap(CentreOf(menu->mMenuItems[1]->gameObject()));
    // Waits for any text at all, so that a wrong message fails in the comparison below, with both
    // strings printed, and not as a timeout.
    ASSERT_TRUE(RunUntil([&] { return !tipText().empty(); }, 60)) << "the locked card said nothing";
    // Built from the first card's own title: a group titled Birds would give "Finish Birds to
    // unlock".
    EXPECT_EQ(tipText(), "Finish " + menu->mMenuItems[0]->mMenuItemTitle + " to unlock");
    // These frames also give a map opened by mistake time to appear before it is checked to be
    // hidden.
    Frames(20);
    Shot("locked-group.png");
    EXPECT_FALSE(map->IsShow());

    Tap(CentreOf(menu->mMenuItems[0]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return map->IsShow(); }, 120));
    Frames(10);
    ASSERT_GE(map->paintImageItemList.size(), 3u);
    UILevelImageItem* third = map->paintImageItemList[2];
    EXPECT_TRUE(third->mLock->activeInHierarchy());
    EXPECT_FALSE(map->paintImageItemList[0]->mLock->activeInHierarchy());
    Tap(CentreOf(third->gameObject()));
    // Waits for the exact text, since the group's notice may still be up and any non-empty text
    // would pass at once. Index 2 is the third level, so the notice names Level 2, the one before
    // it.
    ASSERT_TRUE(RunUntil([&] { return tipText() == "Finish Level 2 to unlock"; }, 60)) << tipText();
    Frames(20);
    Shot("locked-level.png");
    // No current level after those frames means the tap started no game.
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel, nullptr);
}

TEST_F(LevelsAndBannersTest, FromABannerToItsTopicLibraryAPictureAndBack) {
    UILibrary* library = StartAtTheLibrary();
    ASSERT_NE(library, nullptr);
    auto* topic = dynamic_cast<UITopicLibrary*>(testsupport::Control()->uiTopicLibrary);
    ASSERT_NE(topic, nullptr);
    ASSERT_FALSE(library->mBannerItems.empty()) << "the shipped banners";
    auto* banner = dynamic_cast<UIBannerItem*>(library->mBannerItems[0]);
    ASSERT_NE(banner, nullptr);
    // A precondition for the tap: a first banner routed elsewhere fails here with its target, not
    // later as a timeout.
    ASSERT_EQ(UIBannerItem::RouteOf(banner->mBannerType, banner->mBannerTitle).target, UIBannerItem::Target::topic);

    Tap(CentreOf(banner->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return topic->IsShow(); }, 120)) << "the banner did not open its topic library";
    Frames(10);
    ASSERT_FALSE(topic->imageMap.empty());
    // Taken by its position in the grid; imageMap is keyed by picture name.
    UIPaintImageItem* thumb = topic->mParent->GetChild(0)->gameObject()->GetComponent<UIPaintImageItem>();
    ASSERT_TRUE(RunUntil([&] { return thumb->mImage->gameObject()->activeSelf(); }, 120));
    const std::string picture = thumb->mDataLevelName();

    Tap(CentreOf(thumb->gameObject()));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600))
        << "the game screen never showed";
    ASSERT_NE(testsupport::Control()->mCurrentDataLevel, nullptr);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, picture);
    ASSERT_TRUE(RunUntil([&] { return !topic->IsShow(); }, 120));
    // The first game of a new player opens the guide: the player closes it.
    Frames(60);
    CloseTheGuide();
    // The argument is false for a picture left unfinished, and true in the test that plays it to
    // the end.
    LeaveGame(false);
    bool flew = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            flew = flew || testsupport::Control()->uiLoadingPicture != nullptr;
            return topic->IsShow() && !testsupport::Control()->mCurrentDataLevel;
        },
        60 * 20))
        << "leaving the game did not come back to the topic library";
    EXPECT_TRUE(flew) << "the picture flies back into its thumbnail";
    EXPECT_TRUE(thumb->gameObject()->activeSelf());

    // Back to the library with the back arrow of the topic library.
    engine::GameObject* back = nullptr;
    // Filters by name, visibility and parent screen, since other screens may have a button named
    // Back too. Without a match the pointer stays null and the assertion below stops the test.
    for (auto* b : engine::World::Get().FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name() == "Back" && b->gameObject()->activeInHierarchy() &&
            b->gameObject()->GetComponentInParent<UITopicLibrary>())
            back = b->gameObject();
    ASSERT_NE(back, nullptr);
    Tap(CentreOf(back));
    ASSERT_TRUE(RunUntil([&] { return library->IsShow(); }, 120)) << "the topic library did not go back";
    // The map had entries when the topic opened, so going back is what emptied it.
    EXPECT_TRUE(topic->imageMap.empty());
}

TEST_F(LevelsAndBannersTest, TheScreenOptionOpensTheLevelMenuOnceTheLibraryIsUp) {
    const char* argv[] = {"polypuzzle", "--screen", "levels"};
    // The count of 3 includes the program name. The cast is there only because the parser takes
    // char**.
    polypuzzle::StartGame(polypuzzle::ParseCommandLine(3, const_cast<char**>(argv)));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiMenu && testsupport::Control()->uiMenu->IsShow(); }, 900))
        << "the level menu did not open";
    EXPECT_FALSE(testsupport::Control()->uiLibrary->IsShow());
    const char* wrong[] = {"polypuzzle", "--screen", "nowhere"};
    // An unknown screen name is refused while parsing, before any game is started with it.
    EXPECT_THROW(polypuzzle::ParseCommandLine(3, const_cast<char**>(wrong)), std::invalid_argument);
}

}  // namespace
