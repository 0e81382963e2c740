// Start-up and scrolling of the library, headless at 720 x 1280 with real rendering: the loading
// scene (catalogue, texture pool, main scene loaded in the background), then the main scene as the
// game builds it, with the library first. Two catalogues: the shipped one, and the shipped one
// with 1,000 generated pictures added (their grey thumbnails are links to the shipped ones, in an
// asset overlay). Each run scrolls the grid to its end and back to the top.
//
// Each run is timed back to back with the floor's start (bench/Floor.h: the same context opened
// and one frame cleared), floor first, each in a fresh process of its own (forked before this one
// has touched GL), as a player's start is: the driver's loading is in both, and the memory figures
// are those of each process alone. The figures are also given as multiples of the floor's.
//
// Counters (medians over the runs):
//   first_frame_ms     wall time from opening the context and building the loading scene to the
//                      end of the library's first frame (the loading bar's steps run on the
//                      headless virtual clock, so their 1 s of display time is not in it)
//   floor_start_ms     the floor's start
//   first_x_floor      first_frame_ms / floor_start_ms (target: at most 3)
//   thumbs_x_floor     thumbs_shown_ms / floor_start_ms (target: at most 4)
//   floor_rss_mb       the peak resident memory of the floor's process
//   rss_x_floor        peak_rss_mb / floor_rss_mb (target: peak_rss_mb at most 140)
//   first_frame_frames frames until then
//   thumbs_shown_ms    wall time from the same start until every card on the first screen shows
//                      its picture (the pool decodes them in the frames after the first)
//   first_thumbs       thumbnails made by the first frame (the first batch only)
//   scroll_end_ms      wall time of scrolling the grid to its end, every card made
//   scroll_back_ms     wall time of scrolling back to the top until its cards show their pictures
//   decodes            pictures the texture pool decoded in the run
//   pool_mb            what the pool's textures take at the end (pixels and GPU copies)
//   rss_first_mb       resident memory once the first screen's cards show their pictures
//   rss_scrolled_mb    resident memory at the end of the grid
//   rss_end_mb         resident memory at the end (back at the top)
//   peak_rss_mb        the peak resident memory of the run (the peak is reset when it starts)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Floor.h"
#include "StartGame.h"
#include "catalog/CatalogInstaller.h"
#include "catalog/DataManager.h"
#include "common/TexturePool.h"
#include "daily/LoadingScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Templates.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/UIControl.h"
#include "screens/UILibrary.h"
#include "screens/UILoadingScene.h"
#include "screens/UIPaintImageItem.h"
#include "screens/scene/GameSceneBuilder.h"
#include "screens/scene/MainSceneParts.h"

namespace fs = std::filesystem;

namespace {

using benchgame::ResetPeakRss;
using benchgame::RssMb;

double Median(std::vector<double> v) { return benchgame::Percentile(std::move(v), 0.5); }

using Put = std::function<void(const char*, double)>;

// Runs `work` in a child process and adds the figures it puts to `figures`; a child that does not
// end well adds "failed".
void InChild(std::map<std::string, std::vector<double>>& figures, const std::function<void(const Put&)>& work) {
    int fds[2];
    if (::pipe(fds) != 0) {
        figures["failed"].push_back(1);
        return;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        FILE* out = ::fdopen(fds[1], "w");
        work([out](const char* name, double v) { std::fprintf(out, "%s %.17g\n", name, v); });
        std::fclose(out);
        ::_exit(0);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        figures["failed"].push_back(1);
        return;
    }
    FILE* in = ::fdopen(fds[0], "r");
    char name[64];
    double v = 0;
    while (std::fscanf(in, "%63s %lf", name, &v) == 2) figures[name].push_back(v);
    std::fclose(in);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) figures["failed"].push_back(1);
}

// Every card in the grid's viewport shows its picture.
bool VisibleCardsShown(UILibrary* library) {
    glm::vec3 v[4];
    library->mScroll->viewport()->GetWorldCorners(v);
    int visible = 0;
    for (const auto& [name, item] : library->imageMap) {
        if (!item->gameObject()->activeInHierarchy()) continue;
        glm::vec3 c[4];
        static_cast<engine::RectTransform*>(item->mImage->transform())->GetWorldCorners(c);
        if (c[2].y < v[0].y || c[0].y > v[2].y) continue;
        ++visible;
        if (!item->mImage->gameObject()->activeSelf() || !item->mLevelPaintedTexture ||
            !item->mLevelPaintedTexture->loaded())
            return false;
    }
    return visible > 0;
}

// A data folder whose catalogue has `extra` generated pictures on top of the shipped ones, and
// an asset overlay with their grey thumbnails.
void Prepare(const fs::path& root, int extra) {
    const fs::path data = root / "data", overlay = root / "overlay";
    fs::create_directories(data);
    engine::Paths::ClearAssetOverlays();
    engine::Paths::SetPersistentDataPath(data.string());
    if (extra == 0) return;
    fs::create_directories(overlay / "Textures" / "gray");
    const auto shipped = engine::Assets::ListFolder("Textures/gray");
    std::vector<CsvRow> rows;
    for (int i = 0; i < extra; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "gen%04d", i);
        const std::string from =
            engine::Assets::ResolvePath("Textures/gray/" + shipped[i % shipped.size()], engine::Assets::ImageExtensions());
        fs::create_symlink(from, overlay / "Textures" / "gray" / (std::string(name) + ".png"));
        rows.push_back({name, "0", "0", "generated", "tag", "1", "20200101", "1", "0"});
    }
    engine::Prefs::Open(data.string());
    DataManager::Instance()->Init(CatalogInstaller::Open());
    DataManager::Instance()->InsertPicDatas(rows);
    benchgame::ResetEngine();  // closes the catalogue (the loading scene opens the copy again) and resets the folders
    engine::Prefs::Close();
    engine::Paths::SetPersistentDataPath(data.string());
    engine::Paths::AddAssetOverlay(overlay.string());
}

