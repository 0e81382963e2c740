#pragma once
// Chooses the triangulation's vertices. Points go where the picture has
// edges (so triangle sides follow contours) but never closer together than a
// spacing that shrinks with the local edge strength: a maximal Poisson-disc
// set, which keeps every triangle fat. Flat regions still get points, only
// fewer.
#include <cstdint>
#include <vector>

#include "lowpoly/Delaunay.h"

namespace lowpoly {

class RgbImage;

struct SampleField {
    int width = 0, height = 0;
    std::vector<float> strength;  // sharp edge strength per pixel, 0..1 (placement order)
    std::vector<float> density;   // smoothed edge strength, 0..1 (spacing)
};

class PointSampler {
public:
    // Edge strength from the picture's lightness (Sobel on a lightly blurred
    // copy), normalised by a high percentile so one hard edge does not flatten
    // the rest.
    static SampleField Analyse(const RgbImage& image);

    // About `target` points (corners included) over the rectangle
    // (0, 0)-(width, height), deterministic for a seed. `detail` in 0..1 says
    // how much closer points sit on edges than in flat areas.
    static std::vector<IPoint> Sample(const SampleField& field, int target, uint32_t seed,
                                      float detail = 0.75f);
};

}  // namespace lowpoly
