// Polygon fill: the triangles must cover exactly the polygon, whatever the outline's winding
// and however untidy its points (repeats, points on straight runs, a closing repeat).
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Triangulate.h"

namespace {

using Poly = std::vector<glm::vec2>;

// Adds up the sizes of the triangles regardless of their direction, so overlaps push the sum above
// the polygon's area and gaps pull it below. Having no triangles gives 0 and leaves allCcw true.
// Indices must already be known to be in range.
float TriangleArea(const Poly& p, const std::vector<uint32_t>& idx, bool* allCcw) {
    double sum = 0;
    *allCcw = true;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        glm::dvec2 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        // Twice the signed area, worked out in double to limit rounding. For (0,0), (10,0), (0,10)
        // it is 100, so the triangle adds 50; a zero means the corners lie on one line, and a
        // negative value means clockwise.
        double cr = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (cr <= 0) *allCcw = false;
        sum += std::abs(cr) * 0.5;
    }
    return static_cast<float>(sum);
}

Poly Reversed(Poly p) { return Poly(p.rbegin(), p.rend()); }

struct Case {
    std::string name;
    Poly outline;
    // Zero stands for "take it from the outline": the test then fills it in from SignedArea.
    float area;
};

std::vector<Case> Cases() {
    Poly star;
    for (int i = 0; i < 10; ++i) {
        // Corners alternate between radius 100 and 40, 36 degrees apart, which makes the inner
        // ones reflex.
        float r = i % 2 ? 40.0f : 100.0f, a = i * 3.14159265f / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const float starArea = std::abs(engine::SignedArea(star));
    // Big pieces take the spatial look-up: a star of 3,000 corners and a comb of 500 deep teeth.
    Poly bigStar;
    for (int i = 0; i < 3000; ++i) {
        // The inner radius swings between 30 and 90, always short of the outer 100, so the spikes
        // are uneven but the outline never crosses itself.
        float r = i % 2 ? 60.0f + 30.0f * std::sin(i * 0.37f) : 100.0f, a = i * 6.2831853f / 3000;
        bigStar.push_back({r * std::cos(a), r * std::sin(a)});
    }
    Poly comb = {{0, 0}, {1000, 0}, {1000, 10}};
    // Runs from right to left to carry on from (1000, 10). The first round adds (1000, 100), (999,
    // 100), (999, 10) and (998, 10); the last ends at (0, 10), which closes straight down to the
    // start.
    for (int t = 499; t >= 0; --t) {
        comb.push_back({t * 2.0f + 2, 100});
        comb.push_back({t * 2.0f + 1, 100});
        comb.push_back({t * 2.0f + 1, 10});
        comb.push_back({t * 2.0f, 10});
    }
    return {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, 50},
        {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 16},
        {"L shape (concave)", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, 400},
        {"U shape (two notches deep)", {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, 700},
        {"star (every other corner reflex)", star, starArea},
        {"repeated points", {{0, 0}, {0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 4}}, 16},
        {"closing point repeats the first", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, 16},
        {"collinear points on the edges", {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}, {0, 2}}, 16},
        {"collinear and repeated in a concave outline",
         {{0, 0}, {10, 0}, {20, 0}, {20, 0}, {20, 10}, {15, 10}, {10, 10}, {10, 20}, {10, 30}, {0, 30}, {0, 15}},
         400},
        {"3,000-corner star", bigStar, 0},
        {"comb of 500 teeth", comb, 0},
        {"picture coordinates (large, off-origin)", {{256.5f, 320.25f}, {300, 320.25f}, {310, 400}, {280, 380}, {250, 410}}, 0},
    };
}

