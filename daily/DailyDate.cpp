/*
 * Turns calendar dates into day counts from 1970-01-01 and back, so that spans, weekdays and
 * ordering become integer arithmetic. Month steps go through MonthIndex instead, because months
 * differ in length.
 */
#include "daily/DailyDate.h"

#include <cstdio>

#include "catalog/CatalogClock.h"
#include "catalog/CatalogRow.h"

namespace {
// Division in C++ cuts towards zero; this rounds down. One second before 1970 gives FloorDiv(-1,
// 86400) = -1, the day before, where plain division would give day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

DailyDate DailyDate::Today() { return FromDays(FloorDiv(CatalogClock::LocalNow(), 86400)); }

DailyDate DailyDate::FromDays(int64_t z) {
    // Howard Hinnant's civil_from_days, the inverse of CatalogRow::DaysFromCivil.
    z += 719468;
    // An era is 400 years, 146097 days, counted from 1 March of year 0 so the leap day falls last
    // in its year. Day 0 gives z = 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, hence
    // 1970-01-01.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

int DailyDate::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days makes every day of an impossible month invalid for callers.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return kDays[month - 1];
}

int64_t DailyDate::ToDays() const { return CatalogRow::DaysFromCivil(year, month, day); }

int DailyDate::Weekday() const {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((ToDays() % 7) + 7 + 4) % 7);
}

DailyDate DailyDate::AddMonths(int n) const {
    // 2020-03-31 with n = -1 gives index 24241, so y = 2020, m = 2, and the day is cut from 31 to
    // 29.
    const int index = MonthIndex() + n;
    const int y = static_cast<int>(FloorDiv(index, 12));
    const int m = index - y * 12 + 1;
    const int last = DaysInMonth(y, m);
    return {y, m, day < last ? day : last};
}

std::string DailyDate::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}
