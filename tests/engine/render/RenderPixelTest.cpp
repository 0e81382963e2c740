// What actually lands in the frame: fills, outlines, text, hooks, render targets and the
// screenshot, read back from the GPU.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "RenderFixture.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

// The outline is in the object's own units and pos shifts it, so pixel (x, y) shows local point (x
// - pos.x, y - pos.y). The renderer is returned so that a test can reach its material, its
// transform or its game object afterwards.
MeshRenderer* AddPolygon(const std::vector<glm::vec2>& outline, glm::vec4 colour, glm::vec3 pos = glm::vec3(0)) {
    auto* go = GameObject::Create("Poly");
    go->transform()->SetPosition(pos);
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->SetMesh(Mesh::FromPolygon(outline));
    mr->SetMaterial(Material::Create(ShaderKind::Color, colour));
    return mr;
}

TEST_F(RenderTest, ConcavePolygonFillsItsOwnShapeOnly) {
    // An L: the notch at the top right must stay background. Clockwise on purpose.
    AddPolygon({{0, 100}, {40, 100}, {40, 40}, {100, 40}, {100, 0}, {0, 0}}, {1, 0, 0, 1}, {50, 30, 0});
    // The shape is shifted by (50, 30). Pixel (70, 110) is local (20, 80), inside the arm that
    // spans x 0 to 40; pixel (130, 110) is local (80, 80), right of that arm and above the foot,
    // which ends at y = 40. A fill that took the convex hull or ignored the winding would fail
    // here.
    Image img = Draw();
    EXPECT_PIXEL(img, 70, 110, kRed);   // upright arm
    EXPECT_PIXEL(img, 130, 50, kRed);   // foot, to the right
    EXPECT_PIXEL(img, 130, 110, kWhite);  // the notch
    EXPECT_PIXEL(img, 20, 60, kWhite);  // left of the shape
    EXPECT_PIXEL(img, 70, 140, kWhite);  // above it
}

TEST_F(RenderTest, MaterialAlphaFadesTheFill) {
    auto* mr = AddPolygon({{0, 0}, {W, 0}, {W, H}, {0, H}}, {0, 0, 1, 1});
    // Blue at half strength over white leaves red and green at 0.5 * 255 = 127.5, while blue stays
    // at 255 from both sides.
    mr->material()->SetFloat("_Alpha", 0.5f);
    Image img = Draw();
    EXPECT_PIXEL(img, 100, 80, glm::u8vec4(128, 128, 255, 255));
    // The same material is changed between two frames, so a value kept from the first draw would
    // show up as a blue tint.
    mr->material()->SetFloat("_Alpha", 0.0f);
    EXPECT_PIXEL(Draw(), 100, 80, kWhite);
}

TEST_F(RenderTest, LaterSiblingDrawsOnTopAtEqualDepth) {
    // Pieces under one parent: moving one to the end of its siblings brings it to the top.
    auto* board = GameObject::Create("Board");
    auto* bottom = AddPolygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {1, 0, 0, 1});
    auto* top = AddPolygon({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, {0, 0, 0, 1});
    // Parenting order sets the sibling order: the red square becomes the first child and the black
    // one the second. They overlap from 50 to 100 on both axes, so (75, 75) shows whichever was
    // drawn last.
    bottom->transform()->SetParent(board->transform());
    top->transform()->SetParent(board->transform());
    EXPECT_PIXEL(Draw(), 75, 75, kBlack);
    bottom->transform()->SetAsLastSibling();
    EXPECT_PIXEL(Draw(), 75, 75, kRed);
}

