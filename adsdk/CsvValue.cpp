/*
 * Converts trimmed text to numbers and booleans, and real numbers back to text, for the templates
 * in CsvValue. The parsers share one pattern: trim, deal with a leading plus sign, let
 * std::from_chars read, then insist that the whole text was used. Whatever does not fit goes to
 * Fail, which throws with an excerpt of the untrimmed input.
 */
#include "adsdk/CsvValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace OndrelSDK {
namespace {

std::string Trimmed(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Marked noreturn because callers such as ParseBool have no return statement after it.
[[noreturn]] void Fail(const std::string& kind, const std::string& text) {
    throw CsvValue::FormatError("CsvUtil: '" + engine::LogExcerpt(text) + "' is not a valid " + kind);
}

}  // namespace

long long CsvValue::ParseInteger(const std::string& text, long long min, long long max) {
    std::string t = Trimmed(text);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    bool plus = b != e && *b == '+';
    if (plus) ++b;
    // std::from_chars takes a minus but no plus, so the plus was skipped by hand. Without this
    // test "+-5" would then be read as -5.
    if (b == e || (plus && *b == '-')) Fail("integer", text);
    long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec == std::errc::result_out_of_range) Fail("integer in range", text);
    // The caller's limits are applied after the parse: "200" with a maximum of 127 parses well but
    // fails here. The test p != e rejects trailing characters, as in "12x".
    if (ec != std::errc() || p != e || v < min || v > max) Fail("integer", text);
    return v;
}

unsigned long long CsvValue::ParseUnsigned(const std::string& text, unsigned long long max) {
    std::string t = Trimmed(text);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // No check for "+-" is needed here, since std::from_chars accepts no minus for an unsigned
    // type.
    if (b != e && *b == '+') ++b;
    unsigned long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (b == e || ec != std::errc() || p != e || v > max) Fail("unsigned integer", text);
    return v;
}

double CsvValue::ParseReal(const std::string& text) {
    std::string t = Trimmed(text);
    std::string l = Lower(t);
    // These words are compared in lower case, so the "NaN" and "Infinity" that RealText writes can
    // be read back.
    if (l == "nan") return std::numeric_limits<double>::quiet_NaN();
    if (l == "infinity" || l == "+infinity") return std::numeric_limits<double>::infinity();
    if (l == "-infinity") return -std::numeric_limits<double>::infinity();
    const char* b = t.data();
    const char* e = t.data() + t.size();
    bool plus = b != e && *b == '+';
    if (plus) ++b;
    if (b == e || (plus && *b == '-')) Fail("number", text);
    double v = 0;
    // Only plain decimal forms: "inf"/"nan" spellings and hex are not numbers in the tables.
    auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
    if (ec != std::errc() || p != e) Fail("number", text);
    return v;
}

bool CsvValue::ParseBool(const std::string& text) {
    std::string l = Lower(Trimmed(text));
    if (l == "true") return true;
    if (l == "false") return false;
    Fail("boolean", text);
}

std::string CsvValue::RealText(double value, bool single) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Shortest text that reads back to the same value.
    auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value))
                    : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace OndrelSDK
