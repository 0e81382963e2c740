// The level menu and the level map over a small catalogue: which groups open, what each thumbnail
// of a map shows, the flip that reveals the next picture, the offer of the next group and the way
// back.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/io/Prefs.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "screens/levels/LevelsFixture.h"

namespace {

using levelstest::LevelsFixture;

class LevelMapTest : public LevelsFixture {};

std::string SpriteName(const engine::SpriteImage* image) {
    return image && image->sprite() ? image->sprite()->name : std::string();
}

TEST_F(LevelMapTest, TheLevelNumberShowsBothDigitsOfItsOwn) {
    Groups({"One"});
    BuildAll();
    UILevelImageItem* item = UILevelImageItem::Create(root, Pic(0, 0), Define::LevelType::normal, 0, true, {});
    struct Case {
        int index;
        bool tens;
        const char* tensSprite;
        const char* onesSprite;
    };
    for (const Case& c : {Case{1, false, "", "bg_number_1"}, Case{9, false, "", "bg_number_9"},
                          Case{10, true, "bg_number_1", "bg_number_0"}, Case{19, true, "bg_number_1", "bg_number_9"},
                          Case{20, true, "bg_number_2", "bg_number_0"}, Case{99, true, "bg_number_9", "bg_number_9"}}) {
        item->SetLevelNumIsShow(true, false);
        item->UpdateNumberImage(c.index);
        EXPECT_EQ(item->levelNum01->gameObject()->activeSelf(), c.tens) << c.index;
        if (c.tens) {
            EXPECT_EQ(SpriteName(item->levelNum01), c.tensSprite) << c.index;
        }
        EXPECT_TRUE(item->levelNum02->gameObject()->activeSelf()) << c.index;
        EXPECT_EQ(SpriteName(item->levelNum02), c.onesSprite) << c.index;
    }
}

TEST_F(LevelMapTest, AGroupOpensOnceEveryGroupBeforeItIsComplete) {
    Groups({"One", "Two", "Three"});
    BuildAll();
    struct Case {
        int completeGroups;
        std::vector<bool> open;
    };
    for (const Case& c : {Case{0, {true, false, false}}, Case{1, {true, true, false}}, Case{3, {true, true, true}}}) {
        for (int g = 0; g < c.completeGroups; ++g) FinishGroup(g, groupSize);
        levels.menu->Show(false);
        Frames(2);
        EXPECT_EQ(levels.menu->SetMenuItemLockState(), c.completeGroups);
        for (int g = 0; g < 3; ++g) {
            UIMenuItem* card = levels.menu->mMenuItems[g];
            EXPECT_EQ(card->canClick, c.open[g]) << c.completeGroups << " complete, group " << g;
            EXPECT_EQ(card->menuLock->activeSelf(), !c.open[g]);
            EXPECT_EQ(card->mBG_Gray->gameObject()->activeSelf(), !c.open[g]);
        }
        levels.menu->Close(false);
        Frames(2);
    }
    // The progress and done mark of a complete group.
    EXPECT_EQ(levels.menu->mMenuItems[0]->levelCompletePro->text(), "4/4");
    EXPECT_TRUE(levels.menu->mMenuItems[0]->imgDone->activeSelf());
}

TEST_F(LevelMapTest, ALockedCardStaysShutAndSaysWhatOpensItAndAnOpenOneOpensItsMap) {
    Groups({"One", "Two"});
    BuildAll();
    library()->ShowMenu();
    ASSERT_TRUE(RunUntil([&] { return levels.menu->IsShow(); }, 120));
    Frames(3);
    EXPECT_TRUE(HasEvent("menu_click"));
    EXPECT_EQ(LockedTip(), "");
    Click(CenterOf(levels.menu->mMenuItems[1]->gameObject()));
    Frames(5);
    EXPECT_EQ(LockedTip(), "Finish One to unlock");
    Frames(25);
    EXPECT_FALSE(levels.level->IsShow());
    EXPECT_TRUE(levels.menu->IsShow());
    ASSERT_TRUE(RunUntil([&] { return LockedTip().empty(); }, 300)) << "the notice stays up";

    Click(CenterOf(levels.menu->mMenuItems[0]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return levels.level->IsShow(); }, 120));
    EXPECT_EQ(levels.level->mTitle->text(), "One");
    EXPECT_EQ(levels.level->levelIndex, 0);
    EXPECT_EQ(levels.level->paintImageItemList.size(), 4u);
    EXPECT_EQ(control->mGameType, Define::GameType::level);
    EXPECT_TRUE(HasEvent("menu_item_click", "One"));
    // The game screen calls a map's picture by its place on the map.
    EXPECT_EQ(levels.level->PictureTitle(levels.level->paintImageItemList[2]->mDataLevelName()), "Level 3");
}

