/*
 * Runs the conversion from photo to numbered, coloured pieces. Convert chooses the region, scales
 * it and passes the picture to ConvertPicture, which samples points, meshes them, averages colours
 * per triangle, merges triangles and writes the pieces in board order. Triangle and piece vertices
 * are indices into one shared point list, taken from the final mesh. Between the steps both
 * methods report progress, and a callback that throws ends the conversion there.
 */
#include "lowpoly/LowPolyConverter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include "lowpoly/Delaunay.h"
#include "lowpoly/MeshRefiner.h"
#include "lowpoly/PieceMerger.h"
#include "lowpoly/PointSampler.h"
#include "lowpoly/PolygonRaster.h"
#include "puzzle/PolyColor.h"

namespace lowpoly {

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Every range test is written so that NaN fails it: a NaN crop would otherwise pass all of them
// and ask for a resize of billions of pixels.
void Tell(const ConvertOptions& o, float share) {
    // Calling an empty std::function would throw, so having no callback is tested for here.
    if (o.progress) o.progress(share);
}

bool Within(double v, double lo, double hi) { return v >= lo && v <= hi; }

void Validate(const ConvertOptions& o) {
    if (o.pieces < ConvertOptions::kMinPieces || o.pieces > ConvertOptions::kMaxPieces)
        throw std::invalid_argument("pieces must be between 30 and 3000");
    if (o.width < 16 || o.height < 16 || o.width > 4096 || o.height > 4096)
        throw std::invalid_argument("picture size out of range");
    if (!Within(o.triangleRatio, 1.0, 10.0)) throw std::invalid_argument("triangle ratio out of range");
    if (!Within(o.detail, 0.0, 0.95)) throw std::invalid_argument("detail must be between 0 and 0.95");
    if (o.focus && !(Within(o.focus->zoom, 1.0, 20.0) && Within(o.focus->cx, 0, 1) && Within(o.focus->cy, 0, 1)))
        throw std::invalid_argument("focus must lie inside the photo with a zoom of 1 to 20");
    if (o.crop) {
        const auto& c = *o.crop;
        // The small excess over 1 admits fractions whose sum is slightly off through rounding. The
        // plain comparisons on width and height also fail for NaN.
        if (!(Within(c[0], 0, 1) && Within(c[1], 0, 1) && c[2] > 0 && c[3] > 0 && c[0] + c[2] <= 1.0001 &&
              c[1] + c[3] <= 1.0001))
            throw std::invalid_argument("crop region must lie inside the photo");
    }
}

}  // namespace

ConvertResult LowPolyConverter::Convert(const RgbImage& photo, const ConvertOptions& options) {
    Validate(options);
    if (photo.empty()) throw std::invalid_argument("empty photo");
    const auto t0 = Clock::now();
    double x, y, w, h;
    // An explicit crop takes precedence over a focus and is used with its own aspect, so a region
    // of another shape is stretched to the picture size.
    if (options.crop) {
        const auto& c = *options.crop;
        x = c[0] * photo.width();
        y = c[1] * photo.height();
        w = c[2] * photo.width();
        h = c[3] * photo.height();
    } else {
        photo.CentreCrop(static_cast<double>(options.width) / options.height, x, y, w, h);
        if (options.focus) {
            const ConvertOptions::Focus& f = *options.focus;
            w /= f.zoom;
            h /= f.zoom;
            // Keeps the region inside the photo. With a photo 1000 wide, w = 400 and cx = 0.1, the
            // left edge would be 100 - 200 = -100 and becomes 0. A zoom of at least 1 cannot
            // enlarge the region, so the upper bound does not fall below zero.
            x = std::clamp(f.cx * photo.width() - w / 2, 0.0, photo.width() - w);
            y = std::clamp(f.cy * photo.height() - h / 2, 0.0, photo.height() - h);
        }
    }
    Tell(options, 0.0f);
    const RgbImage picture = photo.CropResize(x, y, w, h, options.width, options.height);
    const auto t1 = Clock::now();
    Tell(options, 0.3f);
    ConvertResult result = ConvertPicture(picture, options);
    result.timings.resize = Ms(t0, t1);
    // ConvertPicture measures its own total, which starts after the resize.
    result.timings.total += result.timings.resize;
    return result;
}