TEST(Triangulate, TrianglesCoverThePolygonForEitherWinding) {
    // Taken by copy, because the area may be filled in below.
    for (auto c : Cases()) {
        if (c.area == 0) c.area = std::abs(engine::SignedArea(c.outline));
        for (bool reverse : {false, true}) {
            SCOPED_TRACE(c.name + (reverse ? " (clockwise)" : " (counter-clockwise)"));
            Poly p = reverse ? Reversed(c.outline) : c.outline;
            auto idx = engine::Triangulate(p);
            ASSERT_EQ(idx.size() % 3, 0u);
            // Checked before TriangleArea uses the indices to read the points.
            for (uint32_t i : idx) ASSERT_LT(i, p.size());
            bool ccw = false;
            // The tolerance grows with the shape: 0.04 for an area of 400.
            EXPECT_NEAR(TriangleArea(p, idx, &ccw), c.area, c.area * 1e-4f);
            // This holds for the reversed outline too, so the output direction does not depend on
            // the input's.
            EXPECT_TRUE(ccw) << "every triangle should be non-degenerate and counter-clockwise";
        }
    }
}

TEST(Triangulate, OutlinesWithoutAreaGiveNoTriangles) {
    const Poly cases[] = {
        {},
        {{1, 1}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},  // a straight line
        {{5, 5}, {5, 5}, {5, 5}},          // one point three times
        {{0, 0}, {NAN, 0}, {4, 4}},        // a corner that is not a number
        {{0, 0}, {INFINITY, 0}, {4, 4}},
    };
    for (const auto& p : cases) EXPECT_TRUE(engine::Triangulate(p).empty()) << p.size() << " points";
}

TEST(Triangulate, PathTextFillsLikeTheOutline) {
    // The piece builder hands over its outline as "L" segments relative to the first vertex.
    auto mesh = engine::Mesh::FromPath("L0,0 L20,0 L20,10 L10,10 L10,30 L0,30 Z");
    bool ccw = false;
    Poly pts;
    for (auto& v : mesh->positions) pts.emplace_back(v.x, v.y);
    // The L is 20 by 10 plus 10 by 20, which makes 400.
    EXPECT_NEAR(TriangleArea(pts, mesh->indices, &ccw), 400.0f, 1e-3f);
    EXPECT_NO_THROW(mesh->Validate());
    // Lower-case commands are relative: the first outline goes (0,0), (10,0), (10,10), (0,10). The
    // second M starts another, hence two. Curves and unreadable numbers are refused below.
    EXPECT_EQ(engine::Mesh::ParsePath("M0,0 l10,0 v10 h-10 z M20,20 L30,20 L30,30").size(), 2u);
    EXPECT_THROW(engine::Mesh::ParsePath("M0,0 C1,1 2,2 3,3"), std::invalid_argument);
    EXPECT_THROW(engine::Mesh::ParsePath("M0,zz"), std::invalid_argument);
}

TEST(Triangulate, MeshBoundsFollowItsPositions) {
    // The bounds are kept between calls (the interface culls with them every frame); a mesh that
    // grows, is cleared or is changed in place and marked must not answer with the old box.
    auto mesh = engine::Mesh::FromPolygon(Poly{{0, 0}, {4, 0}, {4, 2}});
    EXPECT_EQ(mesh->Bounds().second, glm::vec3(4, 2, 0));
    mesh->positions.push_back({-3, 9, 1});
    EXPECT_EQ(mesh->Bounds().first, glm::vec3(-3, 0, 0));
    EXPECT_EQ(mesh->Bounds().second, glm::vec3(4, 9, 1));
    mesh->positions[0] = {-8, -8, 0};
    mesh->MarkChanged();
    EXPECT_EQ(mesh->Bounds().first, glm::vec3(-8, -8, 0));
    engine::Mesh copy = *mesh;
    copy.positions.assign({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});
    EXPECT_EQ(copy.Bounds().second, glm::vec3(4, 4, 4));
    EXPECT_EQ(mesh->Bounds().second, glm::vec3(4, 9, 1)) << "the copy has storage of its own";
    mesh->Clear();
    EXPECT_EQ(mesh->Bounds().second, glm::vec3(0));
}

}  // namespace
