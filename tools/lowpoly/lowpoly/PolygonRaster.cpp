#include "lowpoly/PolygonRaster.h"

#include <algorithm>
#include <cmath>

namespace lowpoly {

void PolygonRaster::Fill(const std::vector<DPoint>& polygon, int width, int height,
                         const std::function<void(int, int, int)>& span, double scale, double offsetX,
                         double offsetY) {
    const size_t n = polygon.size();
    if (n < 3) return;
    std::vector<DPoint> pts(n);
    double minY = 1e300, maxY = -1e300;
    for (size_t i = 0; i < n; ++i) {
        pts[i] = {polygon[i].x * scale + offsetX, polygon[i].y * scale + offsetY};
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    const int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5)));
    const int y1 = std::min(height - 1, static_cast<int>(std::floor(maxY - 0.5)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < n; ++i) {
            // Each edge taken from its upper to its lower end, so that two
            // neighbours compute the very same crossing for a shared edge.
            DPoint a = pts[i], b = pts[(i + 1) % n];
            if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);
            if (!(a.y <= cy && cy < b.y)) continue;
            xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Pixel x is covered when xs[k] <= x + 0.5 < xs[k + 1].
            const int first = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
            const int last = std::min(width, static_cast<int>(std::ceil(xs[k + 1] - 0.5)));
            if (first < last) span(y, first, last);
        }
    }
}

}  // namespace lowpoly
