// The library grid: batches, the thumbnail's texture sources and refresh rule, tags, the video
// unlock and taps in quick succession.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "catalog/DataStatistics.h"
#include "common/TexturePool.h"
#include "engine/core/Application.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "puzzle/PiecesPlaced.h"
#include "screens/library/LibraryFixture.h"

namespace {

class LibraryTest : public librarytest::LibraryFixture {};

TEST_F(LibraryTest, ACatalogueOfFiveMakesFiveThumbnailsAndScrollingNoMore) {
    Catalogue(5);
    Build();
    engine::ScrollRect* grid = library()->mScroll;
    EXPECT_TRUE(log.Contains("mosalo: allpics count=5"));
    EXPECT_EQ(Count(grid), 5);
    EXPECT_EQ(library()->beginIndex, 5);
    ScrollToBottom(grid);
    Frames(5);
    grid->SetVerticalNormalizedPosition(0.05f);
    Frames(5);
    EXPECT_EQ(Count(grid), 5);
    for (int i = 0; i < 5; ++i) {
        UIPaintImageItem* item = Thumb(grid, i);
        EXPECT_EQ(item->mDataLevelName(), names[i]);
        EXPECT_TRUE(item->mImage->gameObject()->activeSelf()) << i;
        EXPECT_FALSE(item->mLoading->activeSelf()) << i;
        ASSERT_NE(item->mLevelPaintedTexture, nullptr);
        EXPECT_EQ(item->mImage->texture(), item->mLevelPaintedTexture);
    }
    EXPECT_TRUE(library()->IsShow());
}

TEST_F(LibraryTest, TwelveFirstThenSixWheneverTheBottomTenthShowsWithAFrameBreakAfterEveryFifth) {
    Catalogue(30);
    Build();
    engine::ScrollRect* grid = library()->mScroll;
    EXPECT_EQ(Count(grid), 12);
    grid->SetVerticalNormalizedPosition(0.5f);
    Frames(3);
    EXPECT_EQ(Count(grid), 12);  // not yet near the bottom

    ScrollToBottom(grid);
    // The scroll view reports the move as the frame ends; here it is reported at once, so the
    // batch can be seen: pictures 13 to 15 come at once, and the fifteenth ends the frame.
    grid->onValueChanged.Invoke(grid->normalizedPosition());
    EXPECT_EQ(Count(grid), 15);
    EXPECT_TRUE(library()->mIsCreating);
    Frames(3);
    EXPECT_EQ(Count(grid), 18);
    EXPECT_FALSE(library()->mIsCreating);
    EXPECT_EQ(library()->beginIndex, 18);
    ASSERT_EQ(library()->imageMap.size(), 18u);
    EXPECT_EQ(library()->imageMap.at(names[17]), Thumb(grid, 17));

    for (int round = 0; round < 6; ++round) {
        grid->SetVerticalNormalizedPosition(0.3f);
        Frames(1);
        ScrollToBottom(grid);
        Frames(4);
    }
    EXPECT_EQ(Count(grid), 30);
    EXPECT_EQ(library()->beginIndex, 30);
}

// A batch that ends with the bottom still in view is followed by the next one, though the view
// did not move again (a scroll event that came while the batch ran is not lost).
TEST_F(LibraryTest, HeldAtTheBottomTheGridFillsToTheEnd) {
    Catalogue(40);
    Build();
    engine::ScrollRect* grid = library()->mScroll;
    for (int f = 0; f < 120 && library()->beginIndex < 40; ++f) {
        grid->SetVerticalNormalizedPosition(0);
        Frames(1);
    }
    EXPECT_EQ(library()->beginIndex, 40);
    EXPECT_EQ(Count(grid), 40);
}

TEST_F(LibraryTest, APictureLeftUnfinishedLastTimeIsReportedOnceWhenTheLibraryIsCreated) {
    Catalogue(2);
    DataStatistics::Instance()->SetRestPoly(names[1], 0.6f);
    Build();
    EXPECT_TRUE(log.Contains("============umeng onevent: poly_painted_20_50:" + names[1] + "============="));
    EXPECT_EQ(DataStatistics::Instance()->GetRestPolyName(), "");
}

TEST_F(LibraryTest, TagsForNewVideoAndDone) {
    Catalogue(4, /*video*/ {1}, /*newToday*/ {2});
    DataLevel::Instance()->SetFinishedLevel(names[3], true);
    Build();
    Frames(3);
    engine::ScrollRect* grid = library()->mScroll;
    // Pictures new today are listed first, so they are looked up by name.
    EXPECT_EQ(Thumb(grid, 0)->mDataLevelName(), names[2]);
    auto tags = [&](int i) {
        UIPaintImageItem* t = library()->imageMap.at(names[i]);
        return std::string(t->mNew->activeSelf() ? "n" : "-") + (t->mVideo->activeSelf() ? "v" : "-") +
               (t->mDone->activeSelf() ? "d" : "-");
    };
    EXPECT_EQ(tags(0), "---");
    EXPECT_EQ(tags(1), "-v-");
    EXPECT_EQ(tags(2), "n--");
    EXPECT_EQ(tags(3), "--d");
}

// A picture begun and left says how far it came; one not begun, or finished, says nothing.
TEST_F(LibraryTest, ABegunPictureShowsTheShareOfItsPiecesPlaced) {
    Catalogue(4);
    const struct {
        int placed, total;
        bool inMyWorks, finished;
        const char* shown;  // empty: no tag
    } cases[] = {{37, 100, true, false, "37%"}, {1, 250, true, false, ""}, {0, 4, false, false, ""},
                 {4, 4, true, true, ""}};
    for (int i = 0; i < 4; ++i) {
        PiecesPlaced::Record(names[i], cases[i].placed, cases[i].total);
        if (cases[i].inMyWorks) {
            DataLevel::Instance()->SetMyWorkLevel(names[i], true);
            // The painted thumbnail a game leaves behind.
            engine::Image(4, 4, {9, 9, 9, 255}).SavePng((dir.path() / ("U" + names[i] + ".png")).string());
        }
        if (cases[i].finished) DataLevel::Instance()->SetFinishedLevel(names[i], true);
    }
    Build();
    Frames(3);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        UIPaintImageItem* t = library()->imageMap.at(names[i]);
        ASSERT_NE(t->mPercent, nullptr);
        const bool shown = *cases[i].shown != 0;
        EXPECT_EQ(t->mPercent->gameObject()->activeInHierarchy(), shown);
        if (shown) EXPECT_EQ(t->mPercent->text(), cases[i].shown);
    }
}

