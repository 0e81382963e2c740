/*
 * Tests an outline by exact comparison of cross products, with no tolerance. Problem goes from
 * cheap, specific faults to the pairwise edge test and returns the first one it meets as text;
 * Touch decides each edge pair from the signs of Cross.
 */
#include "lowpoly/PolygonCheck.h"

#include <algorithm>
#include <cmath>

namespace lowpoly {

namespace {

// Twice the signed area of triangle abc: its sign tells on which side of line ab the point c lies,
// and zero means collinear.
double Cross(const DPoint& a, const DPoint& b, const DPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A bounding-box test, which is enough only once p is known to be collinear with a and b.
bool OnSegment(const DPoint& a, const DPoint& b, const DPoint& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments ab and cd share at least one point.
bool Touch(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // Strictly opposite signs both ways are a proper crossing; the zero cases below catch an end
    // lying on the other segment.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    if (d1 == 0 && OnSegment(c, d, a)) return true;
    if (d2 == 0 && OnSegment(c, d, b)) return true;
    if (d3 == 0 && OnSegment(a, b, c)) return true;
    if (d4 == 0 && OnSegment(a, b, d)) return true;
    return false;
}

std::string Text(const DPoint& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g,%g)", p.x, p.y);
    return buf;
}

}  // namespace

// Shoelace sum; the sign follows the winding. (0,0), (1,0), (1,1), (0,1) gives +1, the reverse
// order -1.
double PolygonCheck::SignedArea(const std::vector<DPoint>& polygon) {
    double sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const DPoint& p = polygon[i];
        const DPoint& q = polygon[(i + 1) % polygon.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return 0.5 * sum;
}

std::string PolygonCheck::Problem(const std::vector<DPoint>& polygon) {
    const size_t n = polygon.size();
    if (n < 3) return "fewer than three vertices";
    // Running first, this rules out zero-length edges for the checks that follow.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (polygon[i].x == polygon[j].x && polygon[i].y == polygon[j].y)
                return "vertex " + Text(polygon[i]) + " repeats";
    if (std::abs(SignedArea(polygon)) <= 0) return "zero area";
    for (size_t i = 0; i < n; ++i) {
        const DPoint& a = polygon[i];
        const DPoint& b = polygon[(i + 1) % n];
        // Neighbouring edges share a vertex; they must not fold back onto each other.
        const DPoint& c = polygon[(i + 2) % n];
        // Collinear alone is allowed, as a vertex may sit on a straight side. The dot product
        // tells the cases apart: (0,0), (4,0), (2,0) gives +8 and folds back, while (0,0), (2,0),
        // (4,0) gives -4 and passes.
        if (Cross(a, b, c) == 0 && ((c.x - b.x) * (a.x - b.x) + (c.y - b.y) * (a.y - b.y)) > 0)
            return "edges fold back at " + Text(b);
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the closing edge neighbours the first
            const DPoint& d = polygon[j];
            const DPoint& e = polygon[(j + 1) % n];
            if (Touch(a, b, d, e)) return "edge " + Text(a) + "-" + Text(b) + " meets edge " + Text(d) + "-" + Text(e);
        }
    }
    return {};
}

}  // namespace lowpoly