// Any complete group counts towards the next card, so the notice names the first group still to
// finish and how many more it takes.
TEST_F(LevelMapTest, ALockedCardNamesTheFirstGroupToFinishAndHowManyMore) {
    Groups({"Spring Garden", "Two", "Three", "Four"});
    struct Case {
        std::vector<int> completeGroups;
        std::vector<std::string> reasons;  // per card; "" for an open one
    };
    const std::string spring = "Finish Spring Garden";
    for (const Case& c : {Case{{}, {"", spring + " to unlock", spring + " and 1 more group to unlock",
                                    spring + " and 2 more groups to unlock"}},
                          Case{{1}, {"", "", spring + " to unlock", spring + " and 1 more group to unlock"}},
                          Case{{0, 1}, {"", "", "", "Finish Three to unlock"}}}) {
        for (int g = 0; g < 4; ++g)
            for (int i = 0; i < groupSize; ++i) DataLevel::Instance()->SetFinishedLevel(Pic(g, i), false);
        for (int g : c.completeGroups) FinishGroup(g, groupSize);
        if (!levels.menu) BuildAll();
        levels.menu->SetMenuItemState();
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(levels.menu->mMenuItems[g]->lockedReason, c.reasons[g])
                << c.completeGroups.size() << " complete, card " << g;
    }
}

TEST_F(LevelMapTest, FinishedPicturesPaintedTheNextGreyTheRestNumbersThatDoNotOpen) {
    groupSize = 12;
    Groups({"Twelve"});
    FinishGroup(0, 3);
    BuildAll();
    OpenMap(0);
    const auto& items = levels.level->paintImageItemList;
    ASSERT_EQ(items.size(), 12u);
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(items[p]->numberOnly(), p > 3) << p;
        EXPECT_EQ(items[p]->mImage->enabled(), p <= 3) << p;
        EXPECT_EQ(items[p]->mDone->activeSelf(), p < 3) << p;
        EXPECT_EQ(items[p]->mLock->activeSelf(), p > 3) << p;
    }
    EXPECT_EQ(SpriteName(items[9]->levelNum01), "bg_number_1");
    EXPECT_EQ(SpriteName(items[9]->levelNum02), "bg_number_0");
    EXPECT_EQ(SpriteName(items[11]->levelNum02), "bg_number_2");

    // A number is not a picture yet: tapping it opens nothing and says what reveals it.
    Click(CenterOf(items[4]->gameObject()));
    Frames(5);
    EXPECT_EQ(control->mCurrentDataLevel, nullptr);
    EXPECT_EQ(LockedTip(), "Finish Level 4 to unlock");
    Click(CenterOf(items[5]->gameObject()));
    Frames(5);
    EXPECT_EQ(LockedTip(), "Finish Level 5 to unlock");
    // The next picture opens.
    Click(CenterOf(items[3]->gameObject()));
    ASSERT_NE(control->mCurrentDataLevel, nullptr);
    EXPECT_EQ(control->mCurrentDataLevel->fileName, Pic(0, 3));
    EXPECT_EQ(control->levelloadingPicturePaintImageItem, items[3]);
}

// Every thumbnail of the map asks whether its picture is in My Works: the map's pictures ask
// one copy of the list, not the store once each.
TEST_F(LevelMapTest, TheMapsPicturesReadTheMyWorksListOnce) {
    groupSize = 12;
    Groups({"Twelve"});
    FinishGroup(0, 3);
    BuildAll();
    const uint64_t before = engine::Prefs::ReadCount(DataLevel::MY_WORK_LEVEL);
    OpenMap(0);
    Frames(10);
    const uint64_t reads = engine::Prefs::ReadCount(DataLevel::MY_WORK_LEVEL) - before;
    EXPECT_LE(reads, 1u) << "the list was read " << reads << " times for 12 pictures";
}