TEST_F(LibraryTest, ThumbnailsComeFromThePoolThenTheDataFolderThenTheResources) {
    Catalogue(3);
    // Picture 0 has a grey thumbnail in the pool, picture 1 one in the data folder.
    auto pooled = engine::Texture::FromImage(engine::Image(3, 3, {1, 2, 3, 255}));
    TexturePool::Instance()->AddTexture(names[0], pooled);
    std::filesystem::create_directories(dir.path() / "gray");
    engine::Image(5, 5, {9, 9, 9, 255}).SavePng((dir.path() / "gray" / (names[1] + ".png")).string());
    Build();
    Frames(5);
    engine::ScrollRect* grid = library()->mScroll;
    EXPECT_EQ(Thumb(grid, 0)->mLevelPaintedTexture, pooled);
    EXPECT_EQ(Thumb(grid, 1)->mLevelPaintedTexture->width(), 5);
    EXPECT_EQ(Thumb(grid, 2)->mLevelPaintedTexture->width(), 512);  // the shipped grey thumbnail
}

TEST_F(LibraryTest, APictureWithoutAnyThumbnailIsHidden) {
    Catalogue(2);
    DataManager::Instance()->InsertPicDatas({{"no_such_picture", "5000", "0", "animal", "tag", "1", "20200101", "1", "0"}});
    Build();
    Frames(3);
    UIPaintImageItem* missing = library()->imageMap.at("no_such_picture");
    EXPECT_FALSE(missing->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("mosalo: no texture fileName=no_such_picture"));
    EXPECT_TRUE(library()->imageMap.at(names[0])->gameObject()->activeSelf());
}

