#pragma once
// When an ad that failed to load is asked for again, one slot per ad kind, on the SDK's backoff
// (5 s for the first failure in a row, doubling up to 5 minutes). Coming back from the background
// makes every waiting retry due at once.
#include <array>
#include <vector>

#include "adsdk/RetryBackoff.h"


class AdRetry {
public:
    static constexpr int SLOTS = 3;

    // Seconds to wait after the n-th failure in a row (n >= 1).
    static double DelayAfter(int failuresInARow) { return OndrelSDK::RetryBackoff::DelayAfter(failuresInARow); }

    void Schedule(int slot, int failuresInARow, double now);
    void Cancel(int slot) { due_[slot] = -1; }
    bool Pending(int slot) const { return due_[slot] >= 0; }
    // The slots whose retry has come due, taken off the schedule.
    std::vector<int> TakeDue(double now);
    // Every waiting retry becomes due at `now`.
    void DueNow(double now);

private:
    std::array<double, SLOTS> due_{-1, -1, -1};
};

