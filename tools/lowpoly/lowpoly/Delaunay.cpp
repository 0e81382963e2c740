/*
 * Builds the triangulation one point at a time. The constructor cleans the input and starts from
 * two corner triangles; for each further point, Insert asks Locate for a triangle holding it,
 * grows a cavity of triangles whose circles contain it, and fills the hole with a fan around the
 * point. Replaced triangles stay in mTris marked dead, so indices remain valid, and the live ones
 * are copied out at the end.
 */
#include "lowpoly/Delaunay.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace lowpoly {

// The casts widen before multiplying. For (0,0), (4,0), (0,3) the result is 4 * 3 - 0 = 12, twice
// the area of 6.
int64_t Orient(const IPoint& a, const IPoint& b, const IPoint& c) {
    return static_cast<int64_t>(b.x - a.x) * (c.y - a.y) - static_cast<int64_t>(b.y - a.y) * (c.x - a.x);
}

// Zero means that d lies on the circle: (0,0), (2,0), (2,2) give 8 for d = (1,1) and 0 for d =
// (0,2). With coordinates up to 20000 the sum stays below 2e18, so it fits in 64 bits.
int64_t InCircle(const IPoint& a, const IPoint& b, const IPoint& c, const IPoint& d) {
    const int64_t adx = a.x - d.x, ady = a.y - d.y;
    const int64_t bdx = b.x - d.x, bdy = b.y - d.y;
    const int64_t cdx = c.x - d.x, cdy = c.y - d.y;
    const int64_t ad = adx * adx + ady * ady;
    const int64_t bd = bdx * bdx + bdy * bdy;
    const int64_t cd = cdx * cdx + cdy * cdy;
    return adx * (bdy * cd - bd * cdy) - ady * (bdx * cd - bd * cdx) + ad * (bdx * cdy - bdy * cdx);
}

Delaunay::Delaunay(int width, int height, const std::vector<IPoint>& points) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Delaunay: empty rectangle");
    if (width > 20000 || height > 20000) throw std::invalid_argument("Delaunay: rectangle too large");
    // The corners take indices 0 to 3, which the two starting triangles rely on. All points are
    // stored before the first Insert, so its reference into mPoints stays valid.
    mPoints = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    std::unordered_set<int64_t> seen;
    auto key = [](const IPoint& p) { return (static_cast<int64_t>(p.x) << 32) ^ static_cast<uint32_t>(p.y); };
    for (const IPoint& p : mPoints) seen.insert(key(p));
    for (const IPoint& p : points) {
        if (p.x < 0 || p.y < 0 || p.x > width || p.y > height)
            throw std::invalid_argument("Delaunay: point outside the rectangle");
        if (seen.insert(key(p)).second) mPoints.push_back(p);
    }
    // Two triangles over the corners, both counter-clockwise.
    mTris.push_back({{0, 1, 2}, {-1, 1, -1}, true});
    // The diagonal 0-2 is opposite vertex 1 in the first triangle and opposite vertex 3 here,
    // hence the links in slots 1 and 2.
    mTris.push_back({{0, 2, 3}, {-1, -1, 0}, true});
    for (int i = 4; i < static_cast<int>(mPoints.size()); ++i) Insert(i);
    for (const Tri& t : mTris)
        if (t.alive) mTriangles.push_back({t.v});
}

// Starts at the last triangle made, which is a short walk when successive points lie close
// together.
int Delaunay::Locate(const IPoint& p) {
    int t = mLast;
    if (t >= static_cast<int>(mTris.size()) || !mTris[t].alive) {
        t = static_cast<int>(mTris.size()) - 1;
        while (!mTris[t].alive) --t;
    }
    // Visibility walk; on a Delaunay triangulation it always ends.
    for (size_t steps = 0; steps < mTris.size() + 8; ++steps) {
        const Tri& tri = mTris[t];
        int next = -1;
        for (int i = 0; i < 3; ++i) {
            const IPoint& a = mPoints[tri.v[(i + 1) % 3]];
            const IPoint& b = mPoints[tri.v[(i + 2) % 3]];
            // A negative value puts p on the outer side of this edge, so the walk crosses it. Zero
            // counts as inside.
            if (Orient(a, b, p) < 0) {
                next = tri.n[i];
                break;
            }
        }
        if (next < 0) return t;  // inside or on an edge (or on the hull edge itself)
        t = next;
    }
    throw std::logic_error("Delaunay: point location did not end");
}