TEST_F(LibraryTest, AChangedPictureRefreshesOnTheNextShowButNotWithinTheSameSecond) {
    Catalogue(3);
    Build();
    Frames(3);
    UIPaintImageItem* item = library()->imageMap.at(names[1]);
    auto grey = item->mLevelPaintedTexture;
    ASSERT_NE(grey, nullptr);

    // Nothing placed: the game still reports the picture, and it stays grey.
    Messenger::Broadcast(UIControl::GAME_POLY_UPDATE, names[1]);
    library()->BeforeShow();
    Frames(3);
    EXPECT_EQ(item->mLevelPaintedTexture, grey);
    EXPECT_TRUE(library()->imageWillUpdate.empty());

    // A piece placed: snapshot written, picture in My Works, time stamp taken.
    engine::Image(8, 8, {200, 30, 30, 255}).SavePng((dir.path() / ("U" + names[1] + ".png")).string());
    DataLevel::Instance()->SetMyWorkLevel(names[1], true);
    control->mLevelsTimeStamp[names[1]] = item->mUpdateTimeStamp;  // the same second
    Messenger::Broadcast(UIControl::GAME_POLY_UPDATE, names[1]);
    library()->BeforeShow();
    Frames(3);
    EXPECT_EQ(item->mLevelPaintedTexture, grey);

    control->mLevelsTimeStamp[names[1]] = item->mUpdateTimeStamp + 1;
    Messenger::Broadcast(UIControl::GAME_POLY_UPDATE, names[1]);
    library()->BeforeShow();
    Frames(3);
    ASSERT_NE(item->mLevelPaintedTexture, nullptr);
    EXPECT_EQ(item->mLevelPaintedTexture->width(), 8);
    EXPECT_EQ(item->mImage->texture(), item->mLevelPaintedTexture);
    EXPECT_TRUE(item->isPlayed);
    // The others were not touched.
    EXPECT_EQ(library()->imageMap.at(names[0])->mLevelPaintedTexture->width(), 512);
}

TEST_F(LibraryTest, WithoutAVideoTheLockedPictureStaysLockedAndTheDebugSwitchUnlocksItForTheRun) {
    // A phone, where ad networks run but no video has loaded.
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    Catalogue(2, /*video*/ {0});
    Build();
    Frames(3);
    UIPaintImageItem* locked = Thumb(library()->mScroll, 0);
    int opened = 0;
    // The tap still goes to the library, which opens the picture.
    locked->SetClickCallback([&](UIPaintImageItem* tapped) {
        ++opened;
        library()->ItemClick(tapped);
    });

    Click(CenterOf(locked->gameObject()));
    EXPECT_TRUE(control->uiVideoUnavailable != nullptr);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(locked->mDataLevelType(), Define::LevelType::video);
    control->uiVideoUnavailable->ClickOK();
    Frames(30);

    control->IS_DEBUG = true;
    Click(CenterOf(locked->gameObject()));
    ASSERT_TRUE(control->uiUnlock != nullptr);
    EXPECT_EQ(opened, 0);
    control->uiUnlock->ClickOK();
    Frames(30);
    EXPECT_EQ(opened, 1);
    ASSERT_NE(control->mCurrentDataLevel, nullptr);
    EXPECT_EQ(control->mCurrentDataLevel->fileName, names[0]);
    EXPECT_EQ(control->mCurrentDataLevel->levelType, Define::LevelType::normal);
    EXPECT_EQ(locked->mDataLevelType(), Define::LevelType::normal);
    EXPECT_FALSE(locked->mVideo->activeSelf());

    // Later in the run it opens at once, with no pop-up.
    control->mCurrentDataLevel.reset();
    control->IS_DEBUG = false;
    Click(CenterOf(locked->gameObject()));
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(control->uiUnlock == nullptr);
}

TEST_F(LibraryTest, TwoQuickTapsOpenOnlyTheFirstPicture) {
    Catalogue(4);
    Build();
    Frames(3);
    UIPaintImageItem* first = Thumb(library()->mScroll, 0);
    UIPaintImageItem* second = Thumb(library()->mScroll, 1);
    Click(CenterOf(first->gameObject()));
    Click(CenterOf(second->gameObject()));
    ASSERT_NE(control->mCurrentDataLevel, nullptr);
    EXPECT_EQ(control->mCurrentDataLevel->fileName, names[0]);
    // The picture flies from, and later back into, the thumbnail that opened it, not the one
    // tapped while it opens.
    EXPECT_EQ(control->loadingPicturePaintImageItem, first);
    EXPECT_TRUE(log.Contains("============umeng onevent: picture_click:" + names[1] + "============="));
}