TEST_F(LevelMapTest, AWinFlipsTheNextPictureIntoViewAfterAMoment) {
    Groups({"One"});
    FinishGroup(0, 1);
    BuildAll();
    OpenMap(0);
    const auto items = levels.level->paintImageItemList;
    ASSERT_FALSE(items[2]->levelIsShow);

    // Picture 2 was played from the map and finished; the map shows again.
    levels.level->Close(false);
    Frames(2);
    control->levelloadingPicturePaintImageItem = items[1];
    Finish(Pic(0, 1));
    levels.level->Show(false);
    Frames(2);
    EXPECT_TRUE(items[2]->levelIsShow);
    EXPECT_TRUE(items[2]->numberOnly()) << "not before the flip";
    Frames(20);  // 0.33 s
    EXPECT_TRUE(items[2]->numberOnly());
    Frames(45);  // past 0.55 s and the 0.5 s flip
    EXPECT_FALSE(items[2]->numberOnly());
    EXPECT_TRUE(items[2]->mImage->enabled());
    EXPECT_TRUE(items[3]->numberOnly());
}

TEST_F(LevelMapTest, TheNextGroupIsOfferedOnceByItsPlaceNotItsTitle) {
    // Two groups of one title: the offer after the first is the second, not the last of the name.
    Groups({"Same", "Same", "Other"});
    BuildAll();
    OpenMap(0);
    FinishGroup(0, groupSize);
    control->levelloadingPicturePaintImageItem = nullptr;
    levels.level->UpdateItemState();
    ASSERT_TRUE(control->uiTipUnLockMenu != nullptr) << "no offer";
    EXPECT_EQ(control->uiTipUnLockMenu->levelIndex, 1);
    EXPECT_TRUE(levels.level->isNotShowUnLockMenu);

    // Play now: the map switches to the offered group.
    control->uiTipUnLockMenu->PlayNow();
    Frames(5);
    EXPECT_EQ(levels.level->levelIndex, 1);
    EXPECT_EQ(levels.level->mTitle->text(), "Same");
    ASSERT_EQ(levels.level->paintImageItemList.size(), 4u);
    EXPECT_EQ(levels.level->paintImageItemList[0]->mDataLevelName(), Pic(1, 0));
    EXPECT_FALSE(levels.level->paintImageItemList[0]->numberOnly());

    // Showing the map again makes no second offer for a group.
    FinishGroup(1, groupSize);
    levels.level->UpdateItemState();
    Frames(5);
    ASSERT_TRUE(control->uiTipUnLockMenu != nullptr);
    control->uiTipUnLockMenu->Close(false);
    Frames(5);
    levels.level->UpdateItemState();
    EXPECT_TRUE(control->uiTipUnLockMenu == nullptr);
}

TEST_F(LevelMapTest, NoOfferFromTheLastGroupOrAGroupCompleteBeforeTheMap) {
    Groups({"One", "Two"});
    FinishGroup(0, groupSize);
    BuildAll();
    OpenMap(0);  // complete before it was built
    EXPECT_TRUE(levels.level->isNotShowUnLockMenu);
    EXPECT_TRUE(control->uiTipUnLockMenu == nullptr);

    levels.level->UpdateLevel(1);
    Frames(3);
    FinishGroup(1, groupSize);
    levels.level->UpdateItemState();
    EXPECT_TRUE(control->uiTipUnLockMenu == nullptr) << "the last group has no next one";
}

TEST_F(LevelMapTest, TheBackKeyReturnsToTheMenuAndEmptiesTheMap) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);  // the back key is the phone's
    Groups({"One"});
    BuildAll();
    OpenMap(0);
    control->levelloadingPicturePaintImageItem = levels.level->paintImageItemList[0];
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return levels.menu->IsShow(); }, 120)) << "the menu did not come back";
    EXPECT_FALSE(levels.level->IsShow());
    EXPECT_TRUE(levels.level->paintImageItemList.empty());
    EXPECT_TRUE(levels.level->imageMap.empty());
    EXPECT_EQ(control->levelloadingPicturePaintImageItem, nullptr);
}

}  // namespace
