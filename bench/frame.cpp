// The player's whole frame: the main scene as the game builds it (library, ads and promotion
// side, controller, game screen), a picture of N triangles opened from the library the way a tap
// opens it, the first-run guide closed, every piece still in the tray, headless at 720 x 1280 with
// real rendering. Three views: the board as the game opens it (view 0), zoomed out to the whole
// picture (view 1) and zoomed in as close as the board goes (view 2). Each timed frame is one
// Engine::Step (input, routines, update, layout, drawing
// of every camera and canvas, the swap) with the pointer moving over the board, ended with
// glFinish so the GPU work of the frame is inside it; the frames before the first timed one are
// finished too. After each game frame the floor frame (bench/Floor.h: the picture's N triangles
// from one static buffer, same context) is timed, so the two run back to back.
//
// Counters:
//   ms_per_frame   median wall time of a frame
//   floor_ms       median wall time of the floor frame of the same N triangles
//   x_floor        ms_per_frame / floor_ms (target: at most 2.5)
//   us_per_piece   ms_per_frame per piece, in microseconds
//   triangles      triangles the game frame sends to the GPU
//   renewals       buffer storage renewals per frame (an orphan at a frame's start is one)
//   upload_kb      geometry sent to the GPU in the last frame (what stays on the GPU between
//                  frames, the board's outlines and labels at rest, is not sent again)
//   drawn          scene renderables drawn in the last frame (those outside the board camera's
//                  view are skipped)
//   peak_rss_mb    the process's peak resident memory so far (run one size alone, e.g.
//                  --benchmark_filter=pieces:1500/view:0, for a game's own figure; target for
//                  1,500 pieces: at most 180 MB); floor_rss_mb the floor's, taken before any
//                  game ran
//   cpu_ms         median processor time of the main thread in a frame (the software renderer's
//                  own threads are not in it; on a loaded machine this is the steadier figure)
//   p90_ms         90th percentile
//   max_ms         the slowest frame measured
//   ratio_60hz     ms_per_frame / 16.7 (at most 1.0 keeps 60 frames a second)
//   tray_buttons   pieces waiting in the tray
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

#include "Floor.h"
#include "StartGame.h"
#include "daily/LoadingScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Templates.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "screens/UIControl.h"
#include "screens/UIGuide.h"
#include "screens/UILibrary.h"
#include "screens/UILoadingScene.h"
#include "screens/scene/GameSceneBuilder.h"
#include "screens/scene/MainSceneParts.h"

namespace fs = std::filesystem;

