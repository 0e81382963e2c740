#pragma once
// Software rendering of a level: the grey thumbnail the picture lists show
// before a picture is played, and colour renditions for banners, group
// pictures and previews. Edges are smoothed by 4x4 supersampling.
#include "lowpoly/LevelData.h"
#include "lowpoly/RgbImage.h"

namespace lowpoly {

struct RenderStyle {
    bool gray = false;          // every piece in its ToGray colour
    bool outlines = true;       // thin dark outlines, as the board draws them
    double outlineWidth = 0.8;  // in output pixels
    uint8_t background[3] = {255, 255, 255};
};

class ThumbnailRenderer {
public:
    // Size of the thumbnail square, in pixels and picture units alike.
    static constexpr int kThumbnailSize = 512;
    // The grey thumbnail, framed like the board's snapshot: picture units 1:1,
    // the square is the picture's own.
    static RgbImage Gray(const LevelData& level);

    // The level scaled to cover width x height, centred; in grey on request.
    static RgbImage Colour(const LevelData& level, int width, int height, bool outlines = false, bool gray = false);

    // Picture point (x, y) lands on output pixel (x * scale + offsetX, y * scale + offsetY).
    static RgbImage Render(const LevelData& level, int width, int height, double scale, double offsetX,
                           double offsetY, const RenderStyle& style);
};

}  // namespace lowpoly
