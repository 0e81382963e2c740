#pragma once
// Delaunay triangulation of integer points inside an axis-aligned rectangle,
// by incremental Bowyer-Watson insertion. The rectangle's four corners start
// the triangulation, so no far-away helper triangle is needed and every
// predicate is computed exactly in 64-bit integers: pictures are at most a
// few thousand units wide.
#include <array>
#include <cstdint>
#include <vector>

namespace lowpoly {

struct IPoint {
    int x = 0;
    int y = 0;
    bool operator==(const IPoint&) const = default;
};

// Twice the signed area of (a, b, c): positive when counter-clockwise in x-right, y-up terms.
int64_t Orient(const IPoint& a, const IPoint& b, const IPoint& c);
// Positive when d lies strictly inside the circle through the counter-clockwise a, b, c.
int64_t InCircle(const IPoint& a, const IPoint& b, const IPoint& c, const IPoint& d);

struct Triangle {
    std::array<int, 3> v;  // vertex indices, counter-clockwise (Orient > 0)
};

class Delaunay {
public:
    // Points must lie inside or on the rectangle (0, 0)-(width, height); the
    // corners are added when missing and duplicates are dropped. Returns the
    // triangles over the points actually used (see points()).
    Delaunay(int width, int height, const std::vector<IPoint>& points);

    const std::vector<IPoint>& points() const { return mPoints; }
    const std::vector<Triangle>& triangles() const { return mTriangles; }

private:
    struct Tri {
        std::array<int, 3> v;
        std::array<int, 3> n;  // neighbour across the edge opposite v[i], -1 on the hull
        bool alive;
    };

    void Insert(int pointIndex);
    int Locate(const IPoint& p);

    std::vector<IPoint> mPoints;
    std::vector<Tri> mTris;
    std::vector<Triangle> mTriangles;
    int mLast = 0;
    // Scratch lists reused by every insertion.
    std::vector<int> mCavity;
    std::vector<int> mMark;
    int mStamp = 0;
};

}  // namespace lowpoly