TEST_F(RenderTest, ClosedLineOutlinesASquareAndLeavesItsInside) {
    auto* go = GameObject::Create("Outline");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{50, 30, 0}, {150, 30, 0}, {150, 130, 0}, {50, 130, 0}});
    line->SetLoop(true);
    // Half the width lies on either side of the path, so the bottom edge fills y 27 to 33 and the
    // sample at y = 38 is 5 pixels clear of it.
    line->SetWidth(6);
    // Both ends get one colour, so a sample anywhere along the stroke can expect plain red.
    line->SetStartColor({1, 0, 0, 1});
    line->SetEndColor({1, 0, 0, 1});
    Image img = Draw();
    EXPECT_PIXEL(img, 100, 30, kRed);   // bottom edge
    EXPECT_PIXEL(img, 150, 80, kRed);   // right edge
    EXPECT_PIXEL(img, 50, 80, kRed);    // left edge: the closing segment
    EXPECT_PIXEL(img, 150, 130, kRed);  // a mitred corner is filled
    EXPECT_PIXEL(img, 100, 80, kWhite);
    EXPECT_PIXEL(img, 100, 38, kWhite);  // just inside the 6-unit stroke
}

TEST_F(RenderTest, LineColourRunsFromStartToEnd) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 80, 0}, {200, 80, 0}});
    line->SetWidth(10);
    line->SetStartColor({1, 0, 0, 1});
    line->SetEndColor({0, 0, 1, 1});
    Image img = Draw();
    // The samples sit 5 pixels in from the ends. At about 5/200 of the way, red has dropped to
    // roughly 249 and blue has risen to roughly 6, which leaves some room before the limits of 240
    // and 15.
    glm::u8vec4 left = img.GetPixel(5, 80), right = img.GetPixel(195, 80);
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.b, 15);
    EXPECT_GT(right.b, 240);
    EXPECT_LT(right.r, 15);
}

TEST_F(RenderTest, TextMeshDrawsUprightGlyphsAtItsAnchor) {
    auto* go = GameObject::Create("Label");
    go->transform()->SetPosition({100, 80, 0});
    auto* text = go->AddComponent<TextMesh>();
    text->SetText("L");
    text->SetFontSize(1000);  // 100 units tall
    text->SetColor({0, 0, 0, 1});
    Image img = Draw();
    const TextLayout& layout = text->layout();
    // This has to stop the test on failure, because quads[0] is read next.
    ASSERT_EQ(layout.quads.size(), 1u);
    // The glyph's own box, in pixels (the object sits at (100, 80)).
    const glm::vec2 lo = layout.quads[0].min + glm::vec2(100, 80), hi = layout.quads[0].max + glm::vec2(100, 80);
    int darkLeft = 0, darkTopRight = 0, darkBottomRight = 0;
    // The division rounds down, and the added 1 makes up for the lost fraction, so the loops stay
    // off the margin.
    const int pad = Font::kPadding * 100 / 48 + 1;  // the glyph quad carries a distance-field margin
    for (int y = int(lo.y) + pad; y < int(hi.y) - pad; ++y)
        for (int x = int(lo.x) + pad; x < int(hi.x) - pad; ++x) {
            // Black text on white: a level under 100 means mostly covered, so faint pixels along
            // the smoothed edges do not count.
            const bool dark = img.GetPixel(x, y).r < 100;
            // Both run from 0 to 1 over the whole quad, margin included, with v growing upwards as
            // the pixel rows do.
            const float u = (x - lo.x) / (hi.x - lo.x), v = (y - lo.y) / (hi.y - lo.y);
            if (u < 0.3f) darkLeft += dark;
            if (u > 0.6f && v > 0.6f) darkTopRight += dark;
            if (u > 0.6f && v < 0.2f) darkBottomRight += dark;
        }
    // The counts are lower bounds, which leaves the exact stroke width to the font. The zero at
    // the top right is strict: an L drawn upside down would put its foot there, and a mirrored one
    // its upright.
    EXPECT_GT(darkLeft, 300) << "the upright stroke of the L";
    EXPECT_GT(darkBottomRight, 50) << "the foot of the L";
    EXPECT_EQ(darkTopRight, 0) << "an L has nothing at its top right";
    // Centred on the object's origin.
    const glm::vec2 centre = (layout.blockMin + layout.blockMax) * 0.5f;
    EXPECT_NEAR(centre.x, 0, 1);
    EXPECT_NEAR(centre.y, 0, 1);
    EXPECT_PIXEL(img, 5, 5, kWhite);
}

