#include "lowpoly/Delaunay.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using lowpoly::Delaunay;
using lowpoly::IPoint;

namespace {

// Every triangle counter-clockwise and non-degenerate, the triangles exactly
// cover the rectangle, every inner edge is shared by two triangles, and no
// point lies strictly inside any triangle's circumcircle.
void ExpectValidDelaunay(const Delaunay& d, int w, int h) {
    const auto& pts = d.points();
    int64_t area2 = 0;
    std::map<std::pair<int, int>, int> edges;
    for (const auto& t : d.triangles()) {
        const int64_t o = lowpoly::Orient(pts[t.v[0]], pts[t.v[1]], pts[t.v[2]]);
        ASSERT_GT(o, 0);
        area2 += o;
        for (int i = 0; i < 3; ++i) ++edges[{t.v[i], t.v[(i + 1) % 3]}];
        for (size_t p = 0; p < pts.size(); ++p)
            ASSERT_LE(lowpoly::InCircle(pts[t.v[0]], pts[t.v[1]], pts[t.v[2]], pts[p]), 0) << "point " << p;
    }
    EXPECT_EQ(area2, 2LL * w * h);
    for (const auto& [e, count] : edges) {
        ASSERT_EQ(count, 1);  // a directed edge belongs to one triangle
        const IPoint& a = pts[e.first];
        const IPoint& b = pts[e.second];
        const bool onFrame = (a.x == b.x && (a.x == 0 || a.x == w)) || (a.y == b.y && (a.y == 0 || a.y == h));
        if (!onFrame) {
            EXPECT_TRUE(edges.count({e.second, e.first})) << "inner edge without a twin";
        }
    }
}

TEST(Delaunay, RandomPointsWithPointsOnTheFrame) {
    std::mt19937 rng(3);
    std::vector<IPoint> pts;
    for (int i = 0; i < 300; ++i) pts.push_back({static_cast<int>(rng() % 201), static_cast<int>(rng() % 151)});
    for (int x = 10; x < 200; x += 17) pts.push_back({x, 0});
    for (int y = 5; y < 150; y += 13) pts.push_back({200, y});
    Delaunay d(200, 150, pts);
    ExpectValidDelaunay(d, 200, 150);
    // Euler: a triangulation of n points with k on its convex hull has 2n - k - 2 triangles.
    int onHull = 0;
    for (const IPoint& p : d.points()) onHull += p.x == 0 || p.y == 0 || p.x == 200 || p.y == 150;
    EXPECT_EQ(d.triangles().size(), 2 * d.points().size() - onHull - 2);
}

TEST(Delaunay, RegularGridOfCocircularPoints) {
    // Every square of a grid is cocircular: the worst case for the predicates.
    std::vector<IPoint> pts;
    for (int y = 0; y <= 60; y += 10)
        for (int x = 0; x <= 80; x += 10) pts.push_back({x, y});
    Delaunay d(80, 60, pts);
    ExpectValidDelaunay(d, 80, 60);
    EXPECT_EQ(d.triangles().size(), 8u * 6u * 2u);
}

TEST(Delaunay, DropsDuplicatesAndRejectsOutsidePoints) {
    Delaunay d(10, 10, {{5, 5}, {5, 5}, {0, 0}, {3, 7}});
    EXPECT_EQ(d.points().size(), 6u);
    ExpectValidDelaunay(d, 10, 10);
    EXPECT_THROW(Delaunay(10, 10, {{11, 3}}), std::invalid_argument);
}

}  // namespace
