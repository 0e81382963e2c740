// The texture pool (loading, lookup, colour counts) and the pool of colour effects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/TexturePool.h"
#include "common/WidgetPool.h"
#include "engine/core/Templates.h"
#include "engine/io/Paths.h"
#include "engine/render/Image.h"
#include "engine/render/PictureSource.h"
#include "engine/render/SharedTextureBudget.h"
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

TEST_F(PoolsTest, KnowsEveryTextureUnderTexturesBySubFolderDecodesOnAskingAndSkipsBrokenFiles) {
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
    EXPECT_EQ(pool->mTextureDic.size(), 4u);  // known by name, none decoded yet
    EXPECT_EQ(pool->decodeCount(), 0);
    EXPECT_EQ(pool->memoryBytes(), 0u);

    ASSERT_NE(pool->GetTexture("pic1"), nullptr);
    EXPECT_EQ(pool->GetTexture("pic1")->width(), 4);  // at once, at its full size
    EXPECT_EQ(pool->GetTexture("pic1")->image().GetPixel(3, 3), glm::u8vec4(255, 0, 0, 255));
    ASSERT_NE(pool->GetTexture("pic1_gray"), nullptr);
    EXPECT_EQ(pool->GetTexture("b1")->width(), 3);
    EXPECT_EQ(pool->decodeCount(), 3);
    EXPECT_EQ(pool->GetTexture("gray/pic1_gray"), nullptr);
    EXPECT_EQ(pool->GetTexture("broken"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("mosalo: texture Textures/broken skipped"));
    EXPECT_EQ(pool->mTextureDic.count("broken"), 0u);
    EXPECT_EQ(pool->GetTexture("broken", 64), nullptr);
    pool->LoadAllTextures();  // learning again keeps what is known and decoded
    EXPECT_EQ(pool->GetTexture("pic1")->width(), 4);
    EXPECT_EQ(pool->decodeCount(), 3);

    auto painted = Pixels({{1, 2, 3, 255}});
    pool->AddTexture("Upic1", painted);
    EXPECT_TRUE(log.Contains("=================addTexture===================Upic1"));
    EXPECT_EQ(pool->GetTexture("Upic1"), painted);
    EXPECT_EQ(pool->GetTexture("Upic1", 256), painted);
    EXPECT_EQ(pool->Request(painted), TexturePool::Status::Ready);
    auto again = Pixels({{4, 5, 6, 255}});
    pool->AddTexture("Upic1", again);
    EXPECT_EQ(pool->GetTexture("Upic1"), again);
}

// Thumbnails: a smaller copy per shown size, decoded through the queue within the frame's budget,
// unloaded over the memory cap, least recently used first, and read again when asked for.
class PoolQueueTest : public PoolsTest {
protected:
    void SetUp() override {
        PoolsTest::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(assets.path() / "Textures" / "gray");
        for (int i = 0; i < 6; ++i) {
            // Left half one colour, right half another: the copy's pixels are their averages.
            engine::Image image(64, 32, {uint8_t(10 * i), 0, 0, 255});
            for (int y = 0; y < 32; ++y)
                for (int x = 32; x < 64; ++x) image.SetPixel(x, y, {uint8_t(10 * i), 200, 100, 255});
            image.SavePng((assets.path() / "Textures" / "gray" / ("t" + std::to_string(i) + ".png")).string());
        }
        engine::Paths::SetAssetRoot(assets.str());
        pool = TexturePool::Instance();
        pool->LoadAllTextures();
        pool->SetDecodeBudget(10000);  // every queued picture in the next frame, however slow the machine
    }
    void TearDown() override {
        engine::PictureSource::Set(nullptr);
        PoolsTest::TearDown();
    }
    std::shared_ptr<engine::Texture> Thumb(int i, int side = 16) {
        return pool->GetTexture("t" + std::to_string(i), side);
    }
    testsupport::TempDir assets;
    TexturePool* pool = nullptr;
};

TEST_F(PoolQueueTest, ASmallerCopyComesThroughTheQueueAtTheShownSize) {
    pool->SetDecodeBudget(0);  // one a frame
    auto a = Thumb(0), b = Thumb(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Thumb(0), a);  // asked again: the same texture
    EXPECT_EQ(pool->Request(a), TexturePool::Status::Loading);
    EXPECT_EQ(a->width(), 0);
    Frames(1);
    // The newest request first.
    EXPECT_EQ(pool->Request(b), TexturePool::Status::Ready);
    EXPECT_EQ(pool->Request(a), TexturePool::Status::Loading);
    Frames(1);
    ASSERT_EQ(pool->Request(a), TexturePool::Status::Ready);
    EXPECT_EQ(a->width(), 16);
    EXPECT_EQ(a->height(), 8);
    EXPECT_EQ(a->image().GetPixel(0, 0), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(a->image().GetPixel(15, 7), glm::u8vec4(0, 200, 100, 255));
    EXPECT_EQ(b->image().GetPixel(15, 0), glm::u8vec4(10, 200, 100, 255));

    // The full size is another texture; a side above the picture's size is its own size.
    EXPECT_EQ(pool->GetTexture("t0")->width(), 64);
    auto big = Thumb(2, 500);
    Frames(1);
    EXPECT_EQ(big->width(), 64);
    EXPECT_EQ(pool->GetTexture("nothing", 16), nullptr);
}

TEST_F(PoolQueueTest, OverTheCapTheLeastRecentlyUsedGoAndComeBackWhenAskedAgain) {
    const size_t one = 16 * 8 * 4;  // bytes of one copy
    pool->SetMemoryCap(3 * one);
    std::vector<std::shared_ptr<engine::Texture>> thumbs;
    for (int i = 0; i < 5; ++i) thumbs.push_back(Thumb(i));
    Frames(1);
    for (auto& t : thumbs) EXPECT_EQ(pool->Request(t), TexturePool::Status::Ready);
    EXPECT_EQ(pool->memoryBytes(), 5 * one);
    for (int i : {2, 3, 4}) thumbs[i]->Touch();  // drawn, as a list on the screen draws them
    Frames(2);
    EXPECT_EQ(pool->memoryBytes(), 3 * one);
    EXPECT_FALSE(thumbs[0]->loaded());
    EXPECT_FALSE(thumbs[1]->loaded());
    EXPECT_TRUE(thumbs[2]->loaded());

    // The first one again: queued, in by the next frame with the same pixels, and the cap holds.
    EXPECT_EQ(pool->Request(thumbs[0]), TexturePool::Status::Loading);
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_LE(pool->memoryBytes(), 3 * one + one);  // the frame's decode on top of the cap
    }
    ASSERT_EQ(pool->Request(thumbs[0]), TexturePool::Status::Ready);
    EXPECT_EQ(thumbs[0]->image().GetPixel(15, 7), glm::u8vec4(0, 200, 100, 255));
    EXPECT_LE(pool->memoryBytes(), 3 * one);
    EXPECT_EQ(pool->decodeCount(), 6);
}

// Pictures from outside the pool that share its cap (promotions) take their room from the pool's
// least recently drawn pictures while they live, and give it back when they go.
TEST_F(PoolQueueTest, PicturesSharingTheCapTakeTheirRoomFromThePool) {
    const size_t one = 16 * 8 * 4;
    pool->SetMemoryCap(4 * one);
    std::vector<std::shared_ptr<engine::Texture>> thumbs;
    for (int i = 0; i < 4; ++i) thumbs.push_back(Thumb(i));
    Frames(2);
    EXPECT_EQ(pool->memoryBytes(), 4 * one);
    // A promotion of twice a thumbnail's bytes is shown.
    auto promotion = engine::Texture::FromPixels(16, 16, std::vector<uint8_t>(16 * 16 * 4, 200));
    engine::SharedTextureBudget::Count(promotion);
    const size_t promotionBytes = engine::SharedTextureBudget::Bytes();
    EXPECT_EQ(promotionBytes, promotion->memoryBytes());
    EXPECT_GE(promotionBytes, 2 * one);
    Frames(2);
    EXPECT_LE(pool->memoryBytes() + engine::SharedTextureBudget::Bytes(), 4 * one);
    promotion.reset();
    EXPECT_EQ(engine::SharedTextureBudget::Bytes(), 0u);
    for (auto& t : thumbs) pool->Request(t);
    for (int i = 0; i < 4; ++i) Frames(1);
    EXPECT_EQ(pool->memoryBytes(), 4 * one);
}

TEST_F(PoolQueueTest, ASourceThatHasNoFileYetIsAskedAgainOnLaterFrames) {
    int asked = 0;
    engine::PictureSource::Set([&](const std::string& path) {
        engine::PictureRead r;
        if (path == "Textures/gray/t3" && ++asked < 4) {
            r.status = engine::PictureRead::Status::NotYet;
            return r;
        }
        if (path == "Textures/gray/t4") {
            r.status = engine::PictureRead::Status::Failed;
            r.error = "the line dropped";
            return r;
        }
        return engine::PictureSource::ReadAssets(path);
    });
    auto late = Thumb(3), lost = Thumb(4), now = Thumb(5);
    Frames(1);
    EXPECT_EQ(pool->Request(now), TexturePool::Status::Ready);  // a waiting file holds nothing up
    EXPECT_EQ(pool->Request(late), TexturePool::Status::Loading);
    EXPECT_EQ(pool->Request(lost), TexturePool::Status::Failed);
    EXPECT_TRUE(log.ContainsSubstring("mosalo: texture Textures/gray/t4 skipped: the line dropped"));
    Frames(2);
    EXPECT_EQ(pool->Request(late), TexturePool::Status::Loading);
    Frames(1);
    EXPECT_EQ(asked, 4);
    ASSERT_EQ(pool->Request(late), TexturePool::Status::Ready);
    EXPECT_EQ(late->width(), 16);
    // A full-size picture whose file has not come yet waits in the queue too.
    asked = 0;
    auto full = pool->GetTexture("t3");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(pool->Request(full), TexturePool::Status::Loading);
    Frames(3);
    EXPECT_EQ(pool->Request(full), TexturePool::Status::Ready);
    EXPECT_EQ(full->width(), 64);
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
