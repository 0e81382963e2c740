/*
 * Chooses a conversion at compile time from the member's type, so each instantiation keeps a
 * single branch. Parse sends numbers and booleans to the private parsers, handing over the limits
 * of the target type where it is an integer, and ToText produces the matching text for saving.
 * Enums travel as their underlying number in both directions.
 */
#pragma once
// Text <-> value conversions for the CSV reader. Reading follows the invariant rules of the
// original tables ("." is the decimal point, blanks around a number are allowed); a value that
// does not convert throws CsvValue::FormatError, which ends the whole load.
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace OndrelSDK {

class CsvValue {
public:
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    template <class V>
    static V Parse(const std::string& text);

    template <class V>
    static std::string ToText(const V& value);

private:
    static long long ParseInteger(const std::string& text, long long min, long long max);
    static unsigned long long ParseUnsigned(const std::string& text, unsigned long long max);
    static double ParseReal(const std::string& text);
    static bool ParseBool(const std::string& text);
    static std::string RealText(double value, bool single);
};

// The order of the branches matters: bool and char are integral types too, so they must be caught
// before the integer branches. Strings are returned untouched, blanks included.
template <class V>
V CsvValue::Parse(const std::string& text) {
    if constexpr (std::is_same_v<V, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<V, bool>) {
        return ParseBool(text);
    } else if constexpr (std::is_same_v<V, char>) {
        // The text is not trimmed, so a single blank is a valid character while "a " is refused.
        // int8_t is normally signed char, a distinct type, and is read as a number instead.
        if (text.size() != 1) throw FormatError("CsvUtil: not a single character: '" + text + "'");
        return text[0];
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        // Passing the limits of V makes the narrowing cast lossless; a value outside them has
        // already thrown.
        return static_cast<V>(ParseInteger(text, std::numeric_limits<V>::min(), std::numeric_limits<V>::max()));
    } else if constexpr (std::is_integral_v<V>) {
        return static_cast<V>(ParseUnsigned(text, std::numeric_limits<V>::max()));
    } else if constexpr (std::is_floating_point_v<V>) {
        return static_cast<V>(ParseReal(text));
    } else if constexpr (std::is_enum_v<V>) {
        using U = std::underlying_type_t<V>;
        return static_cast<V>(Parse<U>(text));
    } else {
        // The condition depends on V, so it fails only when Parse is instantiated for an
        // unsupported type.
        static_assert(sizeof(V) == 0, "CsvValue: no conversion from text for this member type");
    }
}

template <class V>
std::string CsvValue::ToText(const V& value) {
    if constexpr (std::is_same_v<V, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<V, bool>) {
        // ParseBool ignores case, so this spelling reads back.
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        return RealText(static_cast<double>(value), std::is_same_v<V, float>);
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else {
        static_assert(sizeof(V) == 0, "CsvValue: no text form for this member type");
    }
}

}  // namespace OndrelSDK
