#pragma once
// Photo -> low-poly picture. The photo is cropped and scaled to the picture
// size (512 units wide), points are placed by edge strength with an even
// spacing, triangulated (Delaunay), each triangle takes the mean colour of
// the pixels it covers, and alike neighbours are joined until the wanted
// number of pieces is left. Same photo, options and seed: same picture.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lowpoly/LevelData.h"
#include "lowpoly/RgbImage.h"

namespace lowpoly {

struct ConvertOptions {
    int pieces = 200;       // 30 .. 3000
    uint32_t seed = 1;
    int width = 512;        // picture units
    int height = 512;
    // Region of the photo to use, as fractions of its width and height
    // (x, y, w, h); by default the largest centred region of the picture's aspect.
    std::optional<std::array<double, 4>> crop;
    // Or: a region of the picture's aspect centred on (cx, cy) (fractions of
    // the photo), `zoom` times smaller than the largest such region, moved
    // inside the photo where it would stick out.
    struct Focus {
        double cx = 0.5, cy = 0.5, zoom = 1.0;
    };
    std::optional<Focus> focus;
    float detail = 0.75f;   // how much denser points sit on edges than in flat areas
    double triangleRatio = 2.5;  // triangles made per final piece before joining
    // Told the share of the work done (0..1) between the steps. It may throw to stop the
    // conversion (a player cancelled it); the exception leaves Convert as it is.
    std::function<void(float)> progress;

    static constexpr int kMinPieces = 30;
    static constexpr int kMaxPieces = 3000;
};

struct ConvertTimings {
    double resize = 0, analyse = 0, sample = 0, triangulate = 0, colour = 0, merge = 0, total = 0;  // ms
};

struct ConvertResult {
    LevelData level;
    int triangles = 0;
    ConvertTimings timings;
};

class LowPolyConverter {
public:
    // Throws std::invalid_argument for options out of range.
    static ConvertResult Convert(const RgbImage& photo, const ConvertOptions& options);
    // The photo already at the picture size.
    static ConvertResult ConvertPicture(const RgbImage& picture, const ConvertOptions& options);
};

}  // namespace lowpoly
