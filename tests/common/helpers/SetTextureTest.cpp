/*
 * Starts the texture-loading routine on a RawImage and checks both ways it can end: a picture
 * saved in a temporary folder arrives as a texture of the right width, while a missing one leaves
 * the image without a texture. Frames drives the routine, so the outcome may be read only after it
 * has run.
 */
#include <gtest/gtest.h>

#include "common/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/TestApp.h"

namespace {

class SetTextureTest : public testsupport::EngineTest {
protected:
    engine::RawImage* NewImage() {
        return engine::GameObject::Create<engine::RectTransform>("thumb")->AddComponent<engine::RawImage>();
    }
    testsupport::TempDir dir;
};

TEST_F(SetTextureTest, LoadsALocalPngIntoTheRawImage) {
    std::string path = dir.str() + "/Upic.png";
    engine::Image(8, 4, {255, 0, 0, 255}).SavePng(path);
    auto* image = NewImage();
    image->StartRoutine(Kelmot::Utils::SetTexture(image, path));
    EXPECT_EQ(image->texture(), nullptr);  // arrives on a later frame
    Frames(3);
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_EQ(image->texture()->width(), 8);
    EXPECT_TRUE(log.Contains("OnSetTexture www.error = "));
}

TEST_F(SetTextureTest, AMissingFileLogsTheErrorAndLeavesTheImage) {
    auto* image = NewImage();
    image->StartRoutine(Kelmot::Utils::SetTexture(image, "file:///" + dir.str() + "/missing.png"));
    Frames(3);
    EXPECT_EQ(image->texture(), nullptr);
    // An exact line with nothing after the equals sign means success, so the failure must log that
    // prefix with error text behind it.
    EXPECT_TRUE(log.ContainsSubstring("OnSetTexture www.error = ") && !log.Contains("OnSetTexture www.error = "));
}

}  // namespace