TEST_F(RenderTest, PostRenderHookDrawsAfterTheCameraWithItsProjection) {
    AddPolygon({{0, 0}, {W, 0}, {W, H}, {0, H}}, {1, 0, 0, 1});
    int calls = 0;
    // The hook holds a reference to the local counter, so it may run only while this test body
    // does.
    cam->AddPostRender([&](Camera& c, SpriteBatch& batch) {
        ++calls;
        EXPECT_EQ(&c, cam);
        // The corners are given in world units and must land on pixels 10 to 30, which holds only
        // if the batch uses the camera's projection. Being black over red also shows that the hook
        // ran after the fill.
        batch.DrawQuad({glm::vec3(10, 10, 0), glm::vec3(10, 30, 0), glm::vec3(30, 30, 0), glm::vec3(30, 10, 0)}, {0, 0, 0, 1});
    });
    Image img = Draw();
    EXPECT_EQ(calls, 1);
    EXPECT_PIXEL(img, 20, 20, kBlack);  // over the red fill
    EXPECT_PIXEL(img, 40, 20, kRed);
}

TEST_F(RenderTest, InterfaceHookClipsToItsRectangle) {
    cam->AddDrawInterface([](Camera&, SpriteBatch& batch) {
        // The quad covers the whole screen but the clip stops at x = 100, so 50 is painted and 150
        // is not. The clip spans the full height, so this checks the horizontal limit alone. The
        // pop ends the clip for later drawing in the batch.
        batch.PushClipRect({0, 0, 100, 160});
        batch.DrawQuad({glm::vec3(0, 0, 0), glm::vec3(0, H, 0), glm::vec3(W, H, 0), glm::vec3(W, 0, 0)}, {1, 0, 0, 1});
        batch.PopClipRect();
    });
    Image img = Draw();
    EXPECT_PIXEL(img, 50, 80, kRed);
    EXPECT_PIXEL(img, 150, 80, kWhite);
}

TEST_F(RenderTest, FlushesOfAFrameStreamIntoStorageKeptFromFrameToFrame) {
    // Forty columns, each its own flush (a clip apiece), each of `layers` quads over the whole
    // column, red under a last quad of the column's own colour. The first frame holds more than
    // the buffers' first storage, so it grows part-way; later frames of the same size or smaller
    // renew the storage once at their start and draw the same picture.
    constexpr int kColumns = 40, kWidth = W / kColumns;
    int layers = 120;
    SpriteBatch* used = nullptr;
    auto colour = [](int c) { return c % 2 ? glm::vec4(0, 0, 1, 1) : glm::vec4(0, 0, 0, 1); };
    cam->AddDrawInterface([&](Camera&, SpriteBatch& batch) {
        used = &batch;
        for (int c = 0; c < kColumns; ++c) {
            batch.PushClipRect({c * kWidth, 0, kWidth, H});
            const float x0 = float(c * kWidth), x1 = x0 + kWidth;
            const std::array<glm::vec3, 4> q{glm::vec3(x0, 0, 0), glm::vec3(x0, H, 0), glm::vec3(x1, H, 0), glm::vec3(x1, 0, 0)};
            for (int k = 1; k < layers; ++k) batch.DrawQuad(q, {1, 0, 0, 1});
            batch.DrawQuad(q, colour(c));
            batch.PopClipRect();
        }
    });
    auto check = [&](const Image& img) {
        for (int c = 0; c < kColumns; ++c) {
            SCOPED_TRACE("column " + std::to_string(c));
            EXPECT_PIXEL(img, c * kWidth + kWidth / 2, H / 2, glm::u8vec4(colour(c) * 255.0f));
        }
    };
    check(Draw());
    ASSERT_NE(used, nullptr);
    const size_t frameVertices = size_t(kColumns) * layers * 4;
    EXPECT_GT(frameVertices, 4096u) << "the frame must outgrow the first storage";
    EXPECT_EQ(Renderer::lastDrawCalls(), kColumns);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame == 2) layers = 30;
        const uint64_t before = used->storageRenewals();
        check(Draw());
        EXPECT_EQ(used->storageRenewals(), before + 1) << "one orphan per frame, no growth";
        EXPECT_GE(used->vertexCapacity(), frameVertices);
    }
}

