// The library with the shipped pictures and 300 generated ones (far more cards than the cap holds), headless with real GL: the
// thumbnails come from the texture pool at their shown size within its memory cap. Scrolled to the
// end and back a screen at a time, every card shows its own picture (its pixels on the screen
// against the file decoded directly), the textures unloaded on the way down come back, and the
// pool never holds more than its cap and what it decoded in the frame.
#include <algorithm>
#include <cstdio>
#include <set>
#include <filesystem>

#include "app/AppFixture.h"
#include "catalog/CatalogInstaller.h"
#include "catalog/DataManager.h"
#include "common/TexturePool.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "support/SceneControl.h"

namespace {

namespace fs = std::filesystem;

class LibraryTexturesTest : public e2etest::AppTest {
protected:
    static constexpr int kGenerated = 300;
    static constexpr size_t kCap = 6u << 20;

    void SetUp() override {
        AppTest::SetUp();
        // Each generated thumbnail is two flat halves of its own colours (bottom and top, so a
        // picture upside down shows too), smaller than the card: it is shown at its own size.
        fs::create_directories(overlay.path() / "Textures" / "gray");
        std::vector<CsvRow> rows;
        for (int i = 0; i < kGenerated; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "gen%04d", i);
            engine::Image image(96, 96, Colour(i, 0));
            for (int y = 48; y < 96; ++y)
                for (int x = 0; x < 96; ++x) image.SetPixel(x, y, Colour(i, 1));
            image.SavePng((overlay.path() / "Textures" / "gray" / (std::string(name) + ".png")).string());
            rows.push_back({name, "0", "0", "generated", "tag", "1", "20200101", "1", "0"});
        }
        engine::Paths::AddAssetOverlay(overlay.str());
        DataManager::Instance()->Init(CatalogInstaller::Open());
        DataManager::Instance()->InsertPicDatas(rows);
    }

    static glm::u8vec4 Colour(int i, int half) {
        return {uint8_t(37 * i + 100 * half), uint8_t(91 * i / 7 + 60 * half), uint8_t(13 * i + 150 * half), 255};
    }

    // Whether the card's picture lies inside the list's viewport.
    bool WhollyInView(UIPaintImageItem* card) const {
        glm::vec3 c[4], view[4];
        static_cast<engine::RectTransform*>(card->mImage->transform())->GetWorldCorners(c);
        library->mScroll->viewport()->GetWorldCorners(view);
        return c[0].x >= view[0].x && c[0].y >= view[0].y && c[2].x <= view[2].x && c[2].y <= view[2].y;
    }
    // The cards whose picture shows in the list's viewport, wholly or in part.
    std::vector<UIPaintImageItem*> VisibleCards() const {
        std::vector<UIPaintImageItem*> out;
        glm::vec3 v[4];
        library->mScroll->viewport()->GetWorldCorners(v);
        for (const auto& [name, item] : library->imageMap) {
            if (!item->gameObject()->activeInHierarchy()) continue;
            glm::vec3 c[4];
            static_cast<engine::RectTransform*>(item->mImage->transform())->GetWorldCorners(c);
            if (c[2].x > v[0].x && c[2].y > v[0].y && c[0].x < v[2].x && c[0].y < v[2].y) out.push_back(item);
        }
        return out;
    }

    static bool Shown(UIPaintImageItem* card) {
        return card->mImage->gameObject()->activeSelf() && card->mImage->color().a >= 1 && card->mLevelPaintedTexture &&
               card->mLevelPaintedTexture->loaded();
    }

    // Frames until every card in the viewport shows its picture; the pool's memory checked after
    // each.
    bool SettleVisible() {
        for (int i = 0; i < 600; ++i) {
            Frame();
            const auto cards = VisibleCards();
            if (!cards.empty() && std::all_of(cards.begin(), cards.end(), Shown)) {
                Frame();  // drawn once more, so the screen holds them all
                return true;
            }
        }
        return false;
    }

    // One frame; the pool may hold its cap and what it decoded in this frame (a thumbnail takes
    // 256 x 256 x 4 bytes at most).
    void Frame() {
        TexturePool* pool = TexturePool::Instance();
        const int before = pool->decodeCount();
        Frames(1);
        const size_t allowed = kCap + static_cast<size_t>(pool->decodeCount() - before) * 256 * 256 * 4;
        if (pool->memoryBytes() > allowed) ++framesOverCap;
    }

