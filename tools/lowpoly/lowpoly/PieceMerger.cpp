/*
 * Greedy region merging driven by a priority queue of neighbour pairs. The constructor makes one
 * piece per triangle and records the owner of each directed edge in mEdgeOwner; Neighbours and
 * JoinedCycle look up reversed edges there, and RunPass keeps the map in step with each join.
 * MergeTo must run before Cost means anything, because it turns the total area in mTargetArea2
 * into the mean piece area. It then runs passes with looser limits, each going on from the pieces
 * the last one left, and Pieces reads the result.
 */
#include "lowpoly/PieceMerger.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <unordered_set>

#include "puzzle/PolyColor.h"

namespace lowpoly {

// Triangle i, colour i and piece i share one index, so `colours` needs an entry for each triangle.
// The points are held by reference and have to outlive the merger.
PieceMerger::PieceMerger(const std::vector<IPoint>& points, const std::vector<Triangle>& triangles,
                         const std::vector<ColourSum>& colours)
    : mPoints(points) {
    mPieces.reserve(triangles.size());
    int64_t total = 0;
    for (size_t i = 0; i < triangles.size(); ++i) {
        Piece piece;
        piece.cycle = {triangles[i].v[0], triangles[i].v[1], triangles[i].v[2]};
        piece.colour = colours[i];
        piece.area2 = Orient(points[piece.cycle[0]], points[piece.cycle[1]], points[piece.cycle[2]]);
        total += piece.area2;
        UpdateLab(piece);
        // Two triangles with the same winding walk their common edge in opposite directions, so
        // the two directed keys differ and each can name its own owner.
        for (int k = 0; k < 3; ++k) mEdgeOwner[EdgeKey(piece.cycle[k], piece.cycle[(k + 1) % 3])] = static_cast<int>(i);
        mPieces.push_back(std::move(piece));
    }
    mAlive = static_cast<int>(mPieces.size());
    // Holds the total for now; MergeTo divides it by the target.
    mTargetArea2 = static_cast<double>(total);
}

// The Lab value is recomputed from the summed channels, so a joined piece has the true mean of its
// pixels, weighted by count. The floor on the count avoids a division by zero: a piece with no
// pixels and zero sums comes out black.
void PieceMerger::UpdateLab(Piece& piece) {
    const double n = std::max(piece.colour.count, 1e-9);
    const glm::vec3 lab = PolyColor::RgbToLab({static_cast<float>(piece.colour.r / n / 255.0),
                                               static_cast<float>(piece.colour.g / n / 255.0),
                                               static_cast<float>(piece.colour.b / n / 255.0)});
    piece.lab = {lab.x, lab.y, lab.z};
}

double PieceMerger::Cost(const Piece& a, const Piece& b) const {
    const double dl = a.lab[0] - b.lab[0], da = a.lab[1] - b.lab[1], db = a.lab[2] - b.lab[2];
    const double deltaE = std::sqrt(dl * dl + da * da + db * db);
    // Small pieces join first; a large piece has to be very alike to grow.
    const double cost = deltaE + 6.0 * static_cast<double>(a.area2 + b.area2) / mTargetArea2;
    // A crumb far below the mean size is too small to find and place on the
    // board: it joins its best neighbour almost whatever the colour.
    const double smaller = static_cast<double>(std::min(a.area2, b.area2)) / mTargetArea2;
    // The factor is continuous at the crumb limit and falls with the square of the size: a piece
    // at 0.06 of the mean pays (0.06 / 0.12)^2, a quarter of the plain cost.
    return smaller < kCrumb ? cost * (smaller / kCrumb) * (smaller / kCrumb) : cost;
}

std::vector<int> PieceMerger::Neighbours(int piece) const {
    std::vector<int> result;
    const std::vector<int>& c = mPieces[piece].cycle;
    for (size_t i = 0; i < c.size(); ++i) {
        // The piece across an edge owns it in reverse. A missing key means the edge lies on the
        // outer frame. Two pieces can share several edges, so repeats are filtered out.
        auto it = mEdgeOwner.find(EdgeKey(c[(i + 1) % c.size()], c[i]));
        if (it != mEdgeOwner.end() && std::find(result.begin(), result.end(), it->second) == result.end())
            result.push_back(it->second);
    }
    return result;
}

// Walks a's outline except the shared run, then b's. With a = {0,1,2} and b = {2,1,3} the shared
// edge is 1-2, so start is vertex 1 and end is vertex 2; a gives 2,0,1, b adds 3, and the result
// is {2,0,1,3} with the winding kept.
std::vector<int> PieceMerger::JoinedCycle(int a, int b) const {
    const std::vector<int>& ca = mPieces[a].cycle;
    const std::vector<int>& cb = mPieces[b].cycle;
    const size_t n = ca.size();
    std::vector<char> shared(n);
    size_t sharedCount = 0;
    for (size_t i = 0; i < n; ++i) {
        auto it = mEdgeOwner.find(EdgeKey(ca[(i + 1) % n], ca[i]));
        shared[i] = it != mEdgeOwner.end() && it->second == b;
        sharedCount += shared[i];
    }
    // No shared edge means the pieces are not neighbours; if a's whole outline is shared, there is
    // no stretch of a left to start from.
    if (sharedCount == 0 || sharedCount == n) return {};
    // Exactly one run of shared edges, else the join would enclose a hole.
    size_t start = n, runs = 0;
    for (size_t i = 0; i < n; ++i)
        if (shared[i] && !shared[(i + n - 1) % n]) {
            ++runs;
            start = i;
        }
    if (runs != 1) return {};
    const size_t end = (start + sharedCount) % n;  // run goes from ca[start] to ca[end]
    std::vector<int> cycle;
    // a's own stretch: from the run's end round to its start.
    for (size_t k = 0, i = end; k <= n - sharedCount; ++k, i = (i + 1) % n) cycle.push_back(ca[i]);
    // b's own stretch: after ca[start] up to (not including) ca[end].
    const size_t m = cb.size();
    size_t j = std::find(cb.begin(), cb.end(), ca[start]) - cb.begin();
    if (j == m) return {};
    for (j = (j + 1) % m; cb[j] != ca[end]; j = (j + 1) % m) {
        cycle.push_back(cb[j]);
        // Stops the walk if b's cycle does not contain the end vertex.
        if (cycle.size() > n + m) return {};
    }
    // A repeated vertex means the pieces also touch at a point away from the shared run, and the
    // joined outline would pinch there.
    std::vector<int> sorted(cycle);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return {};
    return cycle;
}

// A 10x10 square scores 0.785, while a 1x10 strip scores about 0.26, which fails the first pass
// (0.30) but meets the second (0.22).
double PieceMerger::Compactness(const std::vector<int>& cycle, int64_t area2) const {
    double perimeter = 0;
    for (size_t i = 0; i < cycle.size(); ++i) {
        const IPoint& p = mPoints[cycle[i]];
        const IPoint& q = mPoints[cycle[(i + 1) % cycle.size()]];
        perimeter += std::hypot(static_cast<double>(q.x - p.x), static_cast<double>(q.y - p.y));
    }
    // 4 pi A / P^2: 1 for a disc, 0.6 for an equilateral triangle.
    return perimeter > 0 ? 4.0 * M_PI * (area2 * 0.5) / (perimeter * perimeter) : 0.0;
}

// Entries are not removed from the queue when a piece changes; they carry the versions seen at
// push time and are dropped on popping if either is out of date. A pair refused by the limits is
// not queued again in this pass unless one side changes. Returns whether the target was reached.
bool PieceMerger::RunPass(int target, const Limits& limits) {
    struct Entry {
        double cost;
        int a, b, va, vb;
        bool operator<(const Entry& o) const { return cost > o.cost; }  // smallest cost on top
    };
    std::priority_queue<Entry> queue;
    auto push = [&](int a, int b) {
        const Piece& pa = mPieces[a];
        const Piece& pb = mPieces[b];
        if (static_cast<double>(pa.area2 + pb.area2) > limits.maxAreaFactor * mTargetArea2) return;
        queue.push({Cost(pa, pb), a, b, pa.version, pb.version});
    };
    for (int i = 0; i < static_cast<int>(mPieces.size()); ++i) {
        if (!mPieces[i].alive) continue;
        for (int nb : Neighbours(i))
            if (nb > i) push(i, nb);
    }
    while (mAlive > target && !queue.empty()) {
        const Entry e = queue.top();
        queue.pop();
        Piece& a = mPieces[e.a];
        Piece& b = mPieces[e.b];
        if (!a.alive || !b.alive || a.version != e.va || b.version != e.vb) continue;
        std::vector<int> cycle = JoinedCycle(e.a, e.b);
        if (cycle.empty() || cycle.size() > limits.maxVertices) continue;
        const int64_t area2 = a.area2 + b.area2;
        if (Compactness(cycle, area2) < limits.minCompactness) continue;
        // b goes into a.
        for (size_t i = 0; i < b.cycle.size(); ++i) {
            const int u = b.cycle[i], v = b.cycle[(i + 1) % b.cycle.size()];
            auto twin = mEdgeOwner.find(EdgeKey(v, u));
            if (twin != mEdgeOwner.end() && twin->second == e.a) {
                mEdgeOwner.erase(twin);
                mEdgeOwner.erase(EdgeKey(u, v));
            }
        }
        // Rewriting the owner of the whole new outline hands b's remaining edges to a.
        a.cycle = std::move(cycle);
        for (size_t i = 0; i < a.cycle.size(); ++i)
            mEdgeOwner[EdgeKey(a.cycle[i], a.cycle[(i + 1) % a.cycle.size()])] = e.a;
        a.area2 = area2;
        a.colour.r += b.colour.r;
        a.colour.g += b.colour.g;
        a.colour.b += b.colour.b;
        a.colour.count += b.colour.count;
        UpdateLab(a);
        // Makes queued pairs with the old a stale; the loop below queues them afresh with the new
        // area and colour. The dead b stays in the vector, so piece indices remain valid.
        ++a.version;
        b.alive = false;
        b.cycle.clear();
        --mAlive;
        for (int nb : Neighbours(e.a)) push(std::min(e.a, nb), std::max(e.a, nb));
    }
    return mAlive <= target;
}

void PieceMerger::MergeTo(int target) {
    const double mean2 = mTargetArea2 / std::max(target, 1);
    mTargetArea2 = mean2;
    // Largest joined area in mean sizes, least compactness, most vertices. The last step is in
    // effect unbounded, leaving just the simple-outline test of JoinedCycle.
    const Limits steps[] = {
        {3.0, 0.30, 14}, {5.0, 0.22, 18}, {10.0, 0.12, 28}, {1e18, 0.0, 1u << 30}};
    for (const Limits& limits : steps)
        if (RunPass(target, limits)) return;
}

std::vector<MergedPiece> PieceMerger::Pieces() const {
    // Counts the live pieces passing through each vertex. A straight vertex used by one piece can
    // go, but one that is a corner of a neighbour must stay, so that both outlines keep the same
    // points along their border.
    std::unordered_map<int, int> uses;
    for (const Piece& p : mPieces)
        if (p.alive)
            for (int v : p.cycle) ++uses[v];
    std::vector<MergedPiece> result;
    for (const Piece& p : mPieces) {
        if (!p.alive) continue;
        MergedPiece out;
        out.colour = p.colour;
        const size_t n = p.cycle.size();
        for (size_t i = 0; i < n; ++i) {
            const int v = p.cycle[i];
            const IPoint& prev = mPoints[p.cycle[(i + n - 1) % n]];
            const IPoint& next = mPoints[p.cycle[(i + 1) % n]];
            if (uses[v] == 1 && Orient(prev, mPoints[v], next) == 0 && n > 3) continue;
            out.vertices.push_back(v);
        }
        result.push_back(std::move(out));
    }
    return result;
}

}  // namespace lowpoly
