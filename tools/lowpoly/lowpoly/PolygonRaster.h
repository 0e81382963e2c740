#pragma once
// Scan conversion of simple polygons by pixel centres. A pixel belongs to a
// polygon when its centre is inside; centres exactly on a shared edge go to
// one side only (left-closed, right-open, and a vertex counts for the edge
// above it), so polygons that tile the picture cover every pixel once.
#include <functional>
#include <vector>

namespace lowpoly {

struct DPoint {
    double x = 0;
    double y = 0;
};

class PolygonRaster {
public:
    // Calls span(y, x0, x1) for every run of covered pixels x0 <= x < x1 of
    // row y, clipped to 0 <= x < width, 0 <= y < height. `scale` multiplies
    // the vertices first and (offsetX, offsetY) is then added.
    static void Fill(const std::vector<DPoint>& polygon, int width, int height,
                     const std::function<void(int y, int x0, int x1)>& span, double scale = 1.0,
                     double offsetX = 0.0, double offsetY = 0.0);
};

}  // namespace lowpoly