// A picture whose level text is malformed, or whose corners are not numbers, is refused with a
// notice and a log line naming it; the list stays and the next picture opens.
TEST_F(LibraryTest, ABrokenPictureIsRefusedWithANoticeAndTheListStaysUsable) {
    testsupport::TempDir overlay;
    std::filesystem::create_directories(overlay.path() / "Level" / "json");
    std::ofstream(overlay.path() / "Level" / "json" / names[0]) << "{\"size\":[512,512],\"path\":[\"c0@M0,0L";
    std::ofstream(overlay.path() / "Level" / "json" / names[1])
        << R"({"size":[512,512],"path":["c0@M0,0Lnan,0L9,9"],"color":{"c0":"ff0000"}})";
    engine::Paths::AddAssetOverlay(overlay.str());
    Catalogue(4);
    Build();
    Frames(3);
    for (int broken : {0, 1}) {
        SCOPED_TRACE(names[broken]);
        Click(CenterOf(Thumb(library()->mScroll, broken)->gameObject()));
        Frames(2);
        EXPECT_EQ(control->mCurrentDataLevel, nullptr);
        EXPECT_TRUE(log.ContainsSubstring("mosalo: picture " + names[broken] + " cannot be opened"));
        EXPECT_FALSE(control->uiTipBroken == nullptr);
        EXPECT_FALSE(DataLevel::Instance()->LoadLevel(names[broken])) << "nothing broken is stored";
        Frames(120);  // the notice closes by itself
        EXPECT_TRUE(control->uiTipBroken == nullptr);
    }
    Click(CenterOf(Thumb(library()->mScroll, 2)->gameObject()));
    ASSERT_NE(control->mCurrentDataLevel, nullptr);
    EXPECT_EQ(control->mCurrentDataLevel->fileName, names[2]);
}

// A stored record without picture data is set aside and the picture comes from its level file.
TEST_F(LibraryTest, ARecordWithoutAPlayablePictureIsSetAsideAndTheLevelFileReadAgain) {
    Catalogue(2);
    StoredRecord(names[0]);
    Build();
    Frames(3);
    Click(CenterOf(Thumb(library()->mScroll, 0)->gameObject()));
    ASSERT_NE(control->mCurrentDataLevel, nullptr);
    EXPECT_GT(control->mCurrentDataLevel->levelData.pieceCount(), 0);
    EXPECT_TRUE(engine::Prefs::HasKey(names[0] + ".unreadable"));
    EXPECT_TRUE(log.ContainsSubstring("its picture cannot be played"));
}

// Ten themes, more than the row holds, and a hidden one; picture i is of the i % 3rd theme, and
// the first is a sport picture too.
class ThemeChipsTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        std::vector<CsvRow> categories;
        for (size_t i = 0; i < kThemes.size(); ++i) categories.push_back({kThemes[i], std::to_string(i + 1), "1"});
        categories.push_back({"hidden", "99", "0"});
        DataManager::Instance()->InsertCategoryDatas(categories);
        std::vector<CsvRow> rows;
        for (int i = 0; i < 20; ++i)
            rows.push_back({names[i], std::to_string(1000 - i), "0", kThemes[i % 3] + (i == 0 ? "|sport" : ""), "tag",
                            "1", "20200101", "1", "0"});
        DataManager::Instance()->InsertPicDatas(rows);
        Build();
        Frames(3);
    }
    engine::GameObject* Chip(const std::string& caption) const {
        engine::RectTransform* row = library()->mThemeScroll->content();
        for (int i = 0; i < row->childCount(); ++i)
            if (row->GetChild(i)->gameObject()->name() == "Chip " + caption) return row->GetChild(i)->gameObject();
        return nullptr;
    }
    std::vector<std::string> Grid() const {
        std::vector<std::string> out;
        for (int i = 0; i < Count(library()->mScroll); ++i) out.push_back(Thumb(library()->mScroll, i)->mDataLevelName());
        return out;
    }
    std::vector<std::string> Pictures(std::initializer_list<int> indices) const {
        std::vector<std::string> out;
        for (int i : indices) out.push_back(names[static_cast<size_t>(i)]);
        return out;
    }
    static inline const std::vector<std::string> kThemes = {"animals", "food",      "vehicles", "plants", "people",
                                                            "home",    "play",      "buildings", "holidays", "sport"};
};