TEST_F(RenderTest, CullingMaskAndDepthOrderChooseWhatIsSeen) {
    auto* hidden = AddPolygon({{0, 0}, {W, 0}, {W, H}, {0, H}}, {1, 0, 0, 1});
    hidden->gameObject()->SetLayer(9);
    // Layers are bits of the mask: this clears bit 9 and leaves the others set, so the camera
    // skips just the polygon's layer.
    cam->SetCullingMask(~(1u << 9));
    EXPECT_PIXEL(Draw(), 100, 80, kWhite);

    // A second camera drawn later (higher depth) sees only layer 9 and keeps what is below.
    auto* go = GameObject::Create("Overlay");
    go->transform()->SetPosition({W / 2.0f, H / 2.0f, -10});
    auto* overlay = go->AddComponent<Camera>();
    overlay->SetOrthographic(true);
    overlay->SetOrthographicSize(H / 2.0f);
    // Clearing depth alone leaves the colours already in the frame, instead of filling the
    // viewport with a background.
    overlay->SetClearFlags(CameraClearFlags::Depth);
    overlay->SetCullingMask(1u << 9);
    overlay->SetDepth(1);
    // The rectangle is in fractions of the screen: half of 200 pixels, so the overlay reaches x =
    // 100 and pixel 150 keeps the main camera's white.
    overlay->SetRect({0, 0, 0.5f, 1});
    Image img = Draw();
    EXPECT_PIXEL(img, 50, 80, kRed);
    EXPECT_PIXEL(img, 150, 80, kWhite);
    overlay->SetDepth(-1);  // drawn first, then cleared by the main camera
    EXPECT_PIXEL(Draw(), 50, 80, kWhite);
}

TEST_F(RenderTest, CameraRendersIntoATargetThatCanBeReadBack) {
    AddPolygon({{0, 0}, {100, 0}, {100, 160}, {0, 160}}, {1, 0, 0, 1});
    auto target = std::make_shared<RenderTexture>(W, H, 24);
    cam->SetTargetTexture(target);
    // Render draws this camera at once, without a frame from Draw, so the target can be read on
    // the next line.
    cam->Render();
    Image full = target->ReadPixels();
    EXPECT_PIXEL(full, 50, 80, kRed);
    EXPECT_PIXEL(full, 150, 80, kWhite);
    // The arguments are x, y, width and height. The part covers columns 90 to 109, so its column 5
    // is 95 in the target, inside the fill, and its column 15 is 105, outside it.
    Image part = target->ReadPixels(90, 0, 20, 10);  // straddles the fill's right edge
    EXPECT_PIXEL(part, 5, 5, kRed);
    EXPECT_PIXEL(part, 15, 5, kWhite);
    // 190 + 20 = 210 passes the width of 200: a region that does not fit throws and is not cut
    // down.
    EXPECT_THROW(target->ReadPixels(190, 0, 20, 10), std::out_of_range);
    // The target's colour texture reads back the same.
    EXPECT_PIXEL(target->colorTexture()->ReadPixels(), 50, 80, kRed);
}

TEST_F(RenderTest, ScreenshotWritesTheLastFrameAsPng) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "shot.png").string();
    EXPECT_FALSE(SaveScreenshot(path)) << "nothing drawn yet";
    AddPolygon({{0, 0}, {W, 0}, {W, 40}, {0, 40}}, {1, 0, 0, 1});
    Engine::Step();  // nothing installed: the frame loop alone does not draw
    Renderer::Install();
    // With the renderer installed, the step itself draws the frame, and that gives the screenshot
    // something to save.
    Engine::Step();
    ASSERT_TRUE(SaveScreenshot(path));
    Image png = Image::LoadFile(path);
    ASSERT_EQ(png.width(), W);
    ASSERT_EQ(png.height(), H);
    EXPECT_PIXEL(png, 100, 20, kRed);  // bottom stays bottom through the file
    EXPECT_PIXEL(png, 100, 120, kWhite);
    // A folder that does not exist is reported through the return value, not by an exception.
    EXPECT_FALSE(SaveScreenshot((dir.path() / "missing-folder" / "x.png").string()));
    Renderer::Uninstall();
}

