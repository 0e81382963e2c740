/*
 * Picks points by dart throwing over a sorted candidate list. Analyse turns the picture into two
 * edge maps, and Sample uses the sharp one to order candidates and the smooth one to set their
 * spacing. Sample then repeats the same pass with adjusted spacing until the point count is near
 * the target. The candidates are drawn and sorted once, so these passes differ in spacing alone.
 * PointGrid makes the distance test local.
 */
#include "lowpoly/PointSampler.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <stdexcept>

#include "lowpoly/RgbImage.h"
#include "puzzle/PolyColor.h"

namespace lowpoly {

namespace {

// Separable Gaussian: rows into tmp, then columns into out, which costs two short sums per pixel
// instead of a square one. The kernel is cut at 2.5 sigma, so sigma 4 gives radius 10 and 21
// weights.
std::vector<float> Blur(const std::vector<float>& in, int w, int h, float sigma) {
    const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 2.5f)));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += kernel[i + radius] = std::exp(-0.5f * i * i / (sigma * sigma));
    // Weights summing to 1 leave a flat area at its own value.
    for (float& k : kernel) k /= sum;
    std::vector<float> tmp(in.size()), out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc = 0;
            // Clamping repeats the border pixel, so the frame is not darkened by missing samples.
            for (int i = -radius; i <= radius; ++i) acc += kernel[i + radius] * in[y * w + std::clamp(x + i, 0, w - 1)];
            tmp[y * w + x] = acc;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc = 0;
            for (int i = -radius; i <= radius; ++i) acc += kernel[i + radius] * tmp[std::clamp(y + i, 0, h - 1) * w + x];
            out[y * w + x] = acc;
        }
    return out;
}

// Scales so that the value at the 97% rank becomes 1 and caps what lies above; of 150 values that
// is the sorted index 145. Needs a non-empty input. The selection reorders its data, hence the
// copy, and the floor on the divisor keeps a picture without edges at about zero instead of
// dividing by zero.
void Normalise(std::vector<float>& values) {
    std::vector<float> sorted(values);
    const size_t k = static_cast<size_t>(sorted.size() * 0.97);
    std::nth_element(sorted.begin(), sorted.begin() + k, sorted.end());
    const float top = std::max(sorted[k], 1e-6f);
    for (float& v : values) v = std::min(1.0f, v / top);
}

// Uniform grid of accepted points for the spacing test.
class PointGrid {
public:
    PointGrid(int w, int h, float cell) : mCell(cell) {
        mCols = static_cast<int>(w / cell) + 1;
        mRows = static_cast<int>(h / cell) + 1;
        mCells.assign(static_cast<size_t>(mCols) * mRows, {});
    }
    // True when no stored point q lies closer than (r + rq) / 2.
    bool Free(float x, float y, float r, float maxR) const {
        // No stored radius may exceed maxR, nor may r; then the needed distance is at most maxR,
        // and cells beyond this reach cannot hold a conflict. With cells of half the spacing the
        // reach is 2, a block of 5x5 cells.
        const int reach = static_cast<int>(std::ceil(maxR / mCell));
        const int cx = static_cast<int>(x / mCell), cy = static_cast<int>(y / mCell);
        for (int gy = std::max(0, cy - reach); gy <= std::min(mRows - 1, cy + reach); ++gy)
            for (int gx = std::max(0, cx - reach); gx <= std::min(mCols - 1, cx + reach); ++gx)
                for (const auto& q : mCells[gy * mCols + gx]) {
                    // Radii 10 and 4 need a distance of 7; a point at exactly that distance is
                    // accepted.
                    const float need = 0.5f * (r + q[2]);
                    const float dx = q[0] - x, dy = q[1] - y;
                    if (dx * dx + dy * dy < need * need) return false;
                }
        return true;
    }
    void Add(float x, float y, float r) {
        // Points on the far border are kept inside the last column and row.
        const int cx = std::min(mCols - 1, static_cast<int>(x / mCell));
        const int cy = std::min(mRows - 1, static_cast<int>(y / mCell));
        mCells[cy * mCols + cx].push_back({x, y, r});
    }

private:
    float mCell;
    int mCols, mRows;
    std::vector<std::vector<std::array<float, 3>>> mCells;
};

}  // namespace

SampleField PointSampler::Analyse(const RgbImage& image) {
    const int w = image.width(), h = image.height();
    if (w < 3 || h < 3) throw std::invalid_argument("picture too small to analyse");
    std::vector<float> light(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = image.Pixel(x, y);
            light[y * w + x] = PolyColor::RgbToLab({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}).x;
        }
    // Smooths out pixel noise that the gradient would otherwise pick up as edges.
    light = Blur(light, w, h, 1.0f);
    SampleField field;
    field.width = w;
    field.height = h;
    field.strength.assign(light.size(), 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto at = [&](int dx, int dy) {
                return light[std::clamp(y + dy, 0, h - 1) * w + std::clamp(x + dx, 0, w - 1)];
            };
            // The Sobel weights add up to 4 per side, so a lightness step of 10 between the left
            // and right columns gives gx = 40.
            const float gx = at(1, -1) + 2 * at(1, 0) + at(1, 1) - at(-1, -1) - 2 * at(-1, 0) - at(-1, 1);
            const float gy = at(-1, 1) + 2 * at(0, 1) + at(1, 1) - at(-1, -1) - 2 * at(0, -1) - at(1, -1);
            field.strength[y * w + x] = std::sqrt(gx * gx + gy * gy);
        }
    // Density is blurred from the raw strength, so this has to come before strength is capped by
    // Normalise.
    field.density = Blur(field.strength, w, h, 4.0f);
    Normalise(field.strength);
    Normalise(field.density);
    return field;
}

