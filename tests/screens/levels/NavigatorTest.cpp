// The navigator: the tabs jump between the list screens and say how the pictures opened there are
// reached; a picture opens from its thumbnail one at a time, and the thumbnail it flies from is
// let go of when it goes away.
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/PlaySession.h"
#include "engine/ui/Text.h"
#include "screens/Navigator.h"
#include "screens/levels/LevelsFixture.h"

namespace {

using levelstest::LevelsFixture;

class NavigatorTest : public LevelsFixture {
protected:
    Navigator& navigator() { return control->navigator; }
};

TEST_F(NavigatorTest, ATabJumpsToItsScreenAndTheGameTypeFollowsIt) {
    Groups({"One"});
    BuildAll();
    struct Case {
        ScreenTab tab;
        UIDialog* shown;
        Define::GameType type;
        bool menuClick;
    };
    const std::vector<Case> cases = {
        {ScreenTab::levels, levels.menu, Define::GameType::level, true},
        {ScreenTab::myWorks, myWorks(), Define::GameType::normal, false},
        {ScreenTab::levels, levels.menu, Define::GameType::level, true},
        {ScreenTab::library, library(), Define::GameType::normal, false},
    };
    for (const Case& c : cases) {
        events->events.clear();
        UIDialog* from = UIDialog::CurrentTopDialog();
        ASSERT_NE(from, nullptr);
        navigator().ShowTab(c.tab, from);
        ASSERT_TRUE(RunUntil([&] { return c.shown->IsShow() && !from->IsShow(); }, 120))
            << from->gameObject()->name() << " -> " << c.shown->gameObject()->name();
        EXPECT_EQ(control->mGameType, c.type) << c.shown->gameObject()->name();
        EXPECT_EQ(HasEvent("menu_click"), c.menuClick) << c.shown->gameObject()->name();
    }
    // A scene without a daily screen stays where it is.
    navigator().ShowTab(ScreenTab::daily, library());
    Frames(30);
    EXPECT_TRUE(library()->IsShow());
}

TEST_F(NavigatorTest, APictureOpensFromItsThumbnailOneAtATimeAndTheFlightForgetsAThumbnailThatWent) {
    Groups({"One"});
    BuildAll();
    OpenMap(0);
    UILevelImageItem* first = levels.level->paintImageItemList[0];
    ASSERT_TRUE(navigator().Open(first->Request(Define::GameType::level), first, levels.level));
    ASSERT_NE(control->mCurrentDataLevel, nullptr);
    EXPECT_EQ(control->mCurrentDataLevel->fileName, Pic(0, 0));
    EXPECT_EQ(navigator().OpeningThumbnail(), first);
    // A second picture waits until the first is left.
    UILevelImageItem* second = levels.level->paintImageItemList[1];
    EXPECT_FALSE(navigator().Open(second->Request(Define::GameType::level), second, levels.level));
    EXPECT_EQ(control->mCurrentDataLevel->fileName, Pic(0, 0));
    EXPECT_EQ(navigator().OpeningThumbnail(), first);

    // The map takes its thumbnails away when it closes: the flight back has nothing to land in.
    control->session.ExitGame();
    levels.level->RemoveItems();
    Frames(2);
    EXPECT_EQ(navigator().OpeningThumbnail(), nullptr);
    EXPECT_TRUE(control->levelloadingPicturePaintImageItem == nullptr);
}

TEST_F(NavigatorTest, APictureThatCannotOpenShowsItsNoticeAndStartsNoGame) {
    Catalogue(2);
    Build();
    Frames(3);
    UIPaintImageItem* thumb = Thumb(library()->mScroll, 0);
    PlayRequest request = thumb->Request(Define::GameType::normal);
    request.picture = "no-such-picture";
    EXPECT_FALSE(navigator().Open(request, thumb, library()));
    EXPECT_EQ(control->mCurrentDataLevel, nullptr);
    EXPECT_TRUE(control->uiTipBroken != nullptr);
    EXPECT_EQ(navigator().OpeningThumbnail(), nullptr);
    EXPECT_TRUE(library()->IsShow());
}

TEST_F(NavigatorTest, TheControllersOfferOfTheNextGroupMovesTheMapOnWhenTaken) {
    Groups({"One", "Two"});
    BuildAll();
    OpenMap(0);
    control->ShowTipUnLockMenu(1);
    ASSERT_TRUE(control->uiTipUnLockMenu != nullptr);
    control->uiTipUnLockMenu->PlayNow();
    Frames(5);
    EXPECT_EQ(levels.level->levelIndex, 1);
    EXPECT_EQ(levels.level->mTitle->text(), "Two");
}

}  // namespace