TEST_F(RenderTest, BoardOfPolygonsDrawsInAFixedNumberOfCalls) {
    auto build = [](int n) {
        auto* root = GameObject::Create("Board");
        for (int i = 0; i < n; ++i) {
            float x = float(i % 40) * 4, y = float(i / 40) * 4;  // all in view, none culled
            auto* piece = GameObject::Create("Piece", root->transform());
            piece->transform()->SetLocalPosition({x, y, 0});
            auto* fill = piece->AddComponent<MeshRenderer>();
            fill->SetMesh(Mesh::FromPolygon(std::vector<glm::vec2>{{0, 0}, {4, 0}, {4, 4}, {2, 5}, {0, 4}}));
            fill->SetMaterial(Material::Create(ShaderKind::Color, {float(i % 7) / 7, 0.5f, 0.5f, 1}));
            auto* outline = GameObject::Create("Stroke", piece->transform())->AddComponent<LineRenderer>();
            outline->SetUseWorldSpace(false);
            outline->SetPositions({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 5, 0}, {0, 4, 0}});
            outline->SetLoop(true);
            outline->SetWidth(0.5f);
            auto* label = GameObject::Create("Label", piece->transform())->AddComponent<TextMesh>();
            label->SetText(std::to_string(i + 1));
            label->SetColor({0, 0, 0, 1});
        }
        return root;
    };
    auto* small = build(50);
    Draw();
    const int callsSmall = Renderer::lastDrawCalls();
    DestroyImmediate(small);
    build(1500);
    Draw();
    EXPECT_EQ(Renderer::lastDrawCalls(), callsSmall);
    EXPECT_LE(Renderer::lastDrawCalls(), 2) << "fills and outlines in one batch, labels in another";
    EXPECT_EQ(Renderer::lastDrawnRenderables(), 1500 * 3);
}

TEST_F(RenderTest, KeptGeometryIsSentOnceItsKeyStandsStillAndDrawsInSubmissionOrder) {
    // Under a red stream quad, over a blue one: a kept part of two states (a plain quad and a
    // textured one above it), then a small black quad of the stream on top.
    StaticGeometry kept;
    uint64_t key = 7;
    glm::vec4 colour(0, 1, 0, 1);
    bool clipInside = false;
    SpriteBatch* used = nullptr;
    auto quad = [](float x0, float y0, float x1, float y1) {
        return std::array<glm::vec3, 4>{glm::vec3(x0, y0, 0), glm::vec3(x0, y1, 0), glm::vec3(x1, y1, 0), glm::vec3(x1, y0, 0)};
    };
    cam->AddDrawInterface([&](Camera&, SpriteBatch& batch) {
        used = &batch;
        batch.DrawQuad(quad(0, 0, W, H), {0, 0, 1, 1});
        batch.DrawStatic(kept, key, [&](SpriteBatch& b) {
            b.DrawQuad(quad(0, 0, 100, H), colour);
            b.DrawQuad(quad(50, 0, 100, H), {1, 1, 0, 1}, Texture::White().get());
            if (clipInside) {
                b.PushClipRect({0, 0, 10, 10});
                b.PopClipRect();
            }
        });
        batch.DrawQuad(quad(60, 60, 70, 70), {0, 0, 0, 1});
    });
    constexpr int64_t kQuadBytes = 4 * sizeof(Vertex) + 6 * sizeof(uint32_t);
    auto check = [&](const Image& img, glm::u8vec4 left) {
        EXPECT_PIXEL(img, 20, 80, left);
        EXPECT_PIXEL(img, 80, 80, glm::u8vec4(255, 255, 0, 255));
        EXPECT_PIXEL(img, 65, 65, kBlack);
        EXPECT_PIXEL(img, 150, 80, glm::u8vec4(0, 0, 255, 255));
    };
    const glm::u8vec4 green(0, 255, 0, 255), red(255, 0, 0, 255);
    check(Draw(), green);
    EXPECT_EQ(kept.fills(), 0u) << "a first sight goes through the stream";
    check(Draw(), green);
    EXPECT_EQ(kept.fills(), 1u) << "the same key a second time is kept";
    for (int frame = 0; frame < 2; ++frame) {
        check(Draw(), green);
        EXPECT_EQ(kept.fills(), 1u);
        EXPECT_EQ(used->uploadedBytes(), 2 * kQuadBytes) << "only the stream's two quads are sent";
    }
    // A key that moves every frame keeps the geometry in the stream, each frame right.
    for (int frame = 0; frame < 3; ++frame) {
        colour = frame % 2 ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 0, 1);
        ++key;
        check(Draw(), frame % 2 ? green : red);
        EXPECT_EQ(kept.fills(), 1u);
    }
    check(Draw(), red);
    EXPECT_EQ(kept.fills(), 2u) << "settled again: kept under the last key";
    ++key;
    clipInside = true;
    check(Draw(), red);  // the stream takes a clip
    EXPECT_THROW(Draw(), std::logic_error) << "kept geometry cannot";
}

