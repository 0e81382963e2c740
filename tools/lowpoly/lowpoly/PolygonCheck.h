#pragma once
// Geometry checks on piece outlines: area, centroid, and whether an outline
// is a simple polygon (no edge crosses or touches another, no vertex repeats,
// non-zero area). The board and tray rely on simple outlines for their fill
// and their hit tests.
#include <string>
#include <vector>

#include "lowpoly/PolygonRaster.h"

namespace lowpoly {

class PolygonCheck {
public:
    static double SignedArea(const std::vector<DPoint>& polygon);
    // Empty when the outline is simple, else what is wrong with it.
    static std::string Problem(const std::vector<DPoint>& polygon);
    static bool IsSimple(const std::vector<DPoint>& polygon) { return Problem(polygon).empty(); }
};

}  // namespace lowpoly
