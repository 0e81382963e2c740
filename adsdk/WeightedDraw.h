#pragma once
// The SDK's one weighted draw, shared by interstitials, videos, promoted apps, their pictures,
// icons and placements. Candidates are walked in the order they are added with a running total
// of their weights; a draw r in [0, total) picks the first candidate whose running total is
// above r. A weight of 0 (a negative weight counts as 0) is never drawn; no weight at all draws
// nothing. Weights come from the server's files: the running total stops at the largest int, and
// what is added past that point is never drawn.
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace OndrelSDK {

template <class T>
class WeightedDraw {
public:
    // Adds a candidate and returns the running total after it.
    int Add(T candidate, int weight) {
        if (weight > 0) total_ = weight > kMaxTotal - total_ ? kMaxTotal : total_ + weight;
        recorded_.emplace_back(std::move(candidate), total_);
        return total_;
    }

    int total() const { return total_; }
    bool empty() const { return total_ <= 0; }

    // The chosen candidate for a given r in [0, total); none when r is outside.
    std::optional<T> Pick(int r) const {
        if (r < 0 || r >= total_) return std::nullopt;
        for (auto& [candidate, runningTotal] : recorded_)
            if (runningTotal > r) return candidate;
        return std::nullopt;
    }

    // A draw from the engine's random source.
    std::optional<T> Draw() const {
        if (total_ <= 0) return std::nullopt;
        return Pick(engine::Random::Range(0, total_));
    }

private:
    static constexpr int kMaxTotal = std::numeric_limits<int>::max();
    std::vector<std::pair<T, int>> recorded_;
    int total_ = 0;
};

}  // namespace OndrelSDK
