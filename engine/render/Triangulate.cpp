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

double Cross(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Point strictly inside, or on the edge of, the counter-clockwise triangle abc.
bool InTriangle(const glm::dvec2& p, const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c, double eps) {
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

}  // namespace

std::vector<uint32_t> Triangulate(std::span<const glm::vec2> polygon) {
    std::vector<uint32_t> out;
    const size_t n0 = polygon.size();
    if (n0 < 3) return out;

    // Scale-aware tolerance: collinearity is judged relative to the outline's size.
    glm::dvec2 lo(polygon[0]), hi(polygon[0]);
    for (auto& p : polygon) {
        lo = glm::min(lo, glm::dvec2(p));
        hi = glm::max(hi, glm::dvec2(p));
    }
    const double extent = std::max(hi.x - lo.x, hi.y - lo.y);
    if (extent <= 0) return out;
    const double eps = extent * extent * 1e-12;
    const double dupEps = extent * 1e-9;

    // Drop repeated points (the closing point too).
    std::vector<uint32_t> idx;
    idx.reserve(n0);
    for (uint32_t i = 0; i < n0; ++i) {
        if (!idx.empty() && glm::length(glm::dvec2(polygon[i]) - glm::dvec2(polygon[idx.back()])) <= dupEps) continue;
        idx.push_back(i);
    }
    while (idx.size() > 1 && glm::length(glm::dvec2(polygon[idx.front()]) - glm::dvec2(polygon[idx.back()])) <= dupEps)
        idx.pop_back();

    auto P = [&](uint32_t i) { return glm::dvec2(polygon[i]); };

    // Drop points on straight runs (and spikes that turn back on themselves), repeatedly.
    bool changed = true;
    while (changed && idx.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < idx.size() && idx.size() >= 3; ++i) {
            size_t a = (i + idx.size() - 1) % idx.size(), c = (i + 1) % idx.size();
            if (std::abs(Cross(P(idx[a]), P(idx[i]), P(idx[c]))) <= eps) {
                idx.erase(idx.begin() + static_cast<long>(i));
                changed = true;
                --i;
            }
        }
    }
    if (idx.size() < 3) return out;

    // Work counter-clockwise.
    double area = 0;
    for (size_t i = 0; i < idx.size(); ++i) {
        glm::dvec2 u = P(idx[i]), v = P(idx[(i + 1) % idx.size()]);
        area += u.x * v.y - v.x * u.y;
    }
    if (std::abs(area) <= eps) return out;
    if (area < 0) std::reverse(idx.begin(), idx.end());

    out.reserve((idx.size() - 2) * 3);
    std::vector<uint32_t> ring = idx;
    auto isEar = [&](size_t j) {
        const size_t n = ring.size();
        const size_t ja = (j + n - 1) % n, jc = (j + 1) % n;
        const glm::dvec2 a = P(ring[ja]), b = P(ring[j]), c = P(ring[jc]);
        if (Cross(a, b, c) <= eps) return false;
        for (size_t k = 0; k < n; ++k) {
            if (k == ja || k == j || k == jc) continue;
            const glm::dvec2 p = P(ring[k]);
            // A point that coincides with a corner (an outline pinched at a point) does not block.
            if (p == a || p == b || p == c) continue;
            if (InTriangle(p, a, b, c, eps)) return false;
        }
        return true;
    };
    auto clip = [&](size_t j) {
        const size_t n = ring.size();
        const size_t ja = (j + n - 1) % n, jc = (j + 1) % n;
        if (Cross(P(ring[ja]), P(ring[j]), P(ring[jc])) > eps) {
            out.push_back(ring[ja]);
            out.push_back(ring[j]);
            out.push_back(ring[jc]);
        }
        ring.erase(ring.begin() + static_cast<long>(j));
    };
    size_t i = 0;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        bool found = false;
        for (size_t step = 0; step < n && !found; ++step) {
            size_t j = (i + step) % n;
            if (isEar(j)) {
                clip(j);
                i = j < ring.size() ? j : 0;
                found = true;
            }
        }
        if (!found) {
            // No ear in a whole lap: the outline touches itself or rounding got in the way. Clip
            // the most convex corner so the fill always completes.
            size_t best = 0;
            double bestCross = -1e300;
            for (size_t j = 0; j < n; ++j) {
                double c = Cross(P(ring[(j + n - 1) % n]), P(ring[j]), P(ring[(j + 1) % n]));
                if (c > bestCross) {
                    bestCross = c;
                    best = j;
                }
            }
            clip(best);
            i = 0;
        }
    }
    const glm::dvec2 a = P(ring[0]), b = P(ring[1]), c = P(ring[2]);
    if (Cross(a, b, c) > eps) {
        out.push_back(ring[0]);
        out.push_back(ring[1]);
        out.push_back(ring[2]);
    }
    return out;
}

}  // namespace engine
