// The library's banners and the topic library: where each kind of banner row leads, banners whose
// picture cannot be shown, and the topic library's pictures, mode and back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "daily/TopicScreens.h"
#include "daily/UIBannerItem.h"
#include "daily/UITopicLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "screens/PictureRow.h"
#include "screens/UILevel.h"
#include "screens/UIMenuItem.h"
#include "screens/UIScrollRectController.h"
#include "screens/levels/LevelsFixture.h"

namespace {

// Drives the library's banner strip, the topic library and the level map together. Each test puts
// its feed rows into the catalogue first and then builds, lets frames run, and reads the outcome
// from the strip's pages, the opened screen and the logged events. The topic library and the
// banner factory are made in the hook that runs ahead of the library, and the helpers below reach
// into the built library. Two tests go without the feed: one asks only for routes, the other makes
// its rows by hand to compare a banner with a menu card.
class BannerTest : public levelstest::LevelsFixture {
protected:
    // A banner row: id, type, picture, title, description, button, button picture, targets, date.
    static CsvRow Banner(const std::string& id, const std::string& type, const std::string& pic, const std::string& title,
                         const std::string& targets = "a|b") {
        // The empty fifth field is the description, so a banner made here has only a title to
        // show.
        return {id, type, pic, title, "", "Play", "round_button", targets, "20200101"};
    }
    // Promoted pictures (the topic library's catalogue) for the first `n` shipped pictures.
    void Promo(int n) {
        // The second field counts down, so `n` = 3 gives names[0] 100, names[1] 99 and names[2]
        // 98. Tests that ask for another order can thus tell the order of the request from that of
        // the catalogue.
        std::vector<CsvRow> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({names[i], std::to_string(100 - i), "0", "promo", "", "1", "20200101", "1", "0"});
        DataManager::Instance()->InsertPromoDatas(rows);
    }
    // `control` has to exist by now, as both lines dereference it. The factory keeps working on
    // the controller's own `screens`, passed by address.
    void BuildBeforeLibrary() override {
        topic = polypuzzle::BuildTopicLibrary(root, *control);
        bannerFactory = polypuzzle::BannerMaker(&control->screens);
    }
    // Goes through library() on every call, so it is of use only once BuildAll() has run.
    UIScrollRectController* strip() const { return library()->mBannerScrollController; }
    // An index past the end throws, and an item of another class comes back as null.
    UIBannerItem* BannerAt(size_t i) const { return dynamic_cast<UIBannerItem*>(library()->mBannerItems.at(i)); }
    UITopicLibrary* topic = nullptr;
};

// Routes come from a static function of type and title alone, so no screen is built here.
TEST_F(BannerTest, TheRowTypeSaysWhereABannerLeadsAndTheTitleOnlyWithoutOne) {
    using T = UIBannerItem::Target;
    struct Case {
        const char* type;
        const char* title;
        T target;
        // True for the type "topic_nonumber" and for an untyped row titled "Classic Puzzles". The
        // same title with the type "topic" leaves it false.
        bool noNumber;
    };
    // Pairs share a title and differ in type to show which of the two decides: "Classic Puzzles"
    // goes to the topic library or to the map according to its type. The last row has a type that
    // is not known; it leads nowhere and does not fall back to the title, though "Flowers" without
    // a type is a topic.
    for (const Case& c : {Case{"level", "Spring", T::levelMap, false},
                          Case{"topic", "Flowers", T::topic, false},
                          Case{"topic_nonumber", "Shapes", T::topic, true},
                          // the type wins over words in the title
                          Case{"topic", "Christmas Holiday", T::topic, false},
                          Case{"topic", "Classic Puzzles", T::topic, false},
                          Case{"level", "Classic Puzzles", T::levelMap, false},
                          // rows without a type: the title decides
                          Case{"", "A Christmas Holiday", T::levelMap, false},
                          Case{"", "Classic Puzzles", T::topic, true},
                          Case{"", "Flowers", T::topic, false},
                          Case{"promo", "Flowers", T::none, false}}) {
        const UIBannerItem::Route r = UIBannerItem::RouteOf(c.type, c.title);
        EXPECT_EQ(r.target, c.target) << c.type << " / " << c.title;
        EXPECT_EQ(r.noNumber, c.noNumber) << c.type << " / " << c.title;
    }
}

// Rows 2 to 4 fail, each for its own reason, between two good ones. The strip therefore has to
// close the gap: row 5 moves up to the second page and does not stay on the fifth.
TEST_F(BannerTest, ABannerWhosePictureCannotBeShownDropsItsPage) {
    // A picture of the data folder that does not decode, a name that leaves its folder, a missing
    // picture, and two good ones.
    std::ofstream(dir.path() / "broken_banner.png") << "not a png";
    // A good picture that a name with folders in it would reach.
    std::filesystem::copy_file(std::filesystem::path(POLY_ASSET_DIR_SOURCE) / "Textures" / "banner_classic.png",
                               dir.path() / "elsewhere.png");
    // For a data folder named "x1" this is "../x1/elsewhere", which climbs out and straight back
    // to the copied picture. The file is there and decodes, so only the form of the name can be
    // the reason for dropping the row.
    const std::string climbing = "../" + dir.path().filename().string() + "/elsewhere";
    DataManager::Instance()->InsertBannerDatas({Banner("1", "topic", "banner_flowers", "Flowers"),
                                                Banner("2", "topic", "broken_banner", "Broken"),
                                                Banner("3", "topic", climbing, "Outside"),
                                                Banner("4", "topic", "no_such_banner", "Missing"),
                                                Banner("5", "level", "banner_christmas", "Holiday")});
    BuildAll();
    Frames(5);
    EXPECT_EQ(strip()->pageNum, 2);
    // Must hold before the items are read by index below.
    ASSERT_EQ(library()->mBannerItems.size(), 2u);
    EXPECT_EQ(BannerAt(0)->mBannerTitle, "Flowers");
    EXPECT_EQ(BannerAt(1)->mBannerTitle, "Holiday");
    for (size_t i = 0; i < 2; ++i) EXPECT_NE(BannerAt(i)->mBg->texture(), nullptr);
    // The pages in use are the good ones, the first two of the strip.
    EXPECT_EQ(library()->mBannerItems[0]->transform()->parent(), strip()->pages[0]);
    EXPECT_EQ(library()->mBannerItems[1]->transform()->parent(), strip()->pages[1]);
    // The strip has more dots than pages in use, and the dot after the last page is read below to
    // see that it is switched off.
    ASSERT_GE(strip()->toggles.size(), 3u);
    EXPECT_TRUE(strip()->toggles[1]->activeSelf());
    EXPECT_FALSE(strip()->toggles[2]->activeSelf());
}

// Nothing is touched in this test, so a change of page can only come from the strip's own timer.
TEST_F(BannerTest, TheBannersPageByThemselvesWhileTheLibraryIsUp) {
    DataManager::Instance()->InsertBannerDatas({Banner("1", "topic", "banner_flowers", "Flowers"),
                                                Banner("2", "level", "banner_christmas", "Holiday")});
    BuildAll();
    ASSERT_TRUE(strip()->autoScroll);
    EXPECT_EQ(strip()->currentPageIndex, 0);
    // Counts 60 frames to a second and adds 20 for the turn itself: an autoScrollTime of 3 would
    // run 200 frames. A much larger margin could reach the next turn and leave the strip on
    // another page.
    Frames(static_cast<int>(strip()->autoScrollTime * 60) + 20);
    EXPECT_EQ(strip()->currentPageIndex, 1);
    // The first child of a toggle is the mark that is active on the current page's dot.
    EXPECT_TRUE(strip()->toggles[1]->transform()->GetChild(0)->gameObject()->activeSelf()) << "the dot follows";
}

TEST_F(BannerTest, ALevelBannerOpensTheMapOfItsPicturesAndOffersNoGroup) {
    Groups({"One", "Two"});
    // The banner names two pictures that also belong to the second group. That overlap lets the
    // test see whether the map mistakes the banner's set for the group.
    DataManager::Instance()->InsertBannerDatas(
        {Banner("1", "level", "banner_christmas", "Christmas Holiday", Pic(1, 0) + "|" + Pic(1, 1))});
    BuildAll();
    Frames(3);
    ASSERT_EQ(library()->mBannerItems.size(), 1u);
    // The tap goes in at the item's place on the screen, so the banner also has to be laid out and
    // reachable there, not just have a working handler.
    Click(CenterOf(library()->mBannerItems[0]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return levels.level->IsShow(); }, 120));
    Frames(3);
    EXPECT_EQ(levels.level->mTitle->text(), "Christmas Holiday");
    // -1 stands for a map that belongs to no group.
    EXPECT_EQ(levels.level->levelIndex, -1);
    EXPECT_EQ(levels.level->paintImageItemList.size(), 2u);
    EXPECT_TRUE(HasEvent("banner_click", "banner_christmas"));
    EXPECT_TRUE(HasEvent("menu_item_click", "Christmas Holiday"));
    // Finishes the two pictures the banner shows. UpdateItemState() then looks at a fully finished
    // map, the state in which a group's map could offer the next group.
    FinishGroup(1, 2);
    levels.level->UpdateItemState();
    EXPECT_TRUE(control->uiTipUnLockMenu == nullptr) << "a banner's set is no level group";
    // A picture opened from the banner's map is a level game, like one of a group's map.
    levels.level->paintImageItemList[0]->OnClick();
    // The next line reads through this pointer, so a null has to end the test here.
    ASSERT_NE(control->mCurrentDataLevel, nullptr);
    EXPECT_EQ(control->mCurrentDataLevel->fileName, Pic(1, 0));
    EXPECT_EQ(control->mGameType, Define::GameType::level);
}

