// A player's photo to a picture, and the frame while that runs.
//
//   BM_PhotoToPicture/N   a 12-megapixel JPEG (4000 x 3000, generated) to N pieces, the way an
//                         import goes: read and decode, crop, convert, grey and colour thumbnails,
//                         the three files written. One core (the calling thread). Counter
//                         decode_ms: the read and decode alone.
//   BM_LibraryFrame       the main scene's library frame, headless at 720 x 1280 with real
//                         rendering, in turns: while a photo is converted on the job thread (the
//                         pictures made are not listed, so every frame draws the same library),
//                         then as many frames without. Counters: idle_ms and converting_ms (median
//                         wall per frame), slower_pct (the one over the other), the main thread's
//                         cpu and the p90 of each, pictures_made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <vector>

#include <stb_image_write.h>

#include "StartGame.h"
#include "common/UIDialog.h"
#include "daily/LoadingScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Templates.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "photo/OwnPictures.h"
#include "photo/PhotoDecoder.h"
#include "photo/PhotoImport.h"
#include "screens/UIControl.h"
#include "screens/UILoadingScene.h"
#include "screens/scene/MainSceneParts.h"

namespace fs = std::filesystem;

namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// Soft noise, a few hard shapes and fine grain, like a camera's photo, as a JPEG file.
const std::string& TwelveMegapixelJpeg() {
    static const std::string path = [] {
        const int w = 4000, h = 3000;
        std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
        std::mt19937 rng(5);
        std::uniform_int_distribution<int> grain(-6, 6);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
                const double base[3] = {120 + 80 * std::sin(u * 7 + v * 3), 110 + 70 * std::cos(v * 9 - u * 2),
                                        140 + 60 * std::sin((u + v) * 5)};
                for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(base[k] + grain(rng), 0.0, 255.0));
                if (std::hypot(x - 1400.0, y - 1200.0) < 600) p[0] = 230, p[1] = 80, p[2] = 60;
                if (std::abs(y - 0.5 * x - 800) < 60) p[0] = p[1] = p[2] = 25;
            }
        std::vector<uint8_t> jpeg;
        stbi_write_jpg_to_func(Append, &jpeg, w, h, 3, rgb.data(), 90);
        const std::string file = (fs::temp_directory_path() / ("bench_photo_" + std::to_string(::getpid()) + ".jpg")).string();
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                    static_cast<std::streamsize>(jpeg.size()));
        return file;
    }();
    return path;
}

void BM_PhotoToPicture(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path data = fs::temp_directory_path() / ("bench_photo_data_" + std::to_string(::getpid()));
    fs::create_directories(data);
    engine::Paths::SetPersistentDataPath(data.string());
    const std::string photo = TwelveMegapixelJpeg();
    const std::string name = std::string(OwnPictures::NAME_PREFIX) + "000000000001";
    const PhotoRequest request{photo, static_cast<int>(state.range(0)), std::nullopt};
    int pieces = 0;
    for (auto _ : state) {
        const PhotoImport::Made made = PhotoImport::Make(request, name, nullptr);
        pieces = made.picture.pieces;
        state.PauseTiming();
        OwnPictures::DeleteFiles(name);
        state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    const lowpoly::RgbImage decoded = PhotoDecoder::Load(photo);
    state.counters["decode_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.counters["megapixels"] = decoded.width() * static_cast<double>(decoded.height()) / 1e6;
    state.counters["pieces"] = pieces;
    fs::remove_all(data);
}
BENCHMARK(BM_PhotoToPicture)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_LibraryFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string photo = TwelveMegapixelJpeg();
    const fs::path data = fs::temp_directory_path() / ("bench_photo_frame_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    benchgame::ResetEngine();
    engine::Paths::SetAssetRoot(POLY_ASSET_DIR_SOURCE);
    engine::Paths::ClearAssetOverlays();
    benchgame::OpenHeadless(data.string());
    benchgame::StartTheGame();
    for (int i = 0; i < 3000 && !benchgame::LibraryIsUp(); ++i) engine::Engine::Step();
    if (!benchgame::LibraryIsUp()) {
        state.SkipWithError("the library never showed");
    } else {
        for (int i = 0; i < 300; ++i) engine::Engine::Step();  // thumbnails in, animations over
        engine::JobHandle job;
        int made = 0;
        // A conversion, then as many frames without one, and again: each pair of figures is taken
        // within a second or two, so a shared machine's load drifting over the run weighs on both
        // alike.
        bool converting = false;
        int framesOfPhase = 0, idleFramesLeft = 0;
        auto nextPhase = [&] {
            if (converting && job && job->finished()) {
                converting = false;
                idleFramesLeft = framesOfPhase;
                framesOfPhase = 0;
            }
            if (!converting && idleFramesLeft <= 0) {
                converting = true;
                framesOfPhase = 0;
                // The import's work as its job runs it; the picture is not listed, so every frame
                // shows the same library (a listed one would join the "My photos" strip).
                const std::string name = std::string(OwnPictures::NAME_PREFIX) + "00000000000" + std::to_string(made % 10);
                job = engine::Jobs::Run<PhotoImport::Made>(
                    [photo, name](engine::JobProgress& p) { return PhotoImport::Make({photo, 1000, std::nullopt}, name, &p); },
                    [&made](PhotoImport::Made& m) {
                        OwnPictures::DeleteFiles(m.picture.name);
                        ++made;
                    });
            }
        };
        std::vector<double> times[2], cpu[2];
        for (auto _ : state) {
            nextPhase();
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = benchgame::ThreadCpuMs();
            engine::Engine::Step();
            glFinish();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            cpu[converting].push_back(benchgame::ThreadCpuMs() - c0);
            times[converting].push_back(s * 1000.0);
            state.SetIterationTime(s);
            if (converting) ++framesOfPhase;
            else --idleFramesLeft;
        }
        const double idle = benchgame::Percentile(times[0], 0.5), busy = benchgame::Percentile(times[1], 0.5);
        state.counters["idle_ms"] = idle;
        state.counters["converting_ms"] = busy;
        state.counters["slower_pct"] = idle > 0 ? (busy / idle - 1) * 100 : 0;
        state.counters["idle_cpu_ms"] = benchgame::Percentile(cpu[0], 0.5);
        state.counters["converting_cpu_ms"] = benchgame::Percentile(cpu[1], 0.5);
        state.counters["idle_p90_ms"] = benchgame::Percentile(times[0], 0.9);
        state.counters["converting_p90_ms"] = benchgame::Percentile(times[1], 0.9);
        state.counters["pictures_made"] = made;
        engine::Jobs::CancelAll();
    }
    engine::Engine::Shutdown();
    benchgame::ResetEngine();
    engine::Paths::SetPersistentDataPath(data.string());
    engine::Renderer::Uninstall();
    engine::Engine::SetBackend(nullptr);
    engine::Prefs::Close();
    fs::remove_all(data);
}
BENCHMARK(BM_LibraryFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(10);

}  // namespace

BENCHMARK_MAIN();
