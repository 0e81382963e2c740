/*
 * Each reading asks its replaceable source first and falls back to a default. The local time and
 * today's midnight both build on UtcNow, so fixing the UTC source moves them too, unless the local
 * one is set.
 */
#include "catalog/CatalogClock.h"

#include <ctime>

#include "catalog/CatalogRow.h"

namespace {
// Built on first call, so it is ready even during another file's static initialisation.
std::function<int64_t()>& UtcSource() {
    static std::function<int64_t()> source;
    return source;
}
std::function<int64_t()>& LocalSource() {
    static std::function<int64_t()> source;
    return source;
}
std::function<int()>& PlayDaySource() {
    static std::function<int()> source;
    return source;
}
}  // namespace

int64_t CatalogClock::UtcNow() {
    if (auto& s = UtcSource()) return s();
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t CatalogClock::LocalNow() {
    if (auto& s = LocalSource()) return s();
    return LocalWallClock(UtcNow());
}

int64_t CatalogClock::TodayUtc() {
    int64_t now = UtcNow();
    // Division truncates toward zero, so a negative remainder takes off one more day: -1 gives day
    // -1, midnight -86400.
    int64_t days = now / 86400 - (now % 86400 < 0 ? 1 : 0);
    return days * 86400;
}

int CatalogClock::PlayDay() {
    if (auto& s = PlayDaySource()) return s();
    return DefaultPlayDay();
}

void CatalogClock::SetUtcNow(std::function<int64_t()> source) { UtcSource() = std::move(source); }
void CatalogClock::SetLocalNow(std::function<int64_t()> source) { LocalSource() = std::move(source); }
void CatalogClock::SetPlayDay(std::function<int()> source) { PlayDaySource() = std::move(source); }

void CatalogClock::Reset() {
    UtcSource() = nullptr;
    LocalSource() = nullptr;
    PlayDaySource() = nullptr;
}

int64_t CatalogClock::LocalWallClock(int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // Counting the local fields as if they were UTC keeps the offset in: 3600 at UTC+2 reads
    // 03:00, giving 10800.
    return CatalogRow::DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400 +
           local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}
