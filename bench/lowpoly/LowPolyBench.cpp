// Conversion time of the photo -> low-poly converter for 100, 400 and 1500
// pieces from a 2-megapixel photo (1920 x 1080), and the grey thumbnail.
// LOWPOLY_BENCH_PHOTO=<png or jpeg> measures a real photo instead of the
// generated one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "lowpoly/LowPolyConverter.h"
#include "lowpoly/ThumbnailRenderer.h"

namespace {

// Smooth value noise in several octaves plus hard-edged shapes: flat areas,
// soft gradients and sharp edges, like a photo.
lowpoly::RgbImage GeneratedPhoto() {
    const int w = 1920, h = 1080;
    // The fixed seed gives the same photo on every run, so times can be compared between runs.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1);
    // The finest octave has 32 cells across, which needs 33 lattice points, 0 to 32.
    const int g = 33;
    std::vector<float> lattice(g * g * 3);
    for (float& v : lattice) v = unit(rng);
    lowpoly::RgbImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float c[3] = {0, 0, 0};
            // Cells double from 4 to 32 while the weight halves from 1 to 1/8. At x = 240 the
            // first octave gives fx = 0.5, halfway between lattice points 0 and 1.
            for (int octave = 0, cells = 4; octave < 4; ++octave, cells *= 2) {
                const float fx = static_cast<float>(x) / w * cells, fy = static_cast<float>(y) / h * cells;
                const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                const float tx = fx - ix, ty = fy - iy;
                for (int k = 0; k < 3; ++k) {
                    auto at = [&](int a, int b) { return lattice[((a % g) * g + (b % g)) * 3 + k]; };
                    const float top = at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx;
                    const float bottom = at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx;
                    c[k] += (top * (1 - ty) + bottom * ty) / static_cast<float>(1 << octave);
                }
            }
            uint8_t* p = img.Pixel(x, y);
            // The weights add up to 1.875, so the brightest value is about 253 and the noise keeps
            // its gradients without clipping.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::fmin(255.0f, c[k] * 135.0f));
            if (std::hypot(x - 700.0, y - 500.0) < 260) p[0] = 220, p[1] = 70, p[2] = 50;
            // The dark diagonal band is drawn after the red disc and so cuts across it: at x = 700
            // it is centred on y = 580, inside the disc.
            if (std::abs(y - 0.4 * x - 300) < 20) p[0] = p[1] = p[2] = 30;
        }
    return img;
}

// Loaded or generated once, then shared. Both benchmarks first call it ahead of their loops, so
// making the photo is not timed.
const lowpoly::RgbImage& Photo() {
    static const lowpoly::RgbImage photo = [] {
        if (const char* path = std::getenv("LOWPOLY_BENCH_PHOTO")) return lowpoly::RgbImage::Load(path);
        return GeneratedPhoto();
    }();
    return photo;
}

void BM_ConvertPhoto(benchmark::State& state) {
    lowpoly::ConvertOptions options;
    options.pieces = static_cast<int>(state.range(0));
    const lowpoly::RgbImage& photo = Photo();
    for (auto _ : state) {
        lowpoly::ConvertResult result = lowpoly::LowPolyConverter::Convert(photo, options);
        benchmark::DoNotOptimize(result.level.pieces.data());
    }
    // The generated photo gives 2.0736; a photo from the environment variable reports its own
    // size.
    state.counters["megapixels"] = photo.width() * photo.height() / 1e6;
}
BENCHMARK(BM_ConvertPhoto)->Arg(100)->Arg(400)->Arg(1500)->Unit(benchmark::kMillisecond);

void BM_GrayThumbnail(benchmark::State& state) {
    lowpoly::ConvertOptions options;
    options.pieces = static_cast<int>(state.range(0));
    // The conversion runs once before the loop, so the time covers only drawing the thumbnail and
    // encoding it as PNG.
    const lowpoly::LevelData level = lowpoly::LowPolyConverter::Convert(Photo(), options).level;
    for (auto _ : state) {
        const std::vector<uint8_t> png = lowpoly::ThumbnailRenderer::Gray(level).EncodePng();
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_GrayThumbnail)->Arg(400)->Arg(1500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