ConvertResult LowPolyConverter::ConvertPicture(const RgbImage& picture, const ConvertOptions& options) {
    // Checked again because this method can also be called directly.
    Validate(options);
    if (picture.width() != options.width || picture.height() != options.height)
        throw std::invalid_argument("picture is not at the picture size");
    ConvertResult result;
    const int W = options.width, H = options.height;
    const auto t0 = Clock::now();
    // The shares below are those of a large photo: its resize is about a third of the work.
    const SampleField field = PointSampler::Analyse(picture);
    const auto t1 = Clock::now();
    Tell(options, 0.45f);

    // Points for about triangleRatio * pieces triangles: a triangulation of
    // P points with h on the frame has 2P - h - 2 triangles (refinement adds
    // some more).
    const int wantedTriangles = static_cast<int>(std::ceil(options.pieces * options.triangleRatio));
    // For 200 pieces at ratio 2.5, 500 triangles are wanted and 252 points requested. With just
    // the four corners on the frame, that would give 2 * 252 - 4 - 2 = 498 triangles.
    int wantedPoints = wantedTriangles / 2 + 2;
    std::vector<IPoint> points;
    std::vector<Triangle> triangles;
    std::vector<IPoint> used;
    double sampleMs = 0, triangulateMs = 0;
    // Sampling may yield too few triangles, so each retry asks for about 30% more points: 252
    // becomes 331. Timings add up over the attempts.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const auto s0 = Clock::now();
        points = PointSampler::Sample(field, wantedPoints, options.seed, options.detail);
        const auto s1 = Clock::now();
        const std::unique_ptr<Delaunay> mesh = MeshRefiner::Triangulate(W, H, points);
        const auto s2 = Clock::now();
        sampleMs += Ms(s0, s1);
        triangulateMs += Ms(s1, s2);
        triangles = mesh->triangles();
        // Triangle indices refer to the mesh's own list, which includes added corners and
        // refinement points, and not to the sampled points. Both lists are copied because the mesh
        // is destroyed at the end of each attempt.
        used = mesh->points();
        Tell(options, 0.7f);
        // Merging can lower the count but not raise it, so there must be at least as many
        // triangles as pieces.
        if (static_cast<int>(triangles.size()) >= options.pieces) break;
        wantedPoints = static_cast<int>(wantedPoints * 1.3) + 4;
    }
    if (static_cast<int>(triangles.size()) < options.pieces)
        throw std::runtime_error("picture too small for that many pieces");
    const auto t2 = Clock::now();

    // Mean colour of the pixels each triangle covers; a triangle too small to
    // hold a pixel centre takes the pixel under its centroid.
    std::vector<ColourSum> colours(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        std::vector<DPoint> poly;
        for (int v : triangles[i].v) poly.push_back({static_cast<double>(used[v].x), static_cast<double>(used[v].y)});
        ColourSum& sum = colours[i];
        // Sums are kept unaveraged together with the pixel count, so that joined triangles can be
        // averaged by area. Each run covers x0 up to but not including x1.
        PolygonRaster::Fill(poly, W, H, [&](int row, int x0, int x1) {
            for (int px = x0; px < x1; ++px) {
                const uint8_t* p = picture.Pixel(px, row);
                sum.r += p[0];
                sum.g += p[1];
                sum.b += p[2];
            }
            sum.count += x1 - x0;
        });
        if (sum.count == 0) {
            // Vertices may lie on the right or bottom frame line, at W or H, while the last pixel
            // is W - 1 or H - 1.
            const int cx = std::clamp(static_cast<int>((poly[0].x + poly[1].x + poly[2].x) / 3), 0, W - 1);
            const int cy = std::clamp(static_cast<int>((poly[0].y + poly[1].y + poly[2].y) / 3), 0, H - 1);
            const uint8_t* p = picture.Pixel(cx, cy);
            // Colour and count are scaled alike, so the mean is exactly that pixel's colour, while
            // the triangle weighs only a quarter of a pixel.
            sum = {static_cast<double>(p[0]) * 0.25, static_cast<double>(p[1]) * 0.25,
                   static_cast<double>(p[2]) * 0.25, 0.25};
        }
    }
    const auto t3 = Clock::now();
    Tell(options, 0.8f);

    PieceMerger merger(used, triangles, colours);
    merger.MergeTo(options.pieces);
    std::vector<MergedPiece> pieces = merger.Pieces();
    Tell(options, 0.95f);

    // Number the pieces in bands from the top, left to right inside a band,
    // so neighbouring numbers sit near each other on the board.
    struct Ordered {
        double band, x;
        size_t index;
    };
    std::vector<Ordered> order;
    // Two average piece widths, but at least 32 units. For 512 x 512 and 200 pieces, the square
    // root is about 36.2 and the band about 72.4 high.
    const double bandHeight = std::max(32.0, std::sqrt(static_cast<double>(W) * H / options.pieces) * 2.0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        double cx = 0, cy = 0;
        for (int v : pieces[i].vertices) {
            cx += used[v].x;
            cy += used[v].y;
        }
        cx /= pieces[i].vertices.size();
        cy /= pieces[i].vertices.size();
        const double band = std::floor(cy / bandHeight);
        // Odd bands store a negated x and so sort from right to left. The numbering snakes down
        // the picture, and the end of one band lies near the start of the next.
        order.push_back({band, static_cast<int>(band) % 2 ? -cx : cx, i});
    }
    std::sort(order.begin(), order.end(), [](const Ordered& a, const Ordered& b) {
        // The index settles ties, because std::sort does not keep equal elements in order; the
        // same input therefore gives the same numbering.
        return a.band != b.band ? a.band < b.band : (a.x != b.x ? a.x < b.x : a.index < b.index);
    });

    LevelData& level = result.level;
    level.size = {W, H};
    std::map<std::string, std::string> keyOf;  // colour value -> key
    for (const Ordered& o : order) {
        const MergedPiece& piece = pieces[o.index];
        // Guards the division against a zero count.
        const double n = std::max(piece.colour.count, 1e-9);
        const glm::vec4 colour(piece.colour.r / n / 255.0, piece.colour.g / n / 255.0, piece.colour.b / n / 255.0, 1.0);
        const std::string value = PolyColor::ToHtml(colour);
        // Colours are compared as text after conversion, so pieces whose means give the same text
        // share one palette entry.
        auto found = keyOf.find(value);
        if (found == keyOf.end()) {
            std::string key(1, 'c');
            // The palette's size before the insertion numbers the new key, giving c0, c1, c2 in
            // order of first use.
            key += std::to_string(level.palette.size());
            found = keyOf.emplace(value, key).first;
            level.palette.emplace_back(key, value);
        }
        LevelPiece out;
        out.colorKey = found->second;
        for (int v : piece.vertices) out.polygon.push_back({static_cast<double>(used[v].x), static_cast<double>(used[v].y)});
        level.pieces.push_back(std::move(out));
    }
    result.triangles = static_cast<int>(triangles.size());
    const auto t5 = Clock::now();
    result.timings.analyse = Ms(t0, t1);
    result.timings.sample = sampleMs;
    result.timings.triangulate = triangulateMs;
    result.timings.colour = Ms(t2, t3);
    // Includes ordering the pieces and building the level as well as the merging itself.
    result.timings.merge = Ms(t3, t5);
    result.timings.total = Ms(t0, t5);
    return result;
}

}  // namespace lowpoly
