/*
 * Checks which outlines count as simple, whichever way they wind, and that the sign of the area
 * tells the winding.
 */
#include "lowpoly/PolygonCheck.h"

#include <gtest/gtest.h>

using lowpoly::DPoint;
using lowpoly::PolygonCheck;

TEST(PolygonCheck, TellsSimpleOutlinesFromBrokenOnes) {
    struct Case {
        const char* name;
        std::vector<DPoint> polygon;
        bool simple;
    };
    // Collinear points alone do not break an outline: the straight run keeps its direction through
    // (5,0), while the folded one turns back from (10,0) over the edge it just drew.
    const Case cases[] = {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
        {"square either way round", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
        {"concave arrow", {{0, 0}, {10, 5}, {0, 10}, {4, 5}}, true},
        {"straight run through a vertex", {{0, 0}, {5, 0}, {10, 0}, {10, 10}}, true},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
        {"repeated vertex (pinched)", {{0, 0}, {5, 5}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}, false},
        {"vertex on another edge", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, false},
        {"folds back on itself", {{0, 0}, {10, 0}, {5, 0}, {5, 5}}, false},
        {"flat", {{0, 0}, {5, 0}, {10, 0}}, false},
        {"two vertices", {{0, 0}, {5, 5}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PolygonCheck::IsSimple(c.polygon), c.simple) << c.name << ": " << PolygonCheck::Problem(c.polygon);
}

TEST(PolygonCheck, SignedAreaFollowsWinding) {
    // Half of 10 times 10 is 50; swapping the last two vertices reverses the winding and only
    // flips the sign.
    EXPECT_DOUBLE_EQ(PolygonCheck::SignedArea({{0, 0}, {10, 0}, {0, 10}}), 50.0);
    EXPECT_DOUBLE_EQ(PolygonCheck::SignedArea({{0, 0}, {0, 10}, {10, 0}}), -50.0);
}
