#pragma once
// Reading the fields of a catalogue row: whole numbers and publication dates. A field that does
// not read raises CatalogRowError, which ends the insert call that was given the row.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "catalog/CatalogTable.h"

class CatalogRowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CatalogRow {
public:
    // Field `index`, or an error when the row is shorter.
    static const std::string& Field(const CsvRow& row, size_t index);
    // A decimal whole number in the 32-bit range: optional blanks around it and an optional sign.
    static int Int(const CsvRow& row, size_t index);
    // As Int, but an empty field reads as 0.
    static int IntOrZero(const CsvRow& row, size_t index);

    // Seconds from 1970-01-01 00:00 to `text`, read as "yyyyMMdd", or as "yyyyMMdd HH:mm" when its
    // first blank stands at position 8. No time zone applies: the date counts as if it were UTC.
    static int32_t DateSeconds(const std::string& text);
    // Seconds of a date that must be exactly "yyyyMMdd".
    static int32_t DaySeconds(const std::string& text);

    // Days from 1970-01-01 to the given calendar date (proleptic Gregorian).
    static int64_t DaysFromCivil(int year, int month, int day);
};