void BM_LibraryStartAndScroll(benchmark::State& state) {
    const int extra = static_cast<int>(state.range(0));
    engine::Log::SetConsoleEnabled(false);
    const fs::path root = fs::temp_directory_path() / ("bench_library_" + std::to_string(::getpid()) + "_" + std::to_string(extra));
    std::map<std::string, std::vector<double>> figures;
    for (auto _ : state) {
        // The floor's start, then the game's, each in a process of its own.
        InChild(figures, [](const Put& put) {
            ResetPeakRss();
            put("floor_start_ms", benchfloor::Start());
            put("floor_rss_mb", RssMb("VmHWM:"));
            engine::Engine::SetBackend(nullptr);
        });
        InChild(figures, [&](const Put& put) {
            fs::remove_all(root);
            benchgame::ResetEngine();
            engine::Paths::SetAssetRoot(POLY_ASSET_DIR_SOURCE);
            engine::Settings::Clear();
            engine::Settings::MergeFile(std::string(POLY_ASSET_DIR_SOURCE) + "/settings.json");  // the shipped cap
            Prepare(root, extra);
            engine::Prefs::Open((root / "data").string());
            ResetPeakRss();

            const auto t0 = std::chrono::steady_clock::now();
            engine::Engine::SetBackend(engine::CreateHeadlessBackend(720, 1280));
            engine::Renderer::Install();
            benchgame::StartTheGame();
            int frames = 0;
            while (!benchgame::LibraryIsUp() && frames < 2000) {
                engine::Engine::Step();
                ++frames;
            }
            engine::Engine::Step();  // the library's first frame
            ++frames;
            const auto t1 = std::chrono::steady_clock::now();
            auto* library = static_cast<UILibrary*>(polypuzzle::SceneControl()->uiLibrary);
            put("first_frame_ms", std::chrono::duration<double, std::milli>(t1 - t0).count());
            put("first_frame_frames", frames);
            put("first_thumbs", library->beginIndex);
            put("pictures", static_cast<double>(library->mAllPics.size()));

            TexturePool* pool = TexturePool::Instance();
            int settle = 0;
            while (!VisibleCardsShown(library) && settle++ < 600) engine::Engine::Step();
            const auto t1b = std::chrono::steady_clock::now();
            put("thumbs_shown_ms", std::chrono::duration<double, std::milli>(t1b - t0).count());
            put("rss_first_mb", RssMb("VmRSS:"));

            // Scroll to the end: to the bottom, let the batch run, again, until every picture is in.
            int guard = 0;
            while (library->beginIndex < static_cast<int>(library->mAllPics.size()) && guard++ < 20000) {
                library->mScroll->SetVerticalNormalizedPosition(0);
                engine::Engine::Step();
            }
            for (int i = 0; i < 10; ++i) engine::Engine::Step();  // the last textures in
            const auto t2 = std::chrono::steady_clock::now();
            put("scroll_end_ms", std::chrono::duration<double, std::milli>(t2 - t1b).count());
            put("rss_scrolled_mb", RssMb("VmRSS:"));

            // And back to the top, until its cards show their pictures again.
            library->mScroll->StopMovement();
            library->mScroll->SetVerticalNormalizedPosition(1);
            settle = 0;
            do engine::Engine::Step();
            while (!VisibleCardsShown(library) && settle++ < 600);
            const auto t3 = std::chrono::steady_clock::now();
            put("scroll_back_ms", std::chrono::duration<double, std::milli>(t3 - t2).count());
            put("decodes", pool->decodeCount());
            put("pool_mb", static_cast<double>(pool->memoryBytes()) / (1 << 20));
            put("rss_end_mb", RssMb("VmRSS:"));
            put("peak_rss_mb", RssMb("VmHWM:"));

            engine::Engine::Shutdown();
            benchgame::ResetEngine();
            engine::Paths::SetPersistentDataPath((root / "data").string());  // nothing lands in the user's folder
            engine::Engine::SetBackend(nullptr);
            engine::Prefs::Close();
            fs::remove_all(root);
        });
    }
    for (const auto& [name, values] : figures) state.counters[name] = Median(values);
    const double floorStart = Median(figures["floor_start_ms"]);
    if (floorStart > 0) {
        state.counters["first_x_floor"] = Median(figures["first_frame_ms"]) / floorStart;
        state.counters["thumbs_x_floor"] = Median(figures["thumbs_shown_ms"]) / floorStart;
    }
    if (const double floorRss = Median(figures["floor_rss_mb"]); floorRss > 0)
        state.counters["rss_x_floor"] = Median(figures["peak_rss_mb"]) / floorRss;
    if (!figures["failed"].empty()) state.SkipWithError("a run in its own process failed");
}
BENCHMARK(BM_LibraryStartAndScroll)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryStartAndScroll)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Log::SetConsoleEnabled(false);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("targets: peak_rss_mb <= 140, first_x_floor <= 3, thumbs_x_floor <= 4\n");
    benchmark::Shutdown();
    return 0;
}