TEST_F(RenderTest, ABoardAtRestIsDrawnFromKeptBuffersAndEveryChangeShows) {
    // Forty squares of 20 units in a grid that fills the view; nothing else in the frame.
    std::vector<MeshRenderer*> pieces;
    for (int i = 0; i < 40; ++i)
        pieces.push_back(AddPolygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {0, 0, 1, 1},
                                    {float(i % 10) * 20, float(i / 10) * 20, 0}));
    const glm::u8vec4 blue(0, 0, 255, 255);
    Draw();
    EXPECT_GT(Renderer::lastUploadedBytes(), 0);
    Draw();  // the run is kept now
    EXPECT_PIXEL(Draw(), 10, 10, blue);
    EXPECT_EQ(Renderer::lastUploadedBytes(), 0) << "nothing moved, nothing is sent";

    struct Change {
        const char* what;
        std::function<void()> apply;
        glm::ivec2 spot;
        glm::u8vec4 seen;
    };
    const Change changes[] = {
        {"moved", [&] { pieces[0]->transform()->SetPosition({10, 100, 0}); }, {15, 105}, blue},
        {"left its old place", [] {}, {5, 5}, kWhite},
        {"recoloured", [&] { pieces[1]->material()->SetColor({1, 0, 0, 1}); }, {30, 10}, kRed},
        {"faded", [&] { pieces[2]->material()->SetFloat("_Alpha", 0.0f); }, {50, 10}, kWhite},
        {"hidden", [&] { pieces[3]->SetEnabled(false); }, {70, 10}, kWhite},
        {"reshaped", [&] { pieces[4]->SetMesh(Mesh::FromPolygon(std::vector<glm::vec2>{{0, 0}, {5, 0}, {5, 5}, {0, 5}})); },
         {95, 15}, kWhite},
        {"destroyed", [&] { DestroyImmediate(pieces[5]->gameObject()); }, {110, 10}, kWhite},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_PIXEL(Draw(), c.spot.x, c.spot.y, c.seen);  // the frame of the change
        EXPECT_PIXEL(Draw(), c.spot.x, c.spot.y, c.seen);  // kept again
        EXPECT_PIXEL(Draw(), c.spot.x, c.spot.y, c.seen);
        EXPECT_EQ(Renderer::lastUploadedBytes(), 0);
    }
    EXPECT_PIXEL(Draw(), 130, 10, blue) << "the pieces left alone";
}

