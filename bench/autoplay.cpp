// A whole game played by the game's own autoplay (as `--autoplay grey` plays it): the shipped
// 1,500-piece picture opened from the start of the game, every piece dragged from the tray to its
// place through pointer events, the finishing sequence, and the way back out of the picture.
// Headless at 720 x 1280 with real rendering; every frame from the autoplay's first drag to its
// end is one Engine::Step ended with glFinish, timed on the wall clock.
//
// Counters:
//   frames         frames timed
//   median_ms, p90_ms, p99_ms, max_ms   frame times
//   over_50ms      frames longer than 50 ms (three 60 Hz frames: a visible stall)
//   cpu_p99_ms, cpu_max_ms, cpu_over_50ms   the same for the processor time of the main thread
//                  (the software renderer's own threads are not in it): on a loaded machine a
//                  long wall-clock frame with a short one here was a wait for the processor
//   placed         pieces the autoplay placed (the picture has 1,500)
// The slowest frames are listed on stderr with what the autoplay was doing at the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "StartGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Templates.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "screens/UIControl.h"
#include "screens/scene/Autoplay.h"
#include "screens/scene/GameSceneBuilder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPicture = "grey";  // the shipped picture of 1,500 pieces

void Reset() {
    polypuzzle::Autoplay::Stop();
    benchgame::ResetEngine();
}

struct Frame {
    double ms;
    double cpuMs;
    int index;
    int placed;
    bool finished;  // the picture is done: the finishing sequence and the way out
};

void BM_AutoplayFrames(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path data = fs::temp_directory_path() / ("bench_autoplay_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    Reset();
    engine::Paths::SetAssetRoot(POLY_ASSET_DIR_SOURCE);
    engine::Paths::ClearAssetOverlays();
    benchgame::OpenHeadless(data.string());

    for (auto _ : state) {
        benchgame::StartTheGame(kPicture);
        bool done = false, solved = false;
        polypuzzle::Autoplay* autoplay = polypuzzle::Autoplay::Start([](const std::string&) {},
                                                                     [&](bool finished) {
                                                                         done = true;
                                                                         solved = finished;
                                                                     });
        // Up to the first drag: the loading scene, the main scene, the board's build and its
        // opening flight are the start of a game, not its play.
        auto playing = [] {
            return polypuzzle::SceneControl() && polypuzzle::SceneControl()->uiGame && polypuzzle::SceneControl()->uiGame->curPolyButton != nullptr;
        };
        for (int i = 0; i < 20000 && !done && !playing(); ++i) engine::Engine::Step();
        std::vector<Frame> frames;
        for (int i = 0; i < 400000 && !done; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = benchgame::ThreadCpuMs();
            engine::Engine::Step();
            glFinish();
            const double cpu = benchgame::ThreadCpuMs() - c0;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            frames.push_back({ms, cpu, i, autoplay->placed(), autoplay->isFinished()});
        }
        if (!solved) {
            state.SkipWithError(("the autoplay did not finish the picture (placed " + std::to_string(autoplay->placed()) + ")").c_str());
            break;
        }
        std::vector<double> ms, cpu;
        ms.reserve(frames.size());
        cpu.reserve(frames.size());
        for (const Frame& f : frames) {
            ms.push_back(f.ms);
            cpu.push_back(f.cpuMs);
        }
        auto over50 = [](const std::vector<double>& v) {
            return static_cast<double>(std::count_if(v.begin(), v.end(), [](double x) { return x > 50.0; }));
        };
        state.SetIterationTime(0.001 * benchgame::Percentile(ms, 0.5));
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["median_ms"] = benchgame::Percentile(ms, 0.5);
        state.counters["p90_ms"] = benchgame::Percentile(ms, 0.9);
        state.counters["p99_ms"] = benchgame::Percentile(ms, 0.99);
        state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
        state.counters["over_50ms"] = over50(ms);
        state.counters["cpu_p99_ms"] = benchgame::Percentile(cpu, 0.99);
        state.counters["cpu_max_ms"] = *std::max_element(cpu.begin(), cpu.end());
        state.counters["cpu_over_50ms"] = over50(cpu);
        state.counters["placed"] = autoplay->placed();
        std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
        std::fprintf(stderr, "slowest frames of the autoplay:\n");
        for (size_t i = 0; i < frames.size() && i < 12; ++i)
            std::fprintf(stderr, "  %7.1f ms (%6.1f ms main thread)  frame %6d  %4d placed%s\n", frames[i].ms, frames[i].cpuMs,
                         frames[i].index, frames[i].placed,
                         frames[i].finished ? "  (finished)" : "");
    }
    engine::Engine::Shutdown();
    Reset();
    engine::Paths::SetPersistentDataPath(data.string());  // nothing lands in the user's folder
    engine::Renderer::Uninstall();
    engine::Engine::SetBackend(nullptr);
    engine::Prefs::Close();
    fs::remove_all(data);
}
// One game is long (some 20,000 frames): one run, its frames are the sample.
BENCHMARK(BM_AutoplayFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
