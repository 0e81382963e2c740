#include "engine/render/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SignedArea(std::span<const glm::vec2> p) {
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& v = p[(i + 1) % n];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(a * 0.5);
}

namespace {

// Outlines up to this many corners test every remaining corner for each ear. Larger ones look up
// only the reflex corners whose z-order code lies between the codes of the ear's box corners,
// found by binary search in an array sorted by code, which keeps big pieces near-linear.
constexpr size_t kSpatialIndexFrom = 64;

// Plain data, so that the ring of a small outline can sit in an array of the clipper that costs
// nothing to make; every field is written when a corner joins the ring.
struct Node {
    uint32_t index;  // into the caller's polygon
    glm::dvec2 p;
    int32_t prev, next;  // the outline, counter-clockwise once set up
    int32_t slot;        // place in the z-ordered array of reflex corners, or -1
    int32_t at;          // where the corner's own code falls in that array
};

double Cross(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Point strictly inside, or on the edge of, the counter-clockwise triangle abc.
bool InTriangle(const glm::dvec2& p, const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c, double eps) {
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

// Interleaves the bits of two 15-bit cell numbers: near points get near codes, and every point of a
// box has a code between those of the box's two corners.
uint32_t Morton(uint32_t x, uint32_t y) {
    auto spread = [](uint32_t v) {
        v = (v | (v << 8)) & 0x00FF00FFu;
        v = (v | (v << 4)) & 0x0F0F0F0Fu;
        v = (v | (v << 2)) & 0x33333333u;
        v = (v | (v << 1)) & 0x55555555u;
        return v;
    };
    return spread(x) | (spread(y) << 1);
}

// Sorts code-and-node words by their upper 32 bits: four passes of a byte each, linear in n.
void SortByCode(std::vector<uint64_t>& words) {
    std::vector<uint64_t> spare(words.size());
    for (int shift = 32; shift < 64; shift += 8) {
        size_t counts[257] = {};
        for (uint64_t w : words) ++counts[((w >> shift) & 0xFF) + 1];
        for (int b = 0; b < 256; ++b) counts[b + 1] += counts[b];
        for (uint64_t w : words) spare[counts[(w >> shift) & 0xFF]++] = w;
        words.swap(spare);
    }
}

class EarClipper {
public:
    EarClipper(std::span<const glm::vec2> polygon, std::vector<uint32_t>& out) : polygon_(polygon), out_(out) {}

    void Run() {
        const size_t n0 = polygon_.size();
        if (n0 < 3) return;
        glm::dvec2 lo(polygon_[0]), hi(polygon_[0]);
        for (auto& p : polygon_) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
            lo = glm::min(lo, glm::dvec2(p));
            hi = glm::max(hi, glm::dvec2(p));
        }
        // Scale-aware tolerance: collinearity is judged relative to the outline's size. An outline
        // with a corner at infinity or NaN has no fill.
        const double extent = std::max(hi.x - lo.x, hi.y - lo.y);
        if (!std::isfinite(extent) || !(extent > 0)) return;
        eps_ = extent * extent * 1e-12;
        // The tolerance of InTriangle reaches a hair beyond an ear's box.
        margin_ = extent * 1e-6;
        const double dupEps = extent * 1e-9;
        dupEps2_ = dupEps * dupEps;
        auto same = [this](const glm::dvec2& u, const glm::dvec2& v) { return Same(u, v); };
        // Every ear's box, margin included, lies inside the grid of z-order cells.
        lo_ = lo - 2 * margin_;
        cellScale_ = 32767.0 / (extent + 4 * margin_);

        if (n0 == 3) return Triangle();
        // The outline as a ring, without repeated points (the closing point too). Small outlines
        // (all of a picture's pieces but a few) keep it in the clipper itself.
        if (n0 > kInline) {
            heap_.resize(n0);
            nodes_ = heap_.data();
        }
        size_t size = 0;
        for (uint32_t i = 0; i < n0; ++i) {
            const glm::dvec2 p(polygon_[i]);
            if (size > 0 && same(p, nodes_[size - 1].p)) continue;
            Node& n = nodes_[size++];
            n.index = i;
            n.p = p;
            n.slot = -1;
            n.at = 0;
        }
        while (size > 1 && same(nodes_[0].p, nodes_[size - 1].p)) --size;
        count_ = size;
        if (count_ < 3) return;
        for (size_t i = 0; i < count_; ++i) {
            nodes_[i].prev = static_cast<int32_t>(i == 0 ? count_ - 1 : i - 1);
            nodes_[i].next = static_cast<int32_t>(i + 1 == count_ ? 0 : i + 1);
        }
        int32_t start = DropStraightRuns(0);
        if (count_ < 3) return;

        // Work counter-clockwise.
        double area = 0;
        int32_t k = start;
        do {
            const Node& u = nodes_[k];
            const Node& v = nodes_[u.next];
            area += u.p.x * v.p.y - v.p.x * u.p.y;
            k = u.next;
        } while (k != start);
        if (std::abs(area) <= eps_) return;
        if (area < 0) {
            k = start;
            do {
                std::swap(nodes_[k].prev, nodes_[k].next);
                k = nodes_[k].prev;  // the old next
            } while (k != start);
        }
        if (count_ > kSpatialIndexFrom) {
            BuildZOrder(start);
        } else {
            // A convex outline (most pieces): every corner is an ear, no corner can lie inside one.
            convex_ = true;
            k = start;
            do {
                if (Cross(P(nodes_[k].prev), P(k), P(nodes_[k].next)) <= eps_) {
                    convex_ = false;
                    break;
                }
                k = nodes_[k].next;
            } while (k != start);
        }
        out_.reserve((count_ - 2) * 3);
        Clip(start);
    }

private:
    bool Same(const glm::dvec2& u, const glm::dvec2& v) const {
        const glm::dvec2 d = u - v;
        return d.x * d.x + d.y * d.y <= dupEps2_;
    }

    // Three corners: what the ring below makes of them, without the ring. Repeated corners or a
    // straight run leave nothing; else one triangle, counter-clockwise.
    void Triangle() {
        const glm::dvec2 p0(polygon_[0]), p1(polygon_[1]), p2(polygon_[2]);
        if (Same(p1, p0) || Same(p2, p1) || Same(p2, p0)) return;
        if (std::abs(Cross(p2, p0, p1)) <= eps_ || std::abs(Cross(p0, p1, p2)) <= eps_ ||
            std::abs(Cross(p1, p2, p0)) <= eps_)
            return;
        const double area = (p0.x * p1.y - p1.x * p0.y) + (p1.x * p2.y - p2.x * p1.y) + (p2.x * p0.y - p0.x * p2.y);
        if (std::abs(area) <= eps_) return;
        if (area > 0) {
            if (Cross(p2, p0, p1) > eps_) out_.assign({2, 0, 1});
        } else if (Cross(p1, p0, p2) > eps_) {
            out_.assign({1, 0, 2});
        }
    }

    const glm::dvec2& P(int32_t k) const { return nodes_[k].p; }

    uint32_t ZOf(const glm::dvec2& p) const {
        auto cell = [&](double v) { return std::min(static_cast<uint32_t>(v * cellScale_), 32767u); };
        return Morton(cell(p.x - lo_.x), cell(p.y - lo_.y));
    }

    void Remove(int32_t k) {
        Node& n = nodes_[k];
        nodes_[n.prev].next = n.next;
        nodes_[n.next].prev = n.prev;
        --count_;
        if (!zOrdered_) return;
        if (ringStart_ == k) ringStart_ = n.next;
        Forget(k);
        // Clipping an ear only narrows the corners beside it: a reflex one may turn convex.
        Settle(n.prev);
        Settle(n.next);
    }

    void Settle(int32_t k) {
        if (nodes_[k].slot >= 0 && Cross(P(nodes_[k].prev), P(k), P(nodes_[k].next)) > eps_) Forget(k);
    }

    // Takes a corner out of the z-ordered array: it reads as NaN there, which no box holds, and
    // once such entries are half of the array it is packed again.
    void Forget(int32_t k) {
        int32_t& slot = nodes_[k].slot;
        if (slot < 0) return;
        z_[slot].p.x = std::nanf("");
        slot = -1;
        if (++gone_ * 2 > z_.size()) PackZOrder();
    }

    // Drops points on straight runs and spikes that turn back on themselves, looking again at the
    // corner before each one dropped. Returns a corner still in the ring.
    int32_t DropStraightRuns(int32_t start) {
        int32_t p = start, stop = start;
        bool again = false;
        do {
            again = false;
            const Node& n = nodes_[p];
            if (count_ >= 3 && std::abs(Cross(P(n.prev), P(p), P(n.next))) <= eps_) {
                const int32_t back = n.prev;
                Remove(p);
                p = stop = back;
                if (count_ < 3) break;
                again = true;
            } else {
                p = n.next;
            }
        } while (again || p != stop);
        return p;
    }

    void BuildZOrder(int32_t start) {
        // Code and node in one word, so the sort moves plain numbers.
        std::vector<uint64_t> order;
        order.reserve(count_);
        int32_t k = start;
        do {
            order.push_back(static_cast<uint64_t>(ZOf(P(k))) << 32 | static_cast<uint32_t>(k));
            k = nodes_[k].next;
        } while (k != start);
        SortByCode(order);
        // Only a reflex corner can lie inside an ear of a simple outline (when corners lie inside
        // an ear, one of them is reflex), so only those go into the array. Flat ones count too.
        for (uint64_t word : order) {
            const auto node = static_cast<int32_t>(word & 0xFFFFFFFFu);
            Node& n = nodes_[node];
            n.at = static_cast<int32_t>(z_.size());
            if (Cross(P(n.prev), P(node), P(n.next)) <= eps_) {
                n.slot = n.at;
                z_.push_back({glm::vec2(n.p), static_cast<uint32_t>(word >> 32), node});
            }
        }
        zOrdered_ = true;
        ringStart_ = start;
    }

    void PackZOrder() {
        std::vector<int32_t> moved(z_.size() + 1);
        size_t to = 0;
        for (size_t i = 0; i < z_.size(); ++i) {
            moved[i] = static_cast<int32_t>(to);
            if (std::isnan(z_[i].p.x)) continue;
            z_[to] = z_[i];
            nodes_[z_[to].node].slot = static_cast<int32_t>(to);
            ++to;
        }
        moved[z_.size()] = static_cast<int32_t>(to);
        z_.resize(to);
        gone_ = 0;
        int32_t k = ringStart_;
        do {
            nodes_[k].at = moved[nodes_[k].at];
            k = nodes_[k].next;
        } while (k != ringStart_);
    }

    // The corners sorted by z-order code, with their coordinates at hand for the box test.
    struct ZEntry {
        glm::vec2 p;
        uint32_t key;
        int32_t node;
    };

    // The ear abc about to be tested: its corners and their bounding box.
    struct Ear {
        int32_t ka, kb, kc;
        glm::dvec2 a, b, c, lo, hi;
    };

    // Whether corner `k` of the ring blocks the ear. Most corners handed in lie outside the ear's
    // box, so that test goes first.
    bool Blocks(int32_t k, const Ear& e) const {
        const glm::dvec2& p = P(k);
        if (p.x < e.lo.x || p.x > e.hi.x || p.y < e.lo.y || p.y > e.hi.y) return false;
        if (k == e.ka || k == e.kb || k == e.kc) return false;
        if (!InTriangle(p, e.a, e.b, e.c, eps_)) return false;
        // A point that coincides with a corner (an outline pinched at a point) does not block.
        return !(p == e.a || p == e.b || p == e.c);
    }

    static bool InBox(const ZEntry& z, const Ear& e) {
        return z.p.x >= e.lo.x && z.p.x <= e.hi.x && z.p.y >= e.lo.y && z.p.y <= e.hi.y;
    }

    bool IsEar(int32_t kb) const {
        Ear e;
        e.kb = kb;
        e.ka = nodes_[kb].prev;
        e.kc = nodes_[kb].next;
        e.a = P(e.ka);
        e.b = P(kb);
        e.c = P(e.kc);
        if (Cross(e.a, e.b, e.c) <= eps_) return false;
        if (convex_) return true;
        e.lo = glm::min(glm::min(e.a, e.b), e.c) - margin_;
        e.hi = glm::max(glm::max(e.a, e.b), e.c) + margin_;
        if (!zOrdered_) {
            for (int32_t k = nodes_[e.kc].next; k != e.ka; k = nodes_[k].next)
                if (Blocks(k, e)) return false;
            return true;
        }
        // From the ear's own place in the arrays outwards, as far as the codes stay in range. The box
        // test on the packed coordinates turns most candidates away; a gone corner's NaN fails it.
        const uint32_t minZ = ZOf(e.lo), maxZ = ZOf(e.hi);
        auto blocks = [&](const ZEntry& z) { return InBox(z, e) && Blocks(z.node, e); };
        // Outwards from where the ear's own code falls, while the codes stay in range.
        const auto at = static_cast<size_t>(nodes_[kb].at);
        for (size_t i = at; i-- > 0 && z_[i].key >= minZ;)
            if (blocks(z_[i])) return false;
        for (size_t i = at; i < z_.size() && z_[i].key <= maxZ; ++i)
            if (blocks(z_[i])) return false;
        return true;
    }

    void Emit(int32_t kb) {
        const Node& b = nodes_[kb];
        if (Cross(P(b.prev), b.p, P(b.next)) <= eps_) return;
        out_.push_back(nodes_[b.prev].index);
        out_.push_back(b.index);
        out_.push_back(nodes_[b.next].index);
    }

    void Clip(int32_t ear) {
        int32_t stop = ear;
        while (count_ > 3) {
            const int32_t next = nodes_[ear].next;
            if (IsEar(ear)) {
                Emit(ear);
                Remove(ear);
                // Going on one corner further keeps the triangles small: going on at `next` would
                // fan out from one corner over the whole outline, and every fan triangle would
                // have to be tested against most of the corners.
                ear = stop = nodes_[next].next;
                continue;
            }
            ear = next;
            if (ear != stop) continue;
            // No ear in a whole lap: the outline touches itself or rounding got in the way. Clip
            // the most convex corner so the fill always completes.
            int32_t best = ear;
            double bestCross = -1e300;
            int32_t k = ear;
            do {
                const double c = Cross(P(nodes_[k].prev), P(k), P(nodes_[k].next));
                if (c > bestCross) {
                    bestCross = c;
                    best = k;
                }
                k = nodes_[k].next;
            } while (k != ear);
            ear = stop = nodes_[best].next;
            Emit(best);
            Remove(best);
        }
        Emit(ear);
    }

    static constexpr size_t kInline = kSpatialIndexFrom;

    std::span<const glm::vec2> polygon_;
    std::vector<uint32_t>& out_;
    Node inline_[kInline];   // the ring of a small outline (left unset until used)
    std::vector<Node> heap_;  // that of a larger one
    Node* nodes_ = inline_;
    size_t count_ = 0;
    double eps_ = 0;
    double margin_ = 0;
    double dupEps2_ = 0;
    bool convex_ = false;
    glm::dvec2 lo_{0};
    double cellScale_ = 1;
    bool zOrdered_ = false;
    std::vector<ZEntry> z_;
    size_t gone_ = 0;  // corners removed from the ring but still in the arrays
    int32_t ringStart_ = 0;  // a corner still in the ring
};

}  // namespace

std::vector<uint32_t> Triangulate(std::span<const glm::vec2> polygon) {
    std::vector<uint32_t> out;
    EarClipper(polygon, out).Run();
    return out;
}

}  // namespace engine