TEST_F(RenderTest, AZoomedCameraDrawsOnlyWhatReachesIntoItsView) {
    // A perspective camera close over a board: pieces and labels inside its view, across its
    // edge and beyond it; only the last are left out.
    cam->SetOrthographic(false);
    cam->SetFieldOfView(60);
    cam->transform()->SetPosition({0, 0, -100});  // sees x in (-72, 72), y in (-58, 58) at z = 0
    struct Case {
        const char* what;
        glm::vec3 at;
        bool label;
        bool drawn;
    };
    const Case cases[] = {
        {"piece in the middle", {-5, -5, 0}, false, true},
        {"piece across the right edge", {60, -5, 0}, false, true},
        {"piece beyond the right edge", {120, -5, 0}, false, false},
        {"piece beyond the bottom edge", {-5, -140, 0}, false, false},
        {"piece behind the camera", {-5, -5, -200}, false, false},
        {"label across the top edge", {0, 56, 0}, true, true},
        {"label far to the left", {-300, 0, 0}, true, false},
    };
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.label) {
            auto* go = GameObject::Create("Label");
            go->transform()->SetPosition(c.at);
            auto* text = go->AddComponent<TextMesh>();
            text->SetText("8");
            text->SetFontSize(100);
            text->SetColor({1, 0, 0, 1});
        } else {
            AddPolygon({{0, 0}, {30, 0}, {30, 10}, {0, 10}}, {1, 0, 0, 1}, c.at);
        }
        Draw();
        expected += c.drawn;
        EXPECT_EQ(Renderer::lastDrawnRenderables(), expected);
    }
    // What is drawn of the piece across the edge lands at the edge.
    const glm::vec3 s = cam->WorldToScreenPoint({70, 0, 0});
    ASSERT_LT(s.x, W);
    EXPECT_PIXEL(Draw(), int(s.x), int(s.y), kRed);
}

TEST_F(RenderTest, PngRoundTripKeepsPixelsAndOrientation) {
    Image img(3, 2, glm::u8vec4(0, 0, 0, 255));
    // The two marked pixels sit in opposite corners and differ in colour, so a flip along either
    // axis changes the pixel list compared below.
    img.SetPixel(0, 0, {255, 0, 0, 255});    // bottom-left
    img.SetPixel(2, 1, {0, 255, 0, 128});    // top-right, half transparent
    Image back = Image::DecodePng(img.EncodePng());
    EXPECT_EQ(back.pixels(), img.pixels());
    Image rgb = Image::DecodePng(img.EncodePng(false));
    // Dropping alpha must leave the colour as stored: green stays 255 and is not scaled by the old
    // alpha of 128.
    EXPECT_EQ(rgb.GetPixel(2, 1), glm::u8vec4(0, 255, 0, 255));  // alpha dropped
    // Four bytes are shorter than the eight-byte PNG signature, so decoding has to fail.
    const std::vector<uint8_t> junk = {1, 2, 3, 4};
    EXPECT_THROW(Image::DecodePng(junk), std::runtime_error);
}

}  // namespace

namespace {

TEST_F(RenderTest, PerspectiveDrawingLandsWhereWorldToScreenPointSays) {
    using namespace engine;
    cam->SetOrthographic(false);
    cam->SetFieldOfView(60);
    // Off centre on both axes, so a swapped sign or axis in the projection would move the squares
    // away from the expected pixels.
    cam->transform()->SetPosition({30, -20, -400});
    const glm::vec3 spots[] = {{0, 0, 0}, {-120, 60, 0}, {90, -80, 50}};
    for (const auto& p : spots) {
        // At 400 units or more the 6-unit square is only two to three pixels wide, so 12 pixels to
        // the right is background.
        auto* mr = AddPolygon({{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}, {1, 0, 0, 1}, p);
        Image img = Draw();
        glm::vec3 s = cam->WorldToScreenPoint(p);
        EXPECT_PIXEL(img, int(s.x), int(s.y), kRed);
        EXPECT_PIXEL(img, int(s.x) + 12, int(s.y), kWhite);
        // Removed before the next spot, so a frame never shows more than one square.
        DestroyImmediate(mr->gameObject());
    }
}

}  // namespace
