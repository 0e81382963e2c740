// The texture pool (loading, lookup, colour counts) and the pool of colour effects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/TexturePool.h"
#include "common/WidgetPool.h"
#include "engine/core/Templates.h"
#include "engine/io/Paths.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "support/ScreenTest.h"

namespace {

class PoolsTest : public testsupport::ScreenTest {
protected:
    void TearDown() override {
        engine::Paths::ResetForTests();
        ScreenTest::TearDown();
    }
};

std::shared_ptr<engine::Texture> Pixels(const std::vector<glm::u8vec4>& px) {
    std::vector<uint8_t> bytes;
    for (auto c : px) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    return engine::Texture::FromPixels(static_cast<int>(px.size()), 1, bytes);
}

TEST_F(PoolsTest, LoadsEveryTextureUnderTexturesBySubFolderAndSkipsBrokenFiles) {
    testsupport::TempDir assets;
    namespace fs = std::filesystem;
    fs::create_directories(assets.path() / "Textures" / "gray");
    fs::create_directories(assets.path() / "Textures" / "banner" / "deep");
    engine::Image(4, 4, {255, 0, 0, 255}).SavePng((assets.path() / "Textures" / "pic1.png").string());
    engine::Image(2, 2, {90, 90, 90, 255}).SavePng((assets.path() / "Textures" / "gray" / "pic1_gray.png").string());
    engine::Image(3, 1, {0, 0, 255, 255}).SavePng((assets.path() / "Textures" / "banner" / "deep" / "b1.png").string());
    std::ofstream(assets.path() / "Textures" / "broken.png") << "not a picture";
    engine::Paths::SetAssetRoot(assets.str());

    TexturePool* pool = TexturePool::Instance();
    pool->LoadAllTextures();
    EXPECT_EQ(pool->mTextureDic.size(), 3u);
    ASSERT_NE(pool->GetTexture("pic1"), nullptr);
    EXPECT_EQ(pool->GetTexture("pic1")->width(), 4);
    ASSERT_NE(pool->GetTexture("pic1_gray"), nullptr);
    EXPECT_EQ(pool->GetTexture("b1")->width(), 3);
    EXPECT_EQ(pool->GetTexture("broken"), nullptr);
    EXPECT_EQ(pool->GetTexture("gray/pic1_gray"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("broken"));

    auto painted = Pixels({{1, 2, 3, 255}});
    pool->AddTexture("Upic1", painted);
    EXPECT_TRUE(log.Contains("=================addTexture===================Upic1"));
    EXPECT_EQ(pool->GetTexture("Upic1"), painted);
    auto again = Pixels({{4, 5, 6, 255}});
    pool->AddTexture("Upic1", again);
    EXPECT_EQ(pool->GetTexture("Upic1"), again);
}

TEST_F(PoolsTest, ColoursByCountAndTheirGreys) {
    EXPECT_TRUE(TexturePool::CollectTextureColors(*Pixels({{10, 20, 30, 0}, {200, 0, 0, 0}})).empty());

    const glm::u8vec4 red{255, 0, 0, 255}, green{0, 255, 0, 200}, blue{0, 0, 255, 255};
    auto colours = TexturePool::CollectTextureColors(*Pixels({blue, red, green, red, {9, 9, 9, 0}, green, red}));
    EXPECT_EQ(colours, (std::vector<glm::u8vec4>{red, green, blue}));

    // grey = truncate(0.2126 r + 0.7152 g + 0.0722 b), alpha = truncate(0.9 a)
    auto greys = TexturePool::CollectBlackAndWhite(colours);
    EXPECT_EQ(greys, (std::vector<glm::u8vec4>{{54, 54, 54, 229}, {182, 182, 182, 180}, {18, 18, 18, 229}}));
}

TEST_F(PoolsTest, EffectsAreHandedOutAndComeBackAfterThreeSeconds) {
    int made = 0;
    engine::Templates::Register(WidgetPool::EFFECT_TEMPLATE, [&](engine::Transform* parent) {
        ++made;
        return engine::GameObject::Create("EfToColor", parent);
    });
    WidgetPool* pool = WidgetPool::Instance();
    pool->Init();
    EXPECT_EQ(made, 30);
    ASSERT_EQ(pool->mEffects.size(), 30u);
    for (auto& e : pool->mEffects) EXPECT_FALSE(e->activeSelf());

    engine::GameObject* first = pool->PopEffect();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pool->mEffects.size(), 29u);
    Frames(60 * 3 + 5);
    EXPECT_FALSE(first->activeSelf());
    ASSERT_EQ(pool->mEffects.size(), 30u);
    EXPECT_EQ(pool->mEffects.back().Get(), first);

    // All handed out: a new one is made.
    for (int i = 0; i < 30; ++i) pool->PopEffect();
    EXPECT_EQ(made, 30);
    pool->PopEffect();
    EXPECT_EQ(made, 31);
}

}  // namespace
