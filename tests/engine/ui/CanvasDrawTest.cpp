// Canvases drawn off-screen through the interface camera: placement by the screen scale,
// drawing order, masks, canvas group alpha, raw images and text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Backends.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectCulling.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

class CanvasDrawTest : public testsupport::EngineTest {
protected:
    // Half the reference width: one reference pixel is half a screen pixel.
    static constexpr int W = 360, H = 640;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::SetBackend(CreateHeadlessBackend(W, H));
        auto* camGo = GameObject::Create("SceneCamera");
        auto* cam = camGo->AddComponent<Camera>();
        cam->SetBackgroundColor({1, 1, 1, 1});
        auto* canvasGo = GameObject::Create<RectTransform>("Canvas");
        canvasGo->AddComponent<Canvas>();
        root = canvasGo->transform();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::SetBackend(nullptr);
        Screen::SetSize(720, 1280);
    }
    // A coloured box anchored at the canvas centre; positions and sizes in reference pixels.
    SpriteImage* Box(Transform* parent, glm::vec2 pos, glm::vec2 size, glm::vec4 color) {
        auto* go = GameObject::Create<RectTransform>("box", parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        auto* img = go->AddComponent<SpriteImage>();
        img->SetColor(color);
        return img;
    }
    Image Draw() {
        Frames(1);
        Renderer::RenderFrame();
        return Screen::ReadPixels();
    }

    Transform* root = nullptr;
};

void ExpectColor(const Image& img, int x, int y, glm::ivec4 want) {
    glm::ivec4 got(img.GetPixel(x, y));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], want[i], 4) << "pixel (" << x << "," << y << ") is " << got.r << "," << got.g << "," << got.b;
}

TEST_F(CanvasDrawTest, ImagesAreScaledPlacedAndDrawnInHierarchyOrder) {
    // 200 x 200 reference pixels at the centre: 100 x 100 screen pixels around (180, 320).
    Box(root, {0, 0}, {200, 200}, {1, 0, 0, 1});
    // A later sibling overlapping the right half draws on top.
    Box(root, {100, 0}, {200, 200}, {0, 0, 1, 1});
    Image img = Draw();
    ExpectColor(img, 150, 320, {255, 0, 0, 255});
    ExpectColor(img, 215, 320, {0, 0, 255, 255});
    ExpectColor(img, 125, 320, {255, 255, 255, 255});  // left of the red box
    ExpectColor(img, 180, 375, {255, 255, 255, 255});  // above both
}

TEST_F(CanvasDrawTest, MaskClipsItsBranchAndCanvasGroupFadesIt) {
    auto* view = Box(root, {0, 0}, {200, 200}, {1, 1, 1, 1});
    view->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Green content taller than the mask: only the part inside shows.
    Box(view->transform(), {0, 0}, {100, 600}, {0, 1, 0, 1});
    auto* faded = Box(root, {0, -400}, {200, 100}, {0, 0, 0, 1});
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image img = Draw();
    ExpectColor(img, 180, 320, {0, 255, 0, 255});
    ExpectColor(img, 180, 365, {0, 255, 0, 255});
    ExpectColor(img, 180, 380, {255, 255, 255, 255});  // cut at the mask's top edge (y 370)
    ExpectColor(img, 180, 120, {128, 128, 128, 255});  // half-transparent black over white
}

TEST_F(CanvasDrawTest, WhatLiesWhollyOutsideAMaskIsNotDrawn) {
    // A masked row of labelled boxes, like a scroll list: a label between two boxes splits the
    // batch, so each drawn cell costs draw calls; cells outside the mask must cost none.
    auto drawCalls = [&](int cells) {
        auto* view = Box(root, {0, 0}, {300, 200}, {1, 1, 1, 1});
        view->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
        for (int i = 0; i < cells; ++i) {
            auto* cell = Box(view->transform(), {-100 + 120.0f * i, 0}, {100, 100}, {0, 0, 1, 1});
            auto* label = GameObject::Create<RectTransform>("label", cell->transform());
            static_cast<RectTransform*>(label->transform())->SetSizeDelta({100, 40});
            label->AddComponent<Text>()->SetText(std::to_string(i));
        }
        Image img = Draw();
        // The cell straddling the mask's right edge (x 180..230 of 75..255 on screen) still shows.
        ExpectColor(img, 250, 300, {0, 0, 255, 255});
        const int calls = Renderer::lastDrawCalls();
        Destroy(view->gameObject());
        Frames(1);
        return calls;
    };
    const int few = drawCalls(4);
    EXPECT_EQ(drawCalls(40), few);
}