namespace {

using benchgame::ResetPeakRss;
using benchgame::RssMb;

// The floor's peak resident memory: the context opened and a 1,500-triangle floor drawn, before
// any game ran in this process.
double gFloorRssMb = 0;

// x_floor of each size, by view, for the spread printed at the end.
std::map<int, double> gRatios[3];

// Level text of `n` triangles over the 512 x 512 picture: a grid of cells, each split in two,
// coloured from a palette of 16 keys.
std::string TriangleLevel(int n) {
    int cols = 1;
    while (cols * cols * 2 < n) ++cols;
    const float cell = 512.0f / cols;
    std::string out = "{\"size\":[512,512],\"path\":[";
    char buf[160];
    for (int i = 0; i < n; ++i) {
        const int c = i / 2;
        const double x = (c % cols) * cell, y = (c / cols) * cell, e = cell;
        if (i % 2 == 0)
            std::snprintf(buf, sizeof buf, "%s\"c%d@M%.2f,%.2fL%.2f,%.2fL%.2f,%.2f\"", i ? "," : "", i % 16, x, y, x + e, y, x,
                          y + e);
        else
            std::snprintf(buf, sizeof buf, "%s\"c%d@M%.2f,%.2fL%.2f,%.2fL%.2f,%.2f\"", i ? "," : "", i % 16, x + e, y, x + e,
                          y + e, x, y + e);
        out += buf;
    }
    out += "],\"color\":{";
    for (int k = 0; k < 16; ++k) {
        std::snprintf(buf, sizeof buf, "%s\"c%d\":\"%02x%02x%02x\"", k ? "," : "", k, 0x30 + k * 12, 0x80, 0xf0 - k * 12);
        out += buf;
    }
    out += "}}";
    return out;
}

void BM_GameFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int view = static_cast<int>(state.range(1));
    engine::Log::SetConsoleEnabled(false);
    const fs::path root = fs::temp_directory_path() / ("bench_frame_" + std::to_string(::getpid()) + "_" + std::to_string(n));
    fs::remove_all(root);
    benchgame::ResetEngine();
    engine::Paths::SetAssetRoot(POLY_ASSET_DIR_SOURCE);
    engine::Paths::ClearAssetOverlays();
    const fs::path data = root / "data", overlay = root / "overlay";
    fs::create_directories(data);
    fs::create_directories(overlay / "Level" / "json");
    fs::create_directories(overlay / "Textures" / "gray");
    const std::string name = "bench" + std::to_string(n);
    std::ofstream(overlay / "Level" / "json" / (name + ".json")) << TriangleLevel(n);
    const auto shipped = engine::Assets::ListFolder("Textures/gray");
    fs::create_symlink(engine::Assets::ResolvePath("Textures/gray/" + shipped.front(), engine::Assets::ImageExtensions()),
                       overlay / "Textures" / "gray" / (name + ".png"));
    engine::Paths::AddAssetOverlay(overlay.string());
    benchgame::OpenHeadless(data.string());

