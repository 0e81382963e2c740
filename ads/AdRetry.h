#pragma once
// When an ad that failed to load is asked for again: after 5 s for the first failure in a row,
// doubling with each further failure up to 5 minutes, so a network that has nothing to give is
// neither hammered nor given up for the rest of the run. Coming back from the background makes
// every waiting retry due at once.
#include <array>
#include <vector>


class AdRetry {
public:
    static constexpr double FIRST_DELAY = 5.0;
    static constexpr double MAX_DELAY = 300.0;
    static constexpr int SLOTS = 3;

    // Seconds to wait after the n-th failure in a row (n >= 1).
    static double DelayAfter(int failuresInARow);

    void Schedule(int slot, int failuresInARow, double now);
    void Cancel(int slot) { due_[slot] = -1; }
    bool Pending(int slot) const { return due_[slot] >= 0; }
    double DueAt(int slot) const { return due_[slot]; }
    // The slots whose retry has come due, taken off the schedule.
    std::vector<int> TakeDue(double now);
    // Every waiting retry becomes due at `now`.
    void DueNow(double now);

private:
    std::array<double, SLOTS> due_{-1, -1, -1};
};

