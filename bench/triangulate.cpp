// The triangulator against earcut, both in C++ in the same run: every piece of every shipped
// picture (a few corners each), and big outlines of 1,024 to 100,000 corners. Each iteration times
// ours over the set, then earcut over the same set (A, B, A, B ...); the counters are the medians.
//
// earcut is a reference only, never part of the game: its header comes from Debian's source
// package python-mapbox-earcut, fetched by scripts/fetch-earcut.sh into build/earcut (or give
// -DPOLY_EARCUT_DIR=<folder holding mapbox/earcut.hpp>). Without it only our side is timed.
//
// Counters:
//   ours_ms       median time of our triangulator over the set
//   earcut_ms     the same for earcut
//   x_earcut      ours_ms / earcut_ms (target: at most 1 on the shipped pieces, below 1 on big ones)
//   polygons, corners   the size of the set
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Triangulate.h"
#include "puzzle/PolyData.h"

#if defined(POLY_HAVE_EARCUT)
#include <mapbox/earcut.hpp>
#endif

namespace fs = std::filesystem;

namespace {

using Polygon = std::vector<glm::vec2>;

std::vector<Polygon> ShippedPieces() {
    std::vector<Polygon> out;
    for (const auto& entry : fs::directory_iterator(fs::path(POLY_ASSET_DIR_SOURCE) / "Level" / "json")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto level = nlohmann::json::parse(in, nullptr, false);
        if (level.is_discarded() || !level.contains("path")) continue;
        for (const auto& path : level["path"]) {
            if (!path.is_string()) continue;
            try {
                out.push_back(PolyData::ParsePath(path.get<std::string>()).points);
            } catch (const std::exception&) {
            }
        }
    }
    return out;
}

// One big piece of n corners, in two shapes: "round", a ring with a jagged edge (about half the
// corners reflex), and "star", long spikes whose ears are long thin triangles.
Polygon BigOutline(bool star, int n) {
    auto jitter = [](int i) {
        const double v = std::sin(i * 12.9898) * 43758.5453;
        return v - std::floor(v);
    };
    const double radius = 2.0 * n;
    Polygon pts;
    for (int i = 0; i < n; ++i) {
        const double j = jitter(i), a = 6.2831853 * (i + 0.3 * j) / n;
        const double r = star ? radius * (i % 2 ? (0.55 + 0.45 * j) * 0.7 : 0.55 + 0.45 * jitter(i + n))
                              : radius * (1.0 + 0.02 * j);
        pts.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    }
    return pts;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Compare(benchmark::State& state, const std::vector<Polygon>& set) {
#if defined(POLY_HAVE_EARCUT)
    using Point = std::array<float, 2>;
    std::vector<std::vector<std::vector<Point>>> theirs;
    theirs.reserve(set.size());
    for (const Polygon& p : set) {
        std::vector<Point> ring;
        ring.reserve(p.size());
        for (const glm::vec2& v : p) ring.push_back({v.x, v.y});
        theirs.push_back({std::move(ring)});
    }
#endif
    size_t corners = 0;
    for (const Polygon& p : set) corners += p.size();
    std::vector<double> ours, earcut;
    size_t triangles = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const Polygon& p : set) {
            auto idx = engine::Triangulate(p);
            triangles += idx.size();
            benchmark::DoNotOptimize(idx.data());
        }
        const auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        ours.push_back(s * 1000.0);
        state.SetIterationTime(s);
#if defined(POLY_HAVE_EARCUT)
        const auto t2 = std::chrono::steady_clock::now();
        for (const auto& p : theirs) {
            auto idx = mapbox::earcut<uint32_t>(p);
            benchmark::DoNotOptimize(idx.data());
        }
        earcut.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t2).count());
#endif
    }
    benchmark::DoNotOptimize(triangles);
    state.counters["polygons"] = static_cast<double>(set.size());
    state.counters["corners"] = static_cast<double>(corners);
    state.counters["ours_ms"] = Median(ours);
    if (!earcut.empty()) {
        state.counters["earcut_ms"] = Median(earcut);
        state.counters["x_earcut"] = Median(ours) / Median(earcut);
    } else {
        state.SetLabel("earcut not found: scripts/fetch-earcut.sh");
    }
}

void BM_TriangulateShipped(benchmark::State& state) {
    static const std::vector<Polygon> shipped = ShippedPieces();
    if (shipped.empty()) {
        state.SkipWithError("no shipped pictures");
        return;
    }
    Compare(state, shipped);
}
BENCHMARK(BM_TriangulateShipped)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TriangulateLarge(benchmark::State& state) {
    Compare(state, {BigOutline(state.range(1) != 0, static_cast<int>(state.range(0)))});
}
BENCHMARK(BM_TriangulateLarge)
    ->ArgNames({"corners", "star"})
    ->ArgsProduct({{1024, 4096, 16384, 100000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
