/*
 * Keeps one due time per slot, with -1 for none, so any time from 0 up counts as a waiting retry.
 */
#include "ads/AdRetry.h"

void AdRetry::Schedule(int slot, int failuresInARow, double now) { due_[slot] = now + DelayAfter(failuresInARow); }

std::vector<int> AdRetry::TakeDue(double now) {
    std::vector<int> due;
    for (int i = 0; i < SLOTS; ++i)
        if (due_[i] >= 0 && now >= due_[i]) {
            due_[i] = -1;
            due.push_back(i);
        }
    return due;
}

void AdRetry::DueNow(double now) {
    for (double& d : due_)
        if (d >= 0) d = now;
}

