// Rendering benchmarks: a board of 2,000 triangulated pieces with outlines and labels at
// 720 x 1280 off-screen (headless GL), and the triangulation throughput of pieces of 3 to 12
// corners (bench_triangulate times the triangulator against earcut). The time column is the time
// per frame (wall clock, GPU included); draw_calls is the number of draw calls of one frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Backends.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Triangulate.h"

namespace {

// A star-shaped outline with `n` corners around (cx, cy); every other corner pulled in, so most
// outlines are concave, as pieces of a picture often are.
std::vector<glm::vec2> Outline(std::mt19937& rng, int n, float cx, float cy, float radius) {
    std::uniform_real_distribution<float> jitter(0.55f, 1.0f);
    std::vector<glm::vec2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * (i + 0.3f * jitter(rng)) / n;
        float r = radius * (i % 2 ? jitter(rng) * 0.7f : jitter(rng));
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

void BM_RenderBoard(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine::ResetForTests();
    engine::Engine::SetBackend(engine::CreateHeadlessBackend(720, 1280));
    const int pieces = static_cast<int>(state.range(0));

    auto* camGo = engine::GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->SetFieldOfView(60);
    cam->SetBackgroundColor({1, 1, 1, 1});
    camGo->transform()->SetPosition({0, 0, -1280.0f * 0.5f / std::tan(glm::radians(30.0f))});

    // Pieces on a grid over the 720 x 1280 board, each a fill and a number label; the outlines
    // go through a post-render hook as one quad per edge, the way the board draws them.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> corners(3, 12);
    auto* board = engine::GameObject::Create("Board");
    std::vector<std::vector<glm::vec2>> outlines;
    const int cols = 40;
    const float cell = 720.0f / cols;
    for (int i = 0; i < pieces; ++i) {
        float cx = -360 + cell * (i % cols + 0.5f), cy = 640 - cell * (i / cols + 0.5f);
        auto outline = Outline(rng, corners(rng), 0, 0, cell * 0.5f);
        auto* piece = engine::GameObject::Create("Piece", board->transform());
        piece->transform()->SetLocalPosition({cx, cy, 0});
        auto* fill = piece->AddComponent<engine::MeshRenderer>();
        fill->SetMesh(engine::Mesh::FromPolygon(outline));
        fill->SetMaterial(engine::Material::Create(engine::ShaderKind::Color, {(i % 13) / 13.0f, 0.6f, (i % 5) / 5.0f, 1}));
        auto* label = engine::GameObject::Create("Number", piece->transform())->AddComponent<engine::TextMesh>();
        label->SetText(std::to_string(i + 1));
        label->SetFontSize(60);
        label->SetColor({0, 0, 0, 1});
        for (auto& p : outline) p += glm::vec2(cx, cy);
        outlines.push_back(std::move(outline));
    }
    cam->AddPostRender([&outlines](engine::Camera&, engine::SpriteBatch& batch) {
        const float w = 0.5f;
        for (const auto& poly : outlines)
            for (size_t i = 0; i < poly.size(); ++i) {
                glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
                glm::vec2 n = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x)) * w;
                batch.DrawQuad({glm::vec3(a - n, 0), glm::vec3(a + n, 0), glm::vec3(b + n, 0), glm::vec3(b - n, 0)},
                               glm::vec4(0, 0, 0, 1));
            }
    });

    engine::Renderer::RenderFrame();  // warm-up: shaders, glyphs
    for (auto _ : state) {
        engine::Renderer::RenderFrame();
        glFinish();  // count the GPU's share of the frame too
    }
    state.counters["draw_calls"] = engine::Renderer::lastDrawCalls();
    state.counters["pieces"] = pieces;

    engine::World::Get().Clear();
    engine::Engine::SetBackend(nullptr);
}
BENCHMARK(BM_RenderBoard)->Arg(2000)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Triangulate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937 rng(11);
    std::vector<std::vector<glm::vec2>> polys;
    for (int i = 0; i < 256; ++i) polys.push_back(Outline(rng, n, 256, 320, 40));
    size_t k = 0;
    for (auto _ : state) {
        auto idx = engine::Triangulate(polys[k++ & 255]);
        benchmark::DoNotOptimize(idx.data());
    }
    state.SetItemsProcessed(state.iterations());  // items = polygons
}
BENCHMARK(BM_Triangulate)->DenseRange(3, 12);

}  // namespace

BENCHMARK_MAIN();