TEST_F(BannerTest, TheTopicLibraryListsThePromotedPicturesInTheOrderOfTheNames) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);  // the back key is the phone's
    Promo(3);
    // Three promoted pictures, three names, two matches. names[1] is promoted but not asked for,
    // the middle name is asked for but not promoted, and neither may appear. names[2] comes before
    // names[0], against the order of the catalogue.
    const std::string targets = names[2] + "|not_promoted|" + names[0];
    DataManager::Instance()->InsertBannerDatas({Banner("1", "topic_nonumber", "banner_classic", "Shapes", targets)});
    BuildAll();
    Frames(3);
    Click(CenterOf(library()->mBannerItems[0]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return topic->IsShow(); }, 120));
    Frames(3);
    EXPECT_EQ(topic->mTitle->text(), "Shapes");
    EXPECT_TRUE(topic->isNoNumber);
    EXPECT_TRUE(HasEvent("library_banner_click", "Shapes"));
    // Opening the topic library leaves the game type at normal, unlike a picture started from a
    // banner's map, which sets it to level.
    EXPECT_EQ(control->mGameType, Define::GameType::normal);
    engine::Transform* grid = topic->mParent;
    ASSERT_EQ(grid->childCount(), 2);
    EXPECT_EQ(grid->GetChild(0)->gameObject()->GetComponent<UIPaintImageItem>()->mDataLevelName(), names[2]);
    EXPECT_EQ(grid->GetChild(1)->gameObject()->GetComponent<UIPaintImageItem>()->mDataLevelName(), names[0]);

    // With a pop-up open over it, the back key belongs to the pop-up.
    control->ShowVideoUnavailable();
    Frames(2);
    // Called directly while the pop-up is up; the five frames after it would give a wrongly
    // started close time to show.
    topic->DoClose();
    Frames(5);
    EXPECT_TRUE(topic->IsShow());
    // The pop-up has to be gone before the back key is pressed, or the key would again be kept
    // from the topic library.
    control->uiVideoUnavailable->Close(false);
    Frames(5);

    PressBack();
    ASSERT_TRUE(RunUntil([&] { return library()->IsShow(); }, 120)) << "the library did not come back";
    EXPECT_FALSE(topic->IsShow());
    // Closing also drops the picture items, so the next banner starts from an empty grid.
    EXPECT_TRUE(topic->imageMap.empty());
    EXPECT_EQ(control->mGameMode, Define::GameMode::normal);
}

}  // namespace

