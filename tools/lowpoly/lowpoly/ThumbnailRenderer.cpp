/*
 * Draws a level's polygons in software on a grid four times finer than the output in each
 * direction, then averages each 4x4 block into one output pixel. Gray and Colour only choose a
 * scale, offsets and a style; Render does the drawing for both. It keeps two buffers at the finer
 * size, one of piece colours and one marking outline samples. The ink is blended in during the
 * averaging, after the last piece is filled, so a later piece's fill can't cover an earlier
 * piece's outline.
 */
#include "lowpoly/ThumbnailRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "puzzle/PolyColor.h"

namespace lowpoly {

namespace {
constexpr int kSuper = 4;

// Projects the point onto the line through a and b and clamps t to the segment, so beyond an end
// the distance is to that end point. A zero-length segment keeps t at 0 and measures to a,
// avoiding a division by zero. The result stays squared, so compare it with a squared radius.
double SegmentDistance2(double px, double py, const DPoint& a, const DPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double qx = a.x + t * dx - px, qy = a.y + t * dy - py;
    return qx * qx + qy * qy;
}
}  // namespace

RgbImage ThumbnailRenderer::Gray(const LevelData& level) {
    RenderStyle style;
    style.gray = true;
    return Render(level, kThumbnailSize, kThumbnailSize, 1.0, 0.0, 0.0, style);
}

RgbImage ThumbnailRenderer::Colour(const LevelData& level, int width, int height, bool outlines, bool gray) {
    double w = 512, h = 512;
    if (level.size.size() >= 2 && level.size[0] > 0 && level.size[1] > 0) {
        w = level.size[0];
        h = level.size[1];
    }
    // The larger ratio makes the picture cover the output, and the excess is cut equally on both
    // sides. A 512x512 level drawn at 1024x512 gets scale 2 and a vertical offset of (512 - 1024)
    // / 2 = -256.
    const double scale = std::max(width / w, height / h);
    RenderStyle style;
    style.outlines = outlines;
    style.gray = gray;
    return Render(level, width, height, scale, (width - w * scale) / 2, (height - h * scale) / 2, style);
}

RgbImage ThumbnailRenderer::Render(const LevelData& level, int width, int height, double scale, double offsetX,
                                   double offsetY, const RenderStyle& style) {
    const int sw = width * kSuper, sh = height * kSuper;
    std::vector<uint8_t> fill(static_cast<size_t>(sw) * sh * 3);
    for (size_t i = 0; i < fill.size(); i += 3)
        std::copy(style.background, style.background + 3, fill.begin() + static_cast<long>(i));
    std::vector<uint8_t> line(static_cast<size_t>(sw) * sh, 0);

    const double s = scale * kSuper, ox = offsetX * kSuper, oy = offsetY * kSuper;
    for (const LevelPiece& piece : level.pieces) {
        const std::string* value = level.Colour(piece.colorKey);
        if (!value) throw std::runtime_error("unknown colour key '" + piece.colorKey + "'");
        auto colour = PolyColor::ParseHtml(*value);
        if (!colour) throw std::runtime_error("bad colour '" + *value + "'");
        glm::vec4 c = style.gray ? PolyColor::ToGray(*colour, 1.0f) : *colour;
        uint8_t rgb[3];
        for (int k = 0; k < 3; ++k) {
            // Blend a translucent colour over the background.
            const float v = c[k] * c.a + style.background[k] / 255.0f * (1.0f - c.a);
            rgb[k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        }
        // The callback writes samples x0 up to but not including x1 with no bounds check of its
        // own, so spans must stay inside sw x sh.
        PolygonRaster::Fill(
            piece.polygon, sw, sh,
            [&](int y, int x0, int x1) {
                uint8_t* row = &fill[(static_cast<size_t>(y) * sw) * 3];
                for (int x = x0; x < x1; ++x) std::copy(rgb, rgb + 3, row + x * 3);
            },
            s, ox, oy);
        if (!style.outlines) continue;
        // Half the outline width in samples: the default 0.8 gives 0.8 * 4 / 2 = 1.6.
        const double half = style.outlineWidth * kSuper / 2;
        const size_t n = piece.polygon.size();
        for (size_t i = 0; i < n; ++i) {
            const DPoint a{piece.polygon[i].x * s + ox, piece.polygon[i].y * s + oy};
            const DPoint b{piece.polygon[(i + 1) % n].x * s + ox, piece.polygon[(i + 1) % n].y * s + oy};
            // Clamping the edge's bounding box keeps writes inside the buffer; an edge wholly
            // outside leaves an empty range.
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - half)));
            const int x1 = std::min(sw - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half)));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - half)));
            const int y1 = std::min(sh - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (SegmentDistance2(x + 0.5, y + 0.5, a, b) <= half * half) line[static_cast<size_t>(y) * sw + x] = 1;
        }
    }

    RgbImage out(width, height);
    const uint8_t ink[3] = {40, 40, 40};
    const float inkAlpha = 0.55f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float acc[3] = {0, 0, 0};
            for (int dy = 0; dy < kSuper; ++dy)
                for (int dx = 0; dx < kSuper; ++dx) {
                    const size_t idx = static_cast<size_t>(y * kSuper + dy) * sw + (x * kSuper + dx);
                    const float a = line[idx] ? inkAlpha : 0.0f;
                    for (int k = 0; k < 3; ++k) acc[k] += fill[idx * 3 + k] * (1 - a) + ink[k] * a;
                }
            // Mean of 16 samples. If all of them are outline over white, each channel is 255 *
            // 0.45 + 40 * 0.55 = 136.75, stored as 137.
            for (int k = 0; k < 3; ++k)
                out.Pixel(x, y)[k] = static_cast<uint8_t>(std::lround(acc[k] / (kSuper * kSuper)));
        }
    return out;
}

}  // namespace lowpoly