std::vector<IPoint> PointSampler::Sample(const SampleField& field, int target, uint32_t seed, float detail) {
    const int w = field.width, h = field.height;
    // The four corners are part of the result whatever the target.
    if (target < 4) target = 4;
    // Keeps the spacing factor at 0.05 or more, so the inverse square taken further down stays
    // finite.
    detail = std::clamp(detail, 0.0f, 0.95f);
    // Spacing factor per pixel: 1 in flat areas, down to 1 - detail on strong edges.
    auto factorAt = [&](int x, int y) {
        const float d = field.density[std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1)];
        // The square root lets moderate edges tighten the spacing too: density 0.25 with detail
        // 0.75 gives 0.625.
        return 1.0f - detail * std::sqrt(d);
    };

    // Visiting order: strong edge pixels first (with some jitter), so points
    // land on the ridge of an edge; flat pixels after, in random order.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    struct Candidate {
        float key;
        int x, y;
    };
    std::vector<Candidate> border, inner;
    // Candidates are pixel corners, so x and y run up to and including w and h; the strength
    // lookup is clamped for that extra column and row. The picture's own corners are skipped
    // because each run starts with them.
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) {
            const bool onBorder = x == 0 || y == 0 || x == w || y == h;
            const bool corner = (x == 0 || x == w) && (y == 0 || y == h);
            if (corner) continue;
            const float s = field.strength[std::min(y, h - 1) * w + std::min(x, w - 1)];
            // A full-strength pixel gets a key from 0.6 to about 1.05, a flat one at most about
            // 0.05, so jitter shuffles similar pixels without putting flat ones ahead of strong
            // edges.
            const float key = s * (0.6f + 0.4f * unit(rng)) + 0.05f * unit(rng);
            (onBorder ? border : inner).push_back({key, x, y});
        }
    auto byKey = [](const Candidate& a, const Candidate& b) {
        if (a.key != b.key) return a.key > b.key;
        // Breaking ties by position makes the order complete, so the unstable sort has just one
        // possible result.
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    };
    std::sort(border.begin(), border.end(), byKey);
    std::sort(inner.begin(), inner.end(), byKey);

    // One full pass for a given base spacing. Corners go in first with the full spacing, then
    // frame points, then inner points, so the frame is settled before the inside has to keep its
    // distance from it. A candidate is tested against the points already accepted and is not
    // revisited.
    auto run = [&](float spacing) {
        std::vector<IPoint> points = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        PointGrid grid(w + 1, h + 1, std::max(1.0f, 0.5f * spacing));
        for (const IPoint& p : points) grid.Add(static_cast<float>(p.x), static_cast<float>(p.y), spacing);
        for (const Candidate& c : border) {
            const float r = spacing * factorAt(c.x, c.y);
            if (grid.Free(static_cast<float>(c.x), static_cast<float>(c.y), r, spacing)) {
                grid.Add(static_cast<float>(c.x), static_cast<float>(c.y), r);
                points.push_back({c.x, c.y});
            }
        }
        for (const Candidate& c : inner) {
            const float r = spacing * factorAt(c.x, c.y);
            // Far enough from the frame that no flat triangle forms against it.
            const float edge = static_cast<float>(std::min({c.x, c.y, w - c.x, h - c.y}));
            if (edge < 0.5f * r) continue;
            if (grid.Free(static_cast<float>(c.x), static_cast<float>(c.y), r, spacing)) {
                grid.Add(static_cast<float>(c.x), static_cast<float>(c.y), r);
                points.push_back({c.x, c.y});
            }
        }
        return points;
    };

    // A maximal disc set holds about area / (0.7 r^2) points; refine the
    // spacing a few times from that estimate (count ~ 1 / spacing^2).
    double meanFactor = 0;
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4) meanFactor += 1.0 / (factorAt(x, y) * factorAt(x, y));
    meanFactor /= static_cast<double>(((h + 3) / 4) * ((w + 3) / 4));
    float spacing = static_cast<float>(std::sqrt(w * h * meanFactor / (0.7 * target)));
    spacing = std::max(spacing, 2.0f);
    std::vector<IPoint> best;
    for (int iteration = 0; iteration < 5; ++iteration) {
        std::vector<IPoint> points = run(spacing);
        // Taken before `points` may be moved into `best`.
        const double ratio = static_cast<double>(points.size()) / target;
        if (best.empty() || std::abs(static_cast<double>(points.size()) - target) <
                                std::abs(static_cast<double>(best.size()) - target))
            best = std::move(points);
        if (std::abs(ratio - 1.0) < 0.03) break;
        // With 1.44 times too many points the spacing grows by 1.2. The count need not settle, so
        // `best` holds the closest run seen and is returned even if five rounds do not come within
        // 3%.
        spacing = std::max(1.5f, static_cast<float>(spacing * std::sqrt(ratio)));
    }
    return best;
}

}  // namespace lowpoly
