#pragma once
// How long to wait before asking a server (or a network) again after a failure: 5 s after the
// first failure in a row, doubling with each further one up to 5 minutes, so a source that has
// nothing to give is neither hammered nor given up for the rest of the run.
#include <algorithm>
#include <cmath>
#include <limits>

namespace OndrelSDK {

class RetryBackoff {
public:
    static constexpr double FIRST_DELAY = 5.0;
    static constexpr double MAX_DELAY = 300.0;

    // Seconds to wait after the n-th failure in a row (n >= 1).
    static double DelayAfter(int failuresInARow) {
        const int n = std::max(1, failuresInARow);
        if (n > 16) return MAX_DELAY;
        return std::min(MAX_DELAY, FIRST_DELAY * std::ldexp(1.0, n - 1));
    }

    // One attempt may start at `now`.
    bool Due(double now) const { return now >= nextAt_; }
    // An attempt started at `now`: the next one waits as if this one fails.
    void Started(double now) {
        ++attempts_;
        nextAt_ = now + DelayAfter(attempts_);
    }
    // The next attempt may start at once, and the waits begin again from the shortest.
    void Reset() {
        attempts_ = 0;
        nextAt_ = -std::numeric_limits<double>::infinity();
    }
    int attempts() const { return attempts_; }
    double nextAt() const { return nextAt_; }

private:
    int attempts_ = 0;
    double nextAt_ = -std::numeric_limits<double>::infinity();
};

}  // namespace OndrelSDK