void Delaunay::Insert(int pointIndex) {
    const IPoint& p = mPoints[pointIndex];
    const int start = Locate(p);
    if (mMark.size() < mTris.size() + 16) mMark.resize(mTris.size() * 2 + 16, 0);
    // A new stamp makes all older marks count as unset, so mMark needs no clearing between
    // insertions.
    ++mStamp;
    mCavity.clear();
    mCavity.push_back(start);
    mMark[start] = mStamp;
    for (size_t k = 0; k < mCavity.size(); ++k) {
        const Tri& tri = mTris[mCavity[k]];
        for (int i = 0; i < 3; ++i) {
            const int nb = tri.n[i];
            if (nb < 0 || mMark[nb] == mStamp) continue;
            const Tri& other = mTris[nb];
            // The strict test leaves out neighbours whose circle merely passes through p. If p
            // lies inside a shared edge, it is strictly within the other triangle's circle, so
            // both sides join the cavity.
            if (InCircle(mPoints[other.v[0]], mPoints[other.v[1]], mPoints[other.v[2]], p) > 0) {
                mMark[nb] = mStamp;
                mCavity.push_back(nb);
            }
        }
    }
    // The cavity's boundary edges, each joined to p by a new triangle. A hull
    // edge that p lies on disappears: its two halves become hull edges.
    struct Edge {
        int a, b, outside;
    };
    std::vector<Edge> boundary;
    for (int ti : mCavity) {
        const Tri& tri = mTris[ti];
        for (int i = 0; i < 3; ++i) {
            const int nb = tri.n[i];
            if (nb >= 0 && mMark[nb] == mStamp) continue;
            const int a = tri.v[(i + 1) % 3], b = tri.v[(i + 2) % 3];
            // Edges run counter-clockwise around the cavity, so p must be on their left for (a, b,
            // p) to be a valid triangle.
            const int64_t o = Orient(mPoints[a], mPoints[b], p);
            if (o == 0 && nb < 0) continue;
            if (o <= 0) throw std::logic_error("Delaunay: cavity is not star-shaped");
            boundary.push_back({a, b, nb});
        }
    }
    for (int ti : mCavity) mTris[ti].alive = false;

    // New triangle (a, b, p): neighbour opposite p is the outside one; the
    // other two are new triangles, found through their shared directed edges.
    std::unordered_map<int64_t, std::pair<int, int>> open;  // edge (from,to) -> (tri, slot)
    auto edgeKey = [](int from, int to) { return (static_cast<int64_t>(from) << 32) | static_cast<uint32_t>(to); };
    for (const Edge& e : boundary) {
        const int id = static_cast<int>(mTris.size());
        mTris.push_back({{e.a, e.b, pointIndex}, {-1, -1, e.outside}, true});
        if (e.outside >= 0) {
            // Taken after the push_back, which may move the contents of mTris. The outside
            // triangle holds the shared edge in the opposite direction, from e.b to e.a.
            Tri& out = mTris[e.outside];
            for (int i = 0; i < 3; ++i)
                if (out.v[(i + 1) % 3] == e.b && out.v[(i + 2) % 3] == e.a) out.n[i] = id;
        }
        // Slot 0 is opposite e.a: the edge b -> p. Slot 1 is opposite e.b: the edge p -> a.
        const std::pair<int, int> slots[2] = {{e.b, pointIndex}, {pointIndex, e.a}};
        for (int s = 0; s < 2; ++s) {
            const auto [from, to] = slots[s];
            // For edge (3,7) and point 20 the slots are 7->20 and 20->3; the fan triangle starting
            // at 7 brings 20->7 and pairs with the first. Slots without a partner keep -1, as
            // happens when p lies on the hull.
            auto twin = open.find(edgeKey(to, from));
            if (twin != open.end()) {
                mTris[id].n[s] = twin->second.first;
                mTris[twin->second.first].n[twin->second.second] = id;
                open.erase(twin);
            } else {
                open[edgeKey(from, to)] = {id, s};
            }
        }
        mLast = id;
    }
}

}  // namespace lowpoly