TEST_F(CanvasDrawTest, ACellMarkedToStayInItsRectIsSkippedWholeOutsideTheMask) {
    // Two cells right of the mask, each with a child box reaching back into it: the plain cell's
    // child is drawn, the marked cell is skipped with its child; a marked cell inside the mask
    // draws as any other.
    auto* view = Box(root, {0, 0}, {200, 200}, {1, 1, 1, 1});
    view->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto cell = [&](float y, bool marked, glm::vec4 colour) {
        auto* c = Box(view->transform(), {300, y}, {100, 40}, {0, 0, 0, 1});
        if (marked) c->gameObject()->AddComponent<RectCulling>();
        Box(c->transform(), {-300, 0}, {100, 40}, colour);
        return c;
    };
    cell(40, false, {0, 1, 0, 1});
    cell(-40, true, {1, 0, 0, 1});
    auto* inside = Box(view->transform(), {0, -80}, {100, 20}, {0, 0, 1, 1});
    inside->gameObject()->AddComponent<RectCulling>();
    Image img = Draw();
    ExpectColor(img, 180, 340, {0, 255, 0, 255});    // the plain cell's child
    ExpectColor(img, 180, 300, {255, 255, 255, 255});  // the marked cell's child: skipped
    ExpectColor(img, 180, 280, {0, 0, 255, 255});    // the marked cell inside the mask
}

TEST_F(CanvasDrawTest, TextDrawsInsideItsRectangle) {
    auto* go = GameObject::Create<RectTransform>("label", root);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta({400, 200});
    auto* text = go->AddComponent<Text>();
    text->SetText("HH");
    text->SetFontSize(160);
    text->SetColor({0, 0, 0, 1});
    text->SetAlignment(TextAnchor::MiddleCenter);
    Image img = Draw();
    // The label box is (80, 270)-(280, 370) on screen; count dark pixels inside and outside it.
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            bool dark = img.GetPixel(x, y).r < 128;
            bool in = x >= 80 && x < 280 && y >= 270 && y < 370;
            (in ? inside : outside) += dark;
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
    EXPECT_NE(CanvasRenderer::InterfaceCamera(), nullptr);
}

TEST_F(CanvasDrawTest, ALabelLaidOutOnceStillFollowsEveryChange) {
    // Drawn between changes, so a layout kept from an earlier frame would show.
    auto* go = GameObject::Create<RectTransform>("label", root);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta({600, 400});
    auto* text = go->AddComponent<Text>();
    text->SetText("HH HH");
    text->SetFontSize(120);
    text->SetColor({0, 0, 0, 1});
    text->SetAlignment(TextAnchor::UpperLeft);
    // Dark pixels in the left and the right half of the screen.
    auto halves = [&] {
        Image img = Draw();
        glm::ivec2 n(0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (img.GetPixel(x, y).r < 128) ++n[x < W / 2 ? 0 : 1];
        return n;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        int lines;
        size_t glyphs;
        bool rightHalfDark;
    };
    const Step steps[] = {
        {"as made", [] {}, 1, 4, true},
        {"narrowed to one word a line", [&] {
             rt->SetSizeDelta({200, 400});
             rt->SetAnchoredPosition({-200, 0});
         }, 2, 4, false},
        {"new text", [&] { text->SetText("HH HH HH"); }, 3, 6, false},
        {"widened", [&] {
             rt->SetSizeDelta({600, 400});
             rt->SetAnchoredPosition({0, 0});
         }, 1, 6, true},
        {"one word", [&] { text->SetText("HH"); }, 1, 2, false},
        {"to the right", [&] { text->SetAlignment(TextAnchor::UpperRight); }, 1, 2, true},
        {"smaller", [&] { text->SetFontSize(20); }, 1, 2, true},
    };
    float height = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        const glm::ivec2 dark = halves();
        EXPECT_EQ(text->Layout().lineCount, st.lines);
        EXPECT_EQ(text->Layout().quads.size(), st.glyphs);
        EXPECT_EQ(dark.y > 0, st.rightHalfDark) << dark.x << " dark on the left, " << dark.y << " on the right";
        if (std::string(st.what) == "smaller") EXPECT_LT(text->Layout().blockMax.y - text->Layout().blockMin.y, height / 2);
        height = text->Layout().blockMax.y - text->Layout().blockMin.y;
        if (st.lines == 1) EXPECT_FLOAT_EQ(text->PreferredSize().y, height) << "the unwrapped measure follows too";
    }
}

TEST_F(CanvasDrawTest, RawImageShowsItsTextureTintedAndItsUvRectOnly) {
    // Two texels, red then blue, drawn crisp so each fills its half of the rectangle.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    auto texture = Texture::FromPixels(2, 1, texels);
    texture->SetFilter(TextureFilter::Point);
    auto raw = [&](glm::vec2 pos) {
        auto* go = GameObject::Create<RectTransform>("raw", root);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta({200, 100});
        rt->SetAnchoredPosition(pos);
        auto* img = go->AddComponent<RawImage>();
        img->SetTexture(texture);
        return img;
    };
    raw({0, 200})->SetColor({1, 1, 1, 0.5f});  // half over the white background
    raw({0, -200})->SetUvRect({0.5f, 0, 0.5f, 1});
    Image img = Draw();
    // The first is (130, 395)-(230, 445) on screen, the second (130, 195)-(230, 245).
    ExpectColor(img, 150, 420, {255, 128, 128, 255});
    ExpectColor(img, 210, 420, {128, 128, 255, 255});
    ExpectColor(img, 150, 220, {0, 0, 255, 255});
    ExpectColor(img, 210, 220, {0, 0, 255, 255});
}

}  // namespace
