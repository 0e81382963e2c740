#pragma once
// The moments the catalogue queries use, taken when a query runs: the current UTC time, today's
// UTC midnight, the local wall-clock time (time zone offset included) and the player's play day.
// Each source can be replaced (tests fix the clock); an empty function restores the default.
#include <cstdint>
#include <functional>

class CatalogClock {
public:
    // Seconds since 1970-01-01 00:00 UTC.
    static int64_t UtcNow();
    // Seconds from 1970-01-01 00:00 to the local date and time on the wall clock.
    static int64_t LocalNow();
    // Seconds from 1970-01-01 00:00 to 00:00 of the current UTC date.
    static int64_t TodayUtc();
    // Day count from the player's first start, day 1 = the first 24 hours.
    static int PlayDay();

    static void SetUtcNow(std::function<int64_t()> source);
    static void SetLocalNow(std::function<int64_t()> source);
    static void SetPlayDay(std::function<int()> source);
    // All three back to their defaults.
    static void Reset();

    // The player's statistics record's play day (CatalogPlayDay.cpp; the build tool, which runs
    // no play-day query, links a stand-in).
    static int DefaultPlayDay();

    // The local wall-clock reading of a UTC moment, as seconds since 1970 (default of LocalNow).
    static int64_t LocalWallClock(int64_t utcSeconds);
};
