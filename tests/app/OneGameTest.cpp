// The road of one game, headless with real GL, the way a player goes: the app starts (loading
// scene, then the main scene), the library shows; a tap on a thumbnail opens the picture; every
// piece is dragged from the tray to its place by pointer events (the autoplay driver, which feeds
// the same input a finger would); the back button leaves; the library shows the thumbnail as the
// painted snapshot, and My Works lists the picture first.
#include "app/AppFixture.h"
#include "engine/ui/Canvas.h"
#include "puzzle/UIBoard.h"
#include "screens/UIGuide.h"
#include "support/SceneControl.h"

namespace {

class OneGameTest : public e2etest::AppTest {};

TEST_F(OneGameTest, FromTheLibraryToTheFinishedPictureAndBack) {
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600))
        << "the library never showed";
    auto* library = dynamic_cast<UILibrary*>(testsupport::Control()->uiLibrary);
    ASSERT_NE(library, nullptr) << "the main scene's first screen is the library";
    Frames(20);

    // The picture on the first screen with the fewest pieces (the shortest level file), to keep
    // the run short.
    ASSERT_FALSE(library->imageMap.empty());
    UIPaintImageItem* thumb = nullptr;
    size_t shortest = 0;
    const glm::vec2 screen(engine::Canvas::ScreenSize());
    for (const auto& [name, item] : library->imageMap) {
        const glm::vec2 at = CentreOf(item->gameObject());
        if (at.x <= 0 || at.y <= 0 || at.x >= screen.x || at.y >= screen.y) continue;
        const size_t length = engine::Assets::ReadText("Level/json/" + name).size();
        if (!thumb || length < shortest) {
            thumb = item;
            shortest = length;
        }
    }
    const std::string picture = thumb->mDataLevelName();
    ASSERT_TRUE(RunUntil([&] { return thumb->mImage->gameObject()->activeSelf(); }, 120));
    const auto grey = thumb->mLevelPaintedTexture;
    ASSERT_NE(grey, nullptr);

    Tap(CentreOf(thumb->gameObject()));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600))
        << "the game screen never showed";
    ASSERT_NE(testsupport::Control()->mCurrentDataLevel, nullptr);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, picture);
    ASSERT_TRUE(RunUntil([&] { return !library->IsShow(); }, 120)) << "the library stayed over the game";

    // Every piece dragged to its place; the driver is stopped at "finished", before its own exit.
    bool finished = false, gaveUp = false;
    polypuzzle::Autoplay::Start(
        [&](const std::string& line) {
            std::printf("%s\n", line.c_str());
            finished = finished || line == "finished";
        },
        [&](bool) { gaveUp = !finished; });
    ASSERT_TRUE(RunUntil([&] { return finished || gaveUp; }, 60 * 300)) << "the picture was not finished";
    ASSERT_TRUE(finished) << "the driver gave up";
    polypuzzle::Autoplay::Stop();
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel(picture));

    // Leave through the game screen's button, once the finishing sequence lets it show.
    engine::GameObject* leave = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (leave = LeaveButton()) != nullptr; }, 60 * 30));
    Frames(60 * 8);  // the finishing sequence
    leave = LeaveButton();
    ASSERT_NE(leave, nullptr);
    Tap(CentreOf(leave));
    ASSERT_TRUE(RunUntil([&] { return library->IsShow() && !testsupport::Control()->mCurrentDataLevel; }, 60 * 20))
        << "leaving the game did not come back to the library";
    ASSERT_TRUE(RunUntil([&] { return thumb->mLevelPaintedTexture != grey && thumb->mImage->gameObject()->activeSelf(); },
                         120));
    EXPECT_TRUE(thumb->isPlayed);
    EXPECT_TRUE(thumb->mDone->activeSelf());
    ASSERT_NE(thumb->mLevelPaintedTexture, nullptr);
    EXPECT_EQ(thumb->mLevelPaintedTexture->width(), 512);
    EXPECT_EQ(thumb->mImage->texture(), thumb->mLevelPaintedTexture);

    // My Works, through its tab: the picture first.
    auto* works = dynamic_cast<UIMyWorks*>(testsupport::Control()->uiMyWorks);
    ASSERT_NE(works, nullptr);
    engine::GameObject* tab = nullptr;
    for (auto* b : engine::World::Get().FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name() == "My Works" && b->gameObject()->activeInHierarchy()) tab = b->gameObject();
    ASSERT_NE(tab, nullptr);
    Tap(CentreOf(tab));
    ASSERT_TRUE(RunUntil([&] { return works->IsShow(); }, 120));
    Frames(10);
    // The first thumbnail: only the "New from photo" card stands before it.
    UIPaintImageItem* first = nullptr;
    for (int i = 0; i < works->mParent->childCount() && !first; ++i)
        first = works->mParent->GetChild(i)->gameObject()->GetComponent<UIPaintImageItem>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mDataLevelName(), picture);
    EXPECT_TRUE(first->isPlayed);
}

// The finishing layout's Next: from a finished picture of the library to the next unfinished
// picture of the library, through the library as a tap would go.
TEST_F(OneGameTest, NextGoesOnToTheNextUnfinishedPictureOfTheLibrary) {
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    auto* library = dynamic_cast<UILibrary*>(testsupport::Control()->uiLibrary);
    ASSERT_NE(library, nullptr);
    Frames(20);
    ASSERT_FALSE(library->mAllPics.empty());
    const std::string first = library->mAllPics[0].pic_id;
    ASSERT_TRUE(library->imageMap.count(first));
    const std::string next = library->NextUnfinishedAfter(first);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next, library->mAllPics[1].pic_id);

    Tap(CentreOf(library->imageMap.at(first)->gameObject()));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
    Frames(30);
    if (testsupport::Control()->uiGuide) testsupport::Control()->uiGuide->Close(false);  // the first game's guide
    testsupport::Control()->uiBoard->AutoComplete();
    UIGame* game = testsupport::Control()->uiGame;
    ASSERT_TRUE(RunUntil([&] { return game->mNextButton->activeInHierarchy(); }, 60 * 20));
    Frames(30);
    Tap(CentreOf(game->mNextButton));
    ASSERT_TRUE(RunUntil(
        [&] {
            return testsupport::Control()->mCurrentDataLevel && testsupport::Control()->mCurrentDataLevel->fileName == next &&
                   game->IsShow() && !library->IsShow();
        },
        60 * 30))
        << "the next picture did not open";
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel(first));
}

}  // namespace
