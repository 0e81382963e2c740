/*
 * Improves a triangulation by adding points where triangles are too thin. Triangulate builds a
 * Delaunay mesh, proposes the circumcentre of each triangle whose MinAngle is below the limit, and
 * builds a new mesh with the accepted points included. It repeats until a round adds nothing or
 * the rounds run out, so some thin triangles may remain.
 */
#include "lowpoly/MeshRefiner.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace lowpoly {

// Takes the angle at each corner from the dot product of its two edges. The points must differ,
// since an edge of length zero would divide by zero. (0,0), (4,0), (0,4) gives 45.
double MeshRefiner::MinAngle(const IPoint& a, const IPoint& b, const IPoint& c) {
    const IPoint pts[3] = {a, b, c};
    double least = 180.0;
    for (int i = 0; i < 3; ++i) {
        const IPoint& p = pts[i];
        const IPoint& q = pts[(i + 1) % 3];
        const IPoint& r = pts[(i + 2) % 3];
        const double ux = q.x - p.x, uy = q.y - p.y, vx = r.x - p.x, vy = r.y - p.y;
        const double cosine = (ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy));
        // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
        least = std::min(least, std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / M_PI);
    }
    return least;
}

std::unique_ptr<Delaunay> MeshRefiner::Triangulate(int width, int height, std::vector<IPoint> points,
                                                   double minAngleDegrees, int rounds) {
    auto mesh = std::make_unique<Delaunay>(width, height, points);
    for (int round = 0; round < rounds; ++round) {
        // Refers into the current mesh, so the mesh may be replaced only after the last use of pts
        // in the round.
        const std::vector<IPoint>& pts = mesh->points();
        // Existing points by position, so a new point never lands on or right next to one.
        std::unordered_set<int64_t> taken;
        auto key = [](int x, int y) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y); };
        for (const IPoint& p : pts) taken.insert(key(p.x, p.y));
        auto near = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (taken.count(key(x + dx, y + dy))) return true;
            return false;
        };
        std::vector<IPoint> added;
        for (const Triangle& t : mesh->triangles()) {
            const IPoint& a = pts[t.v[0]];
            const IPoint& b = pts[t.v[1]];
            const IPoint& c = pts[t.v[2]];
            if (MinAngle(a, b, c) >= minAngleDegrees) continue;
            // Circumcentre.
            const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
            // Zero means the corners are collinear and no circumcentre exists.
            if (d == 0) continue;
            const double a2 = static_cast<double>(a.x) * a.x + static_cast<double>(a.y) * a.y;
            const double b2 = static_cast<double>(b.x) * b.x + static_cast<double>(b.y) * b.y;
            const double c2 = static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y;
            double ux = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
            double uy = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
            const double radius = std::hypot(ux - a.x, uy - a.y);
            // Close to or beyond the frame: split the nearest frame line there
            // instead (never a corner: those exist already).
            const double margin = 0.5 * radius;
            const double toLeft = ux, toRight = width - ux, toTop = uy, toBottom = height - uy;
            const double nearest = std::min({toLeft, toRight, toTop, toBottom});
            // Distances are negative beyond the frame, so this covers centres outside too. A
            // centre at (50, 4) with radius 20 has a margin of 10 and a top distance of 4, so it
            // moves to (50, 0).
            if (nearest < margin) {
                if (nearest == toLeft || nearest == toRight) {
                    ux = nearest == toLeft ? 0 : width;
                    uy = std::clamp(uy, 1.0, height - 1.0);
                } else {
                    uy = nearest == toTop ? 0 : height;
                    ux = std::clamp(ux, 1.0, width - 1.0);
                }
            }
            // Clamped before rounding so the point stays within the rectangle, as the Delaunay
            // constructor throws for points outside it.
            const int x = static_cast<int>(std::lround(std::clamp(ux, 0.0, static_cast<double>(width))));
            const int y = static_cast<int>(std::lround(std::clamp(uy, 0.0, static_cast<double>(height))));
            if (near(x, y)) continue;
            // Recorded at once, so another thin triangle in this round cannot add the same or an
            // adjacent point.
            taken.insert(key(x, y));
            added.push_back({x, y});
        }
        // Without new points, another round would examine the same mesh and find the same result.
        if (added.empty()) break;
        // Carries over all points of the current mesh, including earlier additions, because the
        // next mesh is built from scratch.
        points.assign(mesh->points().begin(), mesh->points().end());
        points.insert(points.end(), added.begin(), added.end());
        mesh = std::make_unique<Delaunay>(width, height, points);
    }
    return mesh;
}

}  // namespace lowpoly