    benchgame::StartTheGame();
    for (int i = 0; i < 3000 && !benchgame::LibraryIsUp(); ++i) engine::Engine::Step();
    bool ok = benchgame::LibraryIsUp();
    if (ok) {
        polypuzzle::SceneControl()->SetCurrentLevel(name, Define::LevelType::normal);
        polypuzzle::SceneControl()->StartGameFromList(polypuzzle::SceneControl()->uiLibrary);
        auto ready = [] {
            return polypuzzle::SceneControl()->uiBoard && polypuzzle::SceneControl()->uiGame && polypuzzle::SceneControl()->uiBoard->polySaver &&
                   !polypuzzle::SceneControl()->uiBoard->polyList.empty() && polypuzzle::SceneControl()->uiGame->IsShow();
        };
        for (int i = 0; i < 3000 && !ready(); ++i) engine::Engine::Step();
        ok = ready();
    }
    if (!ok) {
        state.SkipWithError("the game never opened");
    } else {
        // The opening flight, the tray filling in: until the tray has stopped growing for a second;
        // the first-run guide is closed as a player closes it.
        size_t buttons = 0;
        for (int still = 0, i = 0; still < 60 && i < 6000; ++i) {
            engine::Engine::Step();
            if (polypuzzle::SceneControl()->uiGuide && polypuzzle::SceneControl()->uiGuide->IsShow()) polypuzzle::SceneControl()->uiGuide->ClickCancel();
            const size_t now = polypuzzle::SceneControl()->uiGame->polyButtons.size();
            still = now == buttons ? still + 1 : 0;
            buttons = now;
        }
        UIBoard* board = polypuzzle::SceneControl()->uiBoard;
        if (view == 1) {
            // Out to the whole picture, over its middle, as a pinch out to the end leaves it.
            if (engine::Transform* cam = board->boardCamera.transform())
                cam->SetPosition({0, 0, board->boardCamera.originFocalDist});
            board->ApplyZoomStep(board->minScale);
        } else if (view == 2) {
            // In to the closest zoom over the picture's middle: most pieces lie outside the view.
            if (engine::Transform* cam = board->boardCamera.transform())
                cam->SetPosition({0, 0, board->boardCamera.originFocalDist});
            board->ApplyZoomStep(board->maxScale);
        }
        for (int i = 0; i < 30; ++i) engine::Engine::Step();  // the guide's closing, the zoom settled
        glFinish();
        benchfloor::Scene floor(n);
        floor.Frame();
        std::vector<double> times, cpu, floorTimes;
        int frame = 0;
        uint64_t renewals0 = 0;
        for (auto _ : state) {
            // The pointer wanders over the board without pressing: hover tests run every frame.
            const float t = static_cast<float>(frame++ % 120) / 120.0f;
            engine::Input::SetMousePosition(glm::vec2(160.0f + 400.0f * t, 500.0f + 300.0f * t));
            if (frame == 1) renewals0 = engine::Renderer::storageRenewals();
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = benchgame::ThreadCpuMs();
            engine::Engine::Step();
            glFinish();
            cpu.push_back(benchgame::ThreadCpuMs() - c0);
            const auto t1 = std::chrono::steady_clock::now();
            const double s = std::chrono::duration<double>(t1 - t0).count();
            times.push_back(s * 1000.0);
            state.SetIterationTime(s);
            floorTimes.push_back(floor.Frame());
        }
        const double median = benchgame::Percentile(times, 0.5);
        state.counters["pieces"] = n;
        state.counters["tray_buttons"] = static_cast<double>(polypuzzle::SceneControl()->uiGame->polyButtons.size());
        state.counters["ms_per_frame"] = median;
        state.counters["cpu_ms"] = benchgame::Percentile(cpu, 0.5);
        state.counters["p90_ms"] = benchgame::Percentile(times, 0.9);
        state.counters["max_ms"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
        state.counters["ratio_60hz"] = median / 16.7;
        const double floorMs = benchgame::Percentile(floorTimes, 0.5);
        state.counters["floor_ms"] = floorMs;
        state.counters["x_floor"] = floorMs > 0 ? median / floorMs : 0;
        state.counters["us_per_piece"] = median * 1000.0 / n;
        state.counters["triangles"] = static_cast<double>(engine::Renderer::lastTriangles());
        state.counters["upload_kb"] = static_cast<double>(engine::Renderer::lastUploadedBytes()) / 1024.0;
        state.counters["drawn"] = engine::Renderer::lastDrawnRenderables();
        state.counters["renewals"] =
            frame > 0 ? static_cast<double>(engine::Renderer::storageRenewals() - renewals0) / frame : 0;
        state.counters["peak_rss_mb"] = RssMb("VmHWM:");
        state.counters["floor_rss_mb"] = gFloorRssMb;
        if (floorMs > 0) gRatios[view][n] = median / floorMs;
    }
    engine::Engine::Shutdown();
    benchgame::ResetEngine();
    engine::Paths::SetPersistentDataPath(data.string());  // nothing lands in the user's folder
    engine::Paths::ClearAssetOverlays();
    engine::Renderer::Uninstall();
    engine::Engine::SetBackend(nullptr);
    engine::Prefs::Close();
    fs::remove_all(root);
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"pieces", "view"})
    ->ArgsProduct({{100, 600, 1500, 5000}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        engine::Log::SetConsoleEnabled(false);
        ResetPeakRss();
        benchfloor::Start();
        benchfloor::Scene(1500).Frame();
        gFloorRssMb = RssMb("VmHWM:");
        engine::Engine::SetBackend(nullptr);
    }
    benchmark::RunSpecifiedBenchmarks();
    // Per-piece cost flat from 100 to 5,000 pieces: the spread of x_floor over the sizes run.
    for (int view = 0; view < 3; ++view) {
        if (gRatios[view].size() < 2) continue;
        double lo = 1e9, hi = 0;
        for (auto [n, r] : gRatios[view]) lo = std::min(lo, r), hi = std::max(hi, r);
        std::printf("view %d: x_floor from %.2f to %.2f over %zu sizes, spread %.2f (targets: x_floor <= 2.5, spread <= 1.3)\n",
                    view, lo, hi, gRatios[view].size(), hi / lo);
    }
    std::printf("floor peak RSS %.1f MB (target for a 1,500-piece game: <= 180 MB)\n", gFloorRssMb);
    benchmark::Shutdown();
    return 0;
}
