// The library's "My photos" strip, in a tall phone window, a large one and a landscape one: hidden
// while the player has no own picture, there as soon as one is made, newest first; a tap plays one
// like any thumbnail, Next goes on to the next own picture, the played one shows its painted
// snapshot, and the strip goes (the grid moving back up) once the last one is deleted.
//
// With POLY_QA_SHOTS set to a folder, the library is photographed there at each size.
#include <cstdlib>
#include <string>

#include "app/AppFixture.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ScrollRect.h"
#include "photo/OwnPictures.h"
#include "photo/PhotoImport.h"
#include "puzzle/UIBoard.h"
#include "screens/UIMyWorks.h"
#include "support/SceneControl.h"
#include "support/TestPhotos.h"

namespace {

class PhotoStripTest : public e2etest::AppTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        screenSize = GetParam();
        AppTest::SetUp();
    }
    std::string Size() const { return std::to_string(screenSize.x) + "x" + std::to_string(screenSize.y); }
    void Shot(const std::string& name) {
        const char* folder = std::getenv("POLY_QA_SHOTS");
        if (folder && *folder) engine::SaveScreenshot(std::string(folder) + "/" + name + "-" + Size() + ".png");
    }
    OwnPicture Import(const std::string& file) {
        const std::string path = photos.str() + "/" + file;
        testsupport::WriteFile(path, testsupport::EncodePhoto(testsupport::MakePhoto(320, 240), testsupport::PhotoFormat::Png));
        return PhotoImport::ImportNow({path, 100, std::nullopt});
    }
    static float Top(engine::Transform* t) {
        glm::vec3 c[4];
        static_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
        return c[2].y;
    }
    static float Bottom(engine::Transform* t) {
        glm::vec3 c[4];
        static_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
        return c[0].y;
    }
    testsupport::TempDir photos;
};

TEST_P(PhotoStripTest, OwnPicturesPlayFromTheLibraryStrip) {
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    auto* library = dynamic_cast<UILibrary*>(testsupport::Control()->uiLibrary);
    ASSERT_NE(library, nullptr);
    ASSERT_NE(library->mPhotoStrip, nullptr);
    Frames(20);
    EXPECT_FALSE(library->mPhotoStrip->activeSelf()) << "the strip shows with no own picture";
    engine::Transform* grid = library->mScroll->transform();
    const float gridTopWithout = Top(grid);

    // Made while the library is up: the strip comes at once, newest first, the grid under it.
    const OwnPicture older = Import("cat.png");
    const OwnPicture newer = Import("dog.png");
    Frames(2);
    ASSERT_TRUE(library->mPhotoStrip->activeInHierarchy());
    EXPECT_EQ(library->photosShown(), (std::vector<std::string>{newer.name, older.name}));
    UIPaintImageItem* newest = library->photoMap[newer.name];
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->transform()->GetSiblingIndex(), 0);
    EXPECT_LE(Top(grid), Bottom(library->mPhotoStrip->transform()) + 0.5f) << "the grid lies under the strip";
    EXPECT_LT(Top(grid), gridTopWithout);
    // The thumbnails lie inside the window, above the grid.
    ASSERT_TRUE(RunUntil([&] { return newest->mImage->gameObject()->activeSelf(); }, 240)) << "placeholder stays";
    EXPECT_GE(Bottom(newest->transform()), Top(grid) - 0.5f);
    EXPECT_LE(Top(newest->transform()), static_cast<float>(screenSize.y) + 0.5f);
    Frames(30);
    Shot("library-my-photos");

    // A tap plays it; Next goes on to the other own picture.
    Tap(CentreOf(newest->gameObject()));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
    ASSERT_NE(testsupport::Control()->mCurrentDataLevel, nullptr);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, newer.name);
    Frames(60);
    CloseTheGuide();
    EXPECT_EQ(library->NextUnfinishedAfter(newer.name), older.name);
    testsupport::Control()->uiBoard->AutoComplete();
    UIGame* game = testsupport::Control()->uiGame;
    ASSERT_TRUE(RunUntil([&] { return game->mNextButton->activeInHierarchy(); }, 60 * 20)) << "no Next";
    Frames(30);
    Tap(CentreOf(game->mNextButton));
    ASSERT_TRUE(RunUntil(
        [&] {
            return testsupport::Control()->mCurrentDataLevel && testsupport::Control()->mCurrentDataLevel->fileName == older.name && game->IsShow() &&
                   !library->IsShow();
        },
        60 * 30))
        << "Next did not open the other own picture";
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel(newer.name));

    // Back on the library, the finished one shows its painted snapshot.
    Frames(60);
    LeaveGame(false);
    ASSERT_TRUE(RunUntil([&] { return library->IsShow() && !testsupport::Control()->mCurrentDataLevel; }, 60 * 20))
        << "library " << library->IsShow() << " level " << (testsupport::Control()->mCurrentDataLevel != nullptr) << " game "
        << game->IsShow();
    newest = library->photoMap[newer.name];
    ASSERT_NE(newest, nullptr);
    ASSERT_TRUE(RunUntil([&] { return newest->isPlayed && newest->mLevelPaintedTexture; }, 240)) << "no snapshot";
    EXPECT_EQ(newest->mImage->texture(), newest->mLevelPaintedTexture);
    EXPECT_NE(newest->mLevelPaintedTexture->name().find("U" + newer.name), std::string::npos)
        << newest->mLevelPaintedTexture->name();

    // Deleted (as My Works' edit mode does): one goes, then the strip with the last.
    auto* works = dynamic_cast<UIMyWorks*>(testsupport::Control()->uiMyWorks);
    ASSERT_NE(works, nullptr);
    works->DeleteOwnPicture(newer.name);
    Frames(2);
    EXPECT_EQ(library->photosShown(), std::vector<std::string>{older.name});
    EXPECT_EQ(library->photoMap.count(newer.name), 0u);
    EXPECT_TRUE(library->mPhotoStrip->activeSelf());
    works->DeleteOwnPicture(older.name);
    Frames(2);
    EXPECT_FALSE(library->mPhotoStrip->activeSelf());
    EXPECT_TRUE(library->photoMap.empty());
    EXPECT_NEAR(Top(grid), gridTopWithout, 0.5f) << "the grid did not move back up";
    EXPECT_EQ(library->NextUnfinishedAfter(older.name).rfind(OwnPictures::NAME_PREFIX, 0), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Windows, PhotoStripTest,
                         ::testing::Values(glm::ivec2{720, 1280}, glm::ivec2{1080, 1920}, glm::ivec2{1280, 720}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& i) {
                             return std::to_string(i.param.x) + "x" + std::to_string(i.param.y);
                         });

}  // namespace
