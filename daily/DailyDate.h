#pragma once
// A local calendar date of the daily feed. Days between two dates are counted on the calendar
// (whole days from one midnight to the other), so a daylight-saving change never loses a day.
// "Now" is the local wall clock of the catalogue clock, which tests fix.
#include <cstdint>
#include <string>

struct DailyDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    static DailyDate Epoch() { return {1970, 1, 1}; }
    static DailyDate Today();
    static DailyDate FromDays(int64_t daysSince1970);
    static int DaysInMonth(int year, int month);

    int64_t ToDays() const;
    int DaysInMonth() const { return DaysInMonth(year, month); }
    // Sunday = 0 ... Saturday = 6.
    int Weekday() const;
    DailyDate FirstOfMonth() const { return {year, month, 1}; }
    // `n` calendar months on (back when negative), the day kept or cut to the shorter month's last.
    DailyDate AddMonths(int n) const;
    bool SameMonth(const DailyDate& o) const { return year == o.year && month == o.month; }
    // Months from January of year 0: one number that orders months.
    int MonthIndex() const { return year * 12 + (month - 1); }
    // "yyyy-MM-dd".
    std::string ToString() const;

    bool operator==(const DailyDate&) const = default;
    auto operator<=>(const DailyDate& o) const { return ToDays() <=> o.ToDays(); }
};