    // Compares the card's picture on the screen with the file decoded directly and brought to the
    // texture's size, at a grid of points inside flat opaque areas of the picture (away from its
    // edges, where the screen's pixel grid may fall between two texels) and inside the viewport;
    // `worst` is the largest difference of a colour channel. Returns the points compared.
    int Compare(UIPaintImageItem* card, const engine::Image& screen, int& worst) {
        const auto& texture = card->mLevelPaintedTexture;
        const std::string name = card->mDataLevelName();
        engine::Image direct = engine::Image::LoadFile(
            engine::Assets::ResolvePath("Textures/gray/" + name, engine::Assets::ImageExtensions()));
        EXPECT_EQ(texture->width(), std::min(direct.width(), 256)) << name << ": the shown size";
        if (direct.width() != texture->width()) direct = direct.Downscaled(texture->width(), texture->height());
        EXPECT_TRUE(texture->image().empty()) << name << ": the pixels stay on the GPU only";
        auto flat = [&](int x, int y) {
            const glm::u8vec4 p = direct.GetPixel(x, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, direct.width() - 1), ny = std::clamp(y + dy, 0, direct.height() - 1);
                    if (direct.GetPixel(nx, ny) != p) return false;
                }
            return p.a == 255;
        };
        glm::vec3 c[4];
        static_cast<engine::RectTransform*>(card->mImage->transform())->GetWorldCorners(c);
        glm::vec3 view[4];
        library->mScroll->viewport()->GetWorldCorners(view);
        // The card's tags (new, video, done) lie over the picture's corners.
        std::vector<glm::vec4> tags;
        for (engine::GameObject* tag : {card->mNew, card->mVideo, card->mDone}) {
            if (!tag || !tag->activeInHierarchy()) continue;
            glm::vec3 t[4];
            static_cast<engine::RectTransform*>(tag->transform())->GetWorldCorners(t);
            tags.emplace_back(t[0].x - 2, t[0].y - 2, t[2].x + 2, t[2].y + 2);
        }
        int points = 0;
        worst = 0;
        for (int j = 1; j < 24; ++j)
            for (int i = 1; i < 24; ++i) {
                const float u = i / 24.0f, v = j / 24.0f;
                const int tx = static_cast<int>(u * direct.width()), ty = static_cast<int>(v * direct.height());
                if (!flat(tx, ty)) continue;
                const glm::u8vec4 want = direct.GetPixel(tx, ty);
                const glm::vec2 at(c[0].x + (tx + 0.5f) / direct.width() * (c[2].x - c[0].x),
                                   c[0].y + (ty + 0.5f) / direct.height() * (c[2].y - c[0].y));
                if (at.x < view[0].x + 2 || at.y < view[0].y + 2 || at.x > view[2].x - 2 || at.y > view[2].y - 2) continue;
                if (std::any_of(tags.begin(), tags.end(),
                                [&](const glm::vec4& r) { return at.x >= r.x && at.y >= r.y && at.x <= r.z && at.y <= r.w; }))
                    continue;
                const glm::u8vec4 got = screen.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
                worst = std::max({worst, std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
                ++points;
            }
        return points;
    }

    testsupport::TempDir overlay;
    UILibrary* library = nullptr;
    int framesOverCap = 0;
};

TEST_F(LibraryTexturesTest, ScrolledToTheEndAndBackEveryCardShowsItsPictureWithinTheCap) {
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    library = dynamic_cast<UILibrary*>(testsupport::Control()->uiLibrary);
    ASSERT_NE(library, nullptr);
    TexturePool* pool = TexturePool::Instance();
    pool->SetMemoryCap(kCap);
    ASSERT_GT(library->mAllPics.size(), size_t(kGenerated));
    const int firstDecodes = pool->decodeCount();
    ASSERT_TRUE(SettleVisible()) << "the first screen's thumbnails never came";

    // Down to the end, a batch of cards at a time.
    for (int guard = 0; library->beginIndex < static_cast<int>(library->mAllPics.size()) && guard < 20000; ++guard) {
        library->mScroll->SetVerticalNormalizedPosition(0);
        Frame();
    }
    ASSERT_EQ(library->beginIndex, static_cast<int>(library->mAllPics.size()));
    library->mScroll->SetVerticalNormalizedPosition(0);

    // Back up a screen at a time; every card is checked while it is on the screen.
    std::set<std::string> checked;
    glm::vec3 v[4];
    library->mScroll->viewport()->GetWorldCorners(v);
    const float travel = library->mScroll->content()->rect().height - (v[2].y - v[0].y);
    ASSERT_GT(travel, 0);
    const float step = 0.8f * (v[2].y - v[0].y) / travel;
    for (float at = 0;; at = std::min(1.0f, at + step)) {
        library->mScroll->StopMovement();
        library->mScroll->SetVerticalNormalizedPosition(at);
        ASSERT_TRUE(SettleVisible()) << "cards stayed empty at " << at;
        const engine::Image screen = engine::Screen::ReadPixels();
        for (UIPaintImageItem* card : VisibleCards()) {
            if (checked.count(card->mDataLevelName())) continue;
            int worst = 0;
            // Too little of it on the screen yet; a drawing on blank paper has few flat points
            // even when all of it is on the screen, and counts once wholly in view.
            const int points = Compare(card, screen, worst);
            if (points < 20 && !(points > 0 && WhollyInView(card))) continue;
            EXPECT_LE(worst, 2) << card->mDataLevelName();
            checked.insert(card->mDataLevelName());
        }
        if (at >= 1) break;
    }
    EXPECT_EQ(checked.size(), library->imageMap.size()) << "every card was seen";
    EXPECT_GT(pool->decodeCount() - firstDecodes, static_cast<int>(library->imageMap.size()))
        << "textures unloaded on the way down were read again on the way back";
    EXPECT_EQ(framesOverCap, 0) << "frames that ended above the cap and their own decodes";
}

}  // namespace