TEST_F(ThemeChipsTest, AChipFiltersTheGridInItsOrderAndAllBringsEveryPictureBack) {
    engine::RectTransform* row = library()->mThemeScroll->content();
    std::vector<std::string> captions;
    for (int i = 0; i < row->childCount(); ++i) captions.push_back(row->GetChild(i)->gameObject()->name());
    EXPECT_EQ(captions, (std::vector<std::string>{"Chip All", "Chip Animals", "Chip Food", "Chip Vehicles",
                                                  "Chip Plants", "Chip People", "Chip Home", "Chip Play",
                                                  "Chip Buildings", "Chip Holidays", "Chip Sport"}));
    EXPECT_EQ(Grid().size(), 12u) << "the first batch of every picture";

    ASSERT_NE(Chip("Food"), nullptr);
    Click(CenterOf(Chip("Food")));
    Frames(3);
    EXPECT_EQ(library()->theme(), "food");
    EXPECT_EQ(Grid(), Pictures({1, 4, 7, 10, 13, 16, 19}));
    EXPECT_EQ(library()->NextUnfinishedAfter(names[4]), names[7]) << "Next goes through the chosen theme";
    Click(CenterOf(Chip("Food")));  // the same chip again: nothing new
    Frames(3);
    EXPECT_EQ(Grid(), Pictures({1, 4, 7, 10, 13, 16, 19}));

    // The choice holds while the library stays open, across another tab.
    library()->ShowMyWorks();
    Frames(3);
    myWorks()->ShowLibrary();
    Frames(3);
    EXPECT_EQ(library()->theme(), "food");
    EXPECT_EQ(Grid(), Pictures({1, 4, 7, 10, 13, 16, 19}));

    // Chosen with the grid scrolled down, a theme shows from the top; "All" brings back every
    // picture, in batches as before.
    library()->mScroll->SetVerticalNormalizedPosition(0);
    library()->mThemeScroll->SetHorizontalNormalizedPosition(1);  // the last chip into view
    Frames(2);
    Click(CenterOf(Chip("Sport")));
    Frames(3);
    EXPECT_EQ(Grid(), Pictures({0}));
    EXPECT_NEAR(library()->mScroll->content()->anchoredPosition().y, 0, 0.5f) << "the grid's top in view";
    library()->mThemeScroll->SetHorizontalNormalizedPosition(0);
    Frames(2);
    Click(CenterOf(Chip("All")));
    Frames(3);
    EXPECT_EQ(library()->theme(), "");
    EXPECT_EQ(Grid(), Pictures({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    ASSERT_TRUE(RunUntil([&] {
        library()->mScroll->SetVerticalNormalizedPosition(0);
        return Grid().size() == 20u;
    }));
    EXPECT_EQ(Grid().back(), names[19]);
}

TEST_F(ThemeChipsTest, TheRowScrollsSidewaysWhenItsChipsDoNotFit) {
    engine::ScrollRect* themes = library()->mThemeScroll;
    const auto edges = [](engine::GameObject* go) {
        glm::vec3 c[4];
        static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(c);
        return glm::vec2(c[0].x, c[2].x);
    };
    const glm::vec2 view = edges(themes->viewport()->gameObject());
    ASSERT_GT(themes->content()->rect().width, view.y - view.x) << "ten themes are wider than the screen";
    EXPECT_GT(edges(Chip("Sport")).y, view.y) << "the last chip starts out of view";
    EXPECT_TRUE(themes->horizontal());
    themes->SetHorizontalNormalizedPosition(1);
    Frames(2);
    EXPECT_LE(edges(Chip("Sport")).y, view.y + 0.5f);
    EXPECT_LT(edges(Chip("All")).x, view.x);
    // A chip scrolled into view still answers a tap.
    Click(CenterOf(Chip("Sport")));
    Frames(3);
    EXPECT_EQ(library()->theme(), "sport");
}

}  // namespace