namespace {

// Adds nothing to the fixture; GoogleTest names a suite after its fixture class, so this gives the
// test below a suite of its own.
class ThumbnailNameTest : public BannerTest {};

TEST_F(ThumbnailNameTest, APictureNameWithFoldersFindsNoThumbnail) {
    // A grey thumbnail that the name would reach through "..".
    std::filesystem::create_directories(dir.path() / "gray");
    // A real thumbnail under a new name, so that the picture could be shown if the path were
    // followed.
    std::filesystem::copy_file(std::filesystem::path(POLY_ASSET_DIR_SOURCE) / "Textures" / "gray" / (names[0] + ".png"),
                               dir.path() / "gray" / "reached.png");
    // Seen from the "gray" folder this goes up and back in again, to the file copied above.
    const std::string climbing = "../gray/reached";
    // Both names are promoted, so the catalogue filters out neither. names[1] is the ordinary
    // picture that shows thumbnails do load here.
    DataManager::Instance()->InsertPromoDatas(
        {{climbing, "2", "0", "promo", "", "1", "20200101", "1", "0"}, {names[1], "1", "0", "promo", "", "1", "20200101", "1", "0"}});
    BuildAll();
    // Filled without a banner: the names are set first, then the screen is shown.
    topic->SetItems(climbing + "|" + names[1]);
    topic->Show(false);
    Frames(10);
    // Both pictures get an item; the one without a thumbnail is kept and merely hidden. The size
    // is checked first because both names are looked up next.
    ASSERT_EQ(topic->imageMap.size(), 2u);
    EXPECT_FALSE(topic->imageMap[climbing]->gameObject()->activeSelf()) << "hidden, as a picture without thumbnail";
    EXPECT_TRUE(topic->imageMap[names[1]]->gameObject()->activeSelf());
}

// The banner and the level menu's card are one kind of row: each shows its texts (an empty one
// hidden), its picture and its button's background, and a tap fills and opens the level map.
TEST_F(BannerTest, TheBannerAndTheMenuCardShowTheirRowAndOpenTheLevelMap) {
    Groups({"One", "Two"});
    BuildAll();
    Frames(2);
    struct Case {
        const char* kind;
        // Hands back the shared base class, so one set of checks runs over both kinds. The empty
        // title and the empty description come in through the arguments.
        std::function<PictureRow*(const std::string& title, const std::string& desc)> make;
        int levelIndex;  // what the map is told: the group's place, none for a banner's set
    };
    auto* rows = engine::GameObject::Create<engine::RectTransform>("Rows", root)->transform();
    std::string clickedBy;
    // Gives each kind a handler that notes its name only when it receives a dialog. A row that
    // calls its handler with null leaves `clickedBy` empty and fails the check.
    auto click = [&clickedBy](const char* kind) {
        return [&clickedBy, kind](UIDialog* target) {
            if (target) clickedBy = kind;
        };
    };
    // The banner finds the level map through `screens`, the card through its `levelMap` function.
    // Both are set after Create(), so they have to be in place before OnClick(). A failed Create()
    // passes on as null for the assertion in the loop to report.
    const std::vector<Case> cases = {
        {"banner",
         [&](const std::string& title, const std::string& desc) -> PictureRow* {
             UIBannerItem* banner = UIBannerItem::Create(rows, "level", "group_spring", title, desc, "Go", "pill",
                                                         TargetPics(1), click("banner"));
             if (banner) banner->screens = &control->screens;
             return banner;
         },
         -1},
        {"card",
         [&](const std::string& title, const std::string& desc) -> PictureRow* {
             UIMenuItem* card = UIMenuItem::Create(rows, "level", "group_spring", title, desc, "Go", "pill",
                                                   TargetPics(1), click("card"));
             if (!card) return nullptr;
             // Place 1 is the second group, the one whose pictures the card was given.
             card->mLevelIndex = 1;
             card->canClick = true;
             card->levelMap = [this] { return levels.level; };
             return card;
         },
         1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PictureRow* row = c.make("Two", "");
        ASSERT_NE(row, nullptr);
        Frames(3);
        EXPECT_TRUE(row->mBgTitle->gameObject()->activeSelf());
        EXPECT_EQ(row->mBgTitle->text(), "Two");
        EXPECT_FALSE(row->mBgDesc->gameObject()->activeSelf()) << "an empty description hides";
        EXPECT_EQ(row->mButtonText->text(), "Go");
        EXPECT_NE(row->mBg->texture(), nullptr);
        ASSERT_NE(row->mButtonBg->sprite(), nullptr);
        // Matches just a part of the name, so the sprite's name may hold more than the picture's.
        EXPECT_NE(row->mButtonBg->sprite()->name.find("pill"), std::string::npos);
        PictureRow* untitled = c.make("", "A description");
        ASSERT_NE(untitled, nullptr);
        EXPECT_FALSE(untitled->mBgTitle->gameObject()->activeSelf());
        EXPECT_TRUE(untitled->mBgDesc->gameObject()->activeSelf());

        // The handler's note, the callback and the event log are emptied so that the checks below
        // can only be met by this click. Without it the card would pass on what the banner left
        // behind, since both are titled "Two".
        clickedBy.clear();
        levels.level->beforeShowCallback = {};
        events->events.clear();
        row->OnClick();
        EXPECT_EQ(clickedBy, c.kind) << "the row's handler is given the level map";
        ASSERT_TRUE(levels.level->beforeShowCallback);
        // Runs the fill step by hand, so the map's content can be checked without waiting for the
        // dialog to open.
        levels.level->beforeShowCallback();
        EXPECT_EQ(levels.level->mTitle->text(), "Two");
        EXPECT_EQ(levels.level->levelIndex, c.levelIndex);
        EXPECT_EQ(levels.level->paintImageItemList.size(), static_cast<size_t>(groupSize));
        EXPECT_TRUE(HasEvent("menu_item_click", std::string("Two")));
    }
}

}  // namespace
