// The board with the game's own scene parts.
//
// BM_BuildPieces: the frame in which the board builds every piece of a picture (parse, fill
// triangulation, centroid, label size, outline registration, first look). The time column is that
// one frame; per_piece divides it by the piece count. It has to fit a 16 ms frame at 2,000.
//
// BM_BoardFrame: one drawn frame of a board in play at 720 x 1280 (headless GL): every other
// piece painted, the rest outlined with their numbers showing, and the tray along the bottom.
// draw_calls must not grow with the number of pieces.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/Messenger.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "puzzle/GLLineRenderer.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "puzzle/UIPoly.h"
#include "screens/UIControl.h"
#include "screens/scene/GameSceneBuilder.h"

namespace {

// A low-poly picture of `n` triangles over the 512 x 512 picture: a grid of cells, each split in
// two, coloured from a palette of 16 keys.
PolyData TrianglePicture(int n) {
    int cols = 1;
    while (cols * cols * 2 < n) ++cols;
    const float cell = 512.0f / cols;
    PolyData d;
    d.size = {512, 512};
    char buf[32];
    for (int k = 0; k < 16; ++k) {
        std::snprintf(buf, sizeof buf, "%02x%02x%02x", 0x30 + k * 12, 0x80, 0xf0 - k * 12);
        d.color["c" + std::to_string(k)] = buf;
    }
    auto num = [](float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
        return std::string(b);
    };
    for (int i = 0; i < n; ++i) {
        const int c = i / 2;
        const float x = (c % cols) * cell, y = (c / cols) * cell;
        const std::string key = "c" + std::to_string(i % 16) + "@M";
        if (i % 2 == 0)
            d.path.push_back(key + num(x) + "," + num(y) + "L" + num(x + cell) + "," + num(y) + "L" + num(x) + "," +
                             num(y + cell));
        else
            d.path.push_back(key + num(x + cell) + "," + num(y) + "L" + num(x + cell) + "," + num(y + cell) + "L" +
                             num(x) + "," + num(y + cell));
    }
    return d;
}

struct Scene {
    std::filesystem::path data;
    polypuzzle::GameSceneParts parts;

    bool gl;

    explicit Scene(bool withGL) : gl(withGL) {
        engine::Log::SetConsoleEnabled(false);
        engine::Engine::ResetForTests();
        engine::StaticResets::RunAll();
        data = std::filesystem::temp_directory_path() / ("bench_board_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        engine::Paths::SetPersistentDataPath(data.string());
        engine::Prefs::Open(data.string());
        if (withGL) {
            engine::Engine::SetBackend(engine::CreateHeadlessBackend(720, 1280));
            engine::Renderer::Install();
        }
        parts = polypuzzle::BuildGameSceneParts();
        engine::Engine::Step();  // the controller's first frame: camera home
    }
    ~Scene() {
        engine::Engine::ResetForTests();
        engine::StaticResets::RunAll();
        if (gl) {
            engine::Renderer::Uninstall();
            engine::Engine::SetBackend(nullptr);
        }
        engine::Prefs::Close();
        std::filesystem::remove_all(data);
    }
    // Opens the picture as a fresh record; `paintEveryOther` marks every other piece placed.
    void SetPicture(const PolyData& picture, bool paintEveryOther) {
        auto polys = DataLevelSave::FreshPolys(picture);
        if (paintEveryOther)
            for (auto& [index, status] : polys)
                if (index % 2 == 0) status = DataLevelSave::polyStatus::RIGHT;
        polypuzzle::SceneControl()->mCurrentDataLevel =
            std::make_shared<DataLevelSave>("bench", Define::LevelType::normal, std::move(polys), picture);
    }
};

void BM_BuildPieces(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene(false);
    const PolyData picture = TrianglePicture(n);
    // Only the board: the tray is built over later frames and is not part of this frame.
    UIBoard* board = scene.parts.board;
    board->uiGame = nullptr;
    for (auto _ : state) {
        scene.SetPicture(picture, false);
        // The build takes the record at once and waits for the next frame, which builds every piece.
        board->StartGame(polypuzzle::SceneControl()->mCurrentDataLevel, Define::GameMode::normal, nullptr);
        const auto t0 = std::chrono::steady_clock::now();
        engine::Engine::Step();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (static_cast<int>(board->polyList.size()) != n) state.SkipWithError("not every piece was built");
        board->Reset();
        engine::Engine::Step();  // the pieces are destroyed at the end of this frame
    }
    state.counters["pieces"] = n;
    // Seconds per piece of the build frame.
    state.counters["per_piece"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildPieces)->Arg(500)->Arg(2000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BoardFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene(true);
    scene.SetPicture(TrianglePicture(n), true);
    bool ready = false;
    Callback<> onReady([&ready] { ready = true; });
    Messenger::AddListener(UIControl::GAME_POLY_READY, onReady);
    scene.parts.board->StartGame(polypuzzle::SceneControl()->mCurrentDataLevel, Define::GameMode::normal, nullptr);
    for (int i = 0; i < 1000 && !ready; ++i) engine::Engine::Step();
    Messenger::RemoveListener(UIControl::GAME_POLY_READY, onReady);
    if (!ready) {
        state.SkipWithError("the board never became ready");
        return;
    }
    polypuzzle::SceneControl()->beginRenderLine = true;
    scene.parts.board->glLineRenderer->isDraw = true;
    scene.parts.board->ApplyZoomStep(1.5f);  // numbers show on the outlined pieces
    engine::Engine::Step();
    engine::Renderer::RenderFrame();  // warm-up: shaders, glyphs
    for (auto _ : state) {
        engine::Renderer::RenderFrame();
        glFinish();
    }
    state.counters["draw_calls"] = engine::Renderer::lastDrawCalls();
    state.counters["pieces"] = n;
}
BENCHMARK(BM_BoardFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
