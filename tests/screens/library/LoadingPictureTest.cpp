// The flying picture: from the thumbnail to the middle of the board at 500 units when a picture
// opens, and back to the thumbnail's size (280, or 270 for the daily feed) when it is left.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RawImage.h"
#include "screens/UILoadingPicture.h"
#include "screens/library/LibraryFixture.h"

namespace {

class LoadingPictureTest : public librarytest::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        Catalogue(3);
        Build();
        Frames(3);
        auto* camObject = engine::GameObject::Create("GameCamera");
        gameCamera = camObject->AddComponent<engine::Camera>();
        gameCamera->SetFieldOfView(60);
        control->gameCamera = gameCamera;
        control->uiCamera = engine::CanvasRenderer::InterfaceCamera();
        control->InitCamera();
        thumb = Thumb(library()->mScroll, 0);
        control->loadingPicturePaintImageItem = thumb;
    }

    // Runs the flight and returns the sizes the image took, frame by frame, until it has closed
    // (or `frames` have run).
    std::vector<float> Fly(bool back, int frames, bool* shown = nullptr) {
        control->ShowLoadingPicture(thumb->transform()->position(), thumb->mLevelPaintedTexture, back, [shown] {
            if (shown) *shown = true;
        });
        std::vector<float> sizes;
        engine::Ref<UILoadingPicture> popup = control->uiLoadingPicture.Get();
        for (int i = 0; i < frames && popup; ++i) {
            Frames(1);
            if (popup) sizes.push_back(static_cast<engine::RectTransform*>(popup->mGrayImage->transform())->sizeDelta().x);
        }
        return sizes;
    }

    engine::Camera* gameCamera = nullptr;
    UIPaintImageItem* thumb = nullptr;
};

TEST_F(LoadingPictureTest, OpeningGrowsFromTheThumbnailToTheBoardAndHidesTheThumbnail) {
    bool shown = false;
    std::vector<float> sizes = Fly(false, 60, &shown);
    EXPECT_TRUE(shown);
    ASSERT_TRUE(control->uiLoadingPicture != nullptr);  // stays until the game screen closes it
    ASSERT_FALSE(sizes.empty());
    EXPECT_NEAR(sizes.front(), 280, 40);
    EXPECT_FLOAT_EQ(sizes.back(), 500);
    EXPECT_FALSE(thumb->mImage->gameObject()->activeSelf());
    UILoadingPicture* popup = control->uiLoadingPicture.Get();
    EXPECT_EQ(popup->mGrayImage->texture(), thumb->mLevelPaintedTexture);
    EXPECT_EQ(popup->mGrayImagePos.to, popup->BoardCentreLocal());
    EXPECT_TRUE(log.ContainsSubstring("pos:("));
}

TEST_F(LoadingPictureTest, LeavingShrinksBackToTheThumbnailSizeThenCloses) {
    const struct {
        Define::GameType type;
        float size;
    } cases[] = {{Define::GameType::normal, 280}, {Define::GameType::daily, 270}};
    for (const auto& c : cases) {
        control->mGameType = c.type;
        control->uiBoard = nullptr;
        std::vector<float> sizes = Fly(true, 120);
        EXPECT_TRUE(control->uiLoadingPicture == nullptr) << "the pop-up closes after the flight";
        ASSERT_FALSE(sizes.empty());
        EXPECT_NEAR(sizes.front(), 500, 60);
        EXPECT_NEAR(sizes.back(), c.size, 1) << static_cast<int>(c.type);
        EXPECT_TRUE(thumb->mImage->enabled());
    }
}

}  // namespace
