/*
 * Turns the text fields of a catalogue row into whole numbers and into seconds since 1970, and
 * raises CatalogRowError for text that does not read. Numbers pass through Field for the bounds
 * check and are then parsed digit by digit. Dates are checked for shape first, so that Digits can
 * work without checks; ToSeconds then tests the calendar and the 32-bit range, with the day count
 * from DaysFromCivil. Nothing is kept between calls.
 */
#include "catalog/CatalogRow.h"

#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks nothing itself: callers test the text's length and run AllDigits over the range first.
int Digits(const std::string& text, size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool AllDigits(const std::string& text, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
        if (!IsDigit(text[i])) return false;
    return true;
}

[[noreturn]] void BadDate(const std::string& text, const char* format) {
    throw CatalogRowError("catalogue row: date '" + text + "' does not match " + format);
}

// `month` must be 1 to 12, as it indexes the table. February has 28 days in 1900 and 29 in 2000.
int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int32_t ToSeconds(const std::string& text, int year, int month, int day, int hour, int minute,
                  const char* format) {
    // The month is tested before DaysInMonth is reached, which would otherwise read outside its
    // table.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59)
        BadDate(text, format);
    // The sum is 64-bit, so a year such as 9999 reaches the range check below without overflowing.
    // "20380119 03:14" still fits; 03:15 does not.
    int64_t seconds = CatalogRow::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
    // Catalogue times are signed 32-bit seconds; a date outside that range is not a catalogue date.
    if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
        throw CatalogRowError("catalogue row: date '" + text + "' is outside the 32-bit time range");
    return static_cast<int32_t>(seconds);
}

}  // namespace

const std::string& CatalogRow::Field(const CsvRow& row, size_t index) {
    if (index >= row.size())
        throw CatalogRowError("catalogue row has " + std::to_string(row.size()) + " fields, field " +
                              std::to_string(index) + " is needed");
    return row[index];
}

int CatalogRow::Int(const CsvRow& row, size_t index) {
    const std::string& text = Field(row, index);
    size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) throw CatalogRowError("catalogue row: field " + std::to_string(index) + " '" + text +
                                        "' is not a whole number");
    int64_t value = 0;
    for (; i < end; ++i) {
        if (!IsDigit(text[i]))
            throw CatalogRowError("catalogue row: field " + std::to_string(index) + " '" + text +
                                  "' is not a whole number");
        value = value * 10 + (text[i] - '0');
        // One more than the maximum passes here so that "-2147483648" can be read; the same digits
        // without the minus are refused after the loop. Testing at each digit also keeps long
        // input from overflowing `value`.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            throw CatalogRowError("catalogue row: field " + std::to_string(index) + " '" + text +
                                  "' is out of range");
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        throw CatalogRowError("catalogue row: field " + std::to_string(index) + " '" + text + "' is out of range");
    return static_cast<int>(value);
}

int CatalogRow::IntOrZero(const CsvRow& row, size_t index) { return Field(row, index).empty() ? 0 : Int(row, index); }

int32_t CatalogRow::DateSeconds(const std::string& text) {
    if (text.find(' ') != 8) return DaySeconds(text);
    static const char* kFormat = "yyyyMMdd HH:mm";
    if (text.size() != 14 || !AllDigits(text, 0, 8) || !AllDigits(text, 9, 2) || text[11] != ':' ||
        !AllDigits(text, 12, 2))
        BadDate(text, kFormat);
    return ToSeconds(text, Digits(text, 0, 4), Digits(text, 4, 2), Digits(text, 6, 2), Digits(text, 9, 2),
                     Digits(text, 12, 2), kFormat);
}

int32_t CatalogRow::DaySeconds(const std::string& text) {
    static const char* kFormat = "yyyyMMdd";
    if (text.size() != 8 || !AllDigits(text, 0, 8)) BadDate(text, kFormat);
    return ToSeconds(text, Digits(text, 0, 4), Digits(text, 4, 2), Digits(text, 6, 2), 0, 0, kFormat);
}

int64_t CatalogRow::DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil.
    int64_t y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too, so that `yoe` stays within 0 to 399.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // Counts the year from 1 March, which puts the leap day last: 1 March gives 0, 1 January gives
    // 306.
    int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}
