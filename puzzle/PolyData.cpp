/*
 * Reads and writes a picture as JSON and takes its path entries apart into a colour key and
 * corners. FromJson parses the text and lets from_json fill the fields through ReadPolyData; the
 * path entries stay plain strings until ParsePath or CheckPlayable looks at them. Malformed
 * content surfaces as FormatError, so a caller has one type to catch. A picture that loads may
 * therefore still be refused when its pieces are read.
 */
#include "puzzle/PolyData.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// One template serves both the ordered and the plain json type; with ordered_json the members keep
// the order of assignment: size, path, color.
template <class Json>
void WritePolyData(Json& j, const PolyData& d) {
    j = Json::object();
    j["size"] = d.size;
    j["path"] = d.path;
    Json palette = Json::object();
    for (const auto& [key, value] : d.color) palette[key] = value;
    j["color"] = std::move(palette);
}

// A whole number that fits; anything else is an error (a cast of 5.2e28 would be undefined).
template <class Json>
int32_t ReadInt32(const Json& v) {
    if (v.is_number_integer()) {
        // Unsigned values are compared as uint64_t first, because one above INT64_MAX would turn
        // negative when read as int64_t and could pass the lower bound.
        const bool fits = v.is_number_unsigned() ? v.template get<uint64_t>() <= INT32_MAX
                                                 : v.template get<int64_t>() >= INT32_MIN && v.template get<int64_t>() <= INT32_MAX;
        if (fits) return static_cast<int32_t>(v.template get<int64_t>());
    } else if (v.is_number_float()) {
        const double d = v.template get<double>();
        // 720.0 is accepted as 720, while 720.5 fails the trunc test and falls through to the
        // throw.
        if (d >= INT32_MIN && d <= INT32_MAX && d == std::trunc(d)) return static_cast<int32_t>(d);
    }
    throw PolyData::FormatError("picture size " + v.dump() + " is not a whole number in range");
}

template <class Json>
void ReadPolyData(const Json& j, PolyData& d) {
    if (!j.is_object()) throw PolyData::FormatError("picture is not a JSON object");
    // Start from an empty picture, so nothing of the target's earlier content survives when a
    // member is missing.
    d = PolyData();
    // A missing member reads as empty, like the serializer the pictures were written with.
    if (auto it = j.find("size"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw PolyData::FormatError("picture size is not a list");
        for (const auto& v : *it) d.size.push_back(ReadInt32(v));
    }
    if (auto it = j.find("path"); it != j.end() && !it->is_null())
        d.path = it->template get<std::vector<std::string>>();
    if (auto it = j.find("color"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw PolyData::FormatError("picture colour table is not an object");
        for (auto c = it->begin(); c != it->end(); ++c) d.color[c.key()] = c.value().template get<std::string>();
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Blanks around the number are cut first, which is what lets ParsePath split at bare letters and
// commas. The entry is passed along only for the error text.
float ParseNumber(const std::string& text, const std::string& entry) {
    size_t a = 0, b = text.size();
    while (a < b && IsBlank(text[a])) ++a;
    while (b > a && IsBlank(text[b - 1])) --b;
    const std::string trimmed = text.substr(a, b - a);
    if (trimmed.empty()) throw PolyData::FormatError("empty coordinate in path: " + entry);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(trimmed.c_str(), &end);
    // strtof stops at the first character it can't use, so "12x" ends early and is refused instead
    // of being read as 12.
    if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE)
        throw PolyData::FormatError("bad coordinate '" + trimmed + "' in path: " + entry);
    // strtof also reads "nan" and "inf"; such a corner, or one absurdly far out, could never be
    // matched by a drag, so the picture could never be finished.
    if (!std::isfinite(v) || std::abs(v) > PolyData::kMaxCoordinate)
        throw PolyData::FormatError("coordinate '" + trimmed + "' out of range in path: " + entry);
    return v;
}

}  // namespace

// These free overloads are what the json library finds by argument lookup for get<PolyData>() and
// for assigning a PolyData to a json value.
void to_json(nlohmann::ordered_json& j, const PolyData& d) { WritePolyData(j, d); }
void from_json(const nlohmann::ordered_json& j, PolyData& d) { ReadPolyData(j, d); }
void to_json(nlohmann::json& j, const PolyData& d) { WritePolyData(j, d); }
void from_json(const nlohmann::json& j, PolyData& d) { ReadPolyData(j, d); }

PolyData PolyData::FromJson(const std::string& text) {
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(text);
        return j.get<PolyData>();
    } catch (const nlohmann::json::exception& e) {
        throw FormatError(std::string("picture does not parse: ") + e.what());
    }
}

std::string PolyData::ToJson() const {
    nlohmann::ordered_json j = *this;
    return j.dump();
}

// The pointer leads into the palette itself and is valid only while the palette is left unchanged.
const std::string* PolyData::FindColor(const std::string& key) const {
    auto it = color.find(key);
    return it == color.end() ? nullptr : &it->second;
}

// "3@M 1,2 L 5,6" gives the key "3" and the polygon "M 1,2 L 5,6". Dropping the M and splitting at
// L leaves " 1,2 " and " 5,6", so the points are (1,2) and (5,6). The key is not trimmed and must
// match the palette exactly.
PolyData::Piece PolyData::ParsePath(const std::string& entry) {
    const size_t at = entry.find('@');
    if (at == std::string::npos) throw FormatError("path entry without '@': " + entry);
    Piece piece;
    piece.colorKey = entry.substr(0, at);
    // Only the part up to a second '@' is the polygon.
    const size_t end = entry.find('@', at + 1);
    std::string polygon = entry.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    // The first character is always the move command and is not looked at.
    if (polygon.empty()) throw FormatError("path entry without polygon: " + entry);
    polygon.erase(0, 1);
    size_t start = 0;
    while (true) {
        // Only a capital L separates corners. A trailing L leaves an empty last corner, which
        // fails the comma test.
        const size_t l = polygon.find('L', start);
        const std::string vertex = polygon.substr(start, l == std::string::npos ? std::string::npos : l - start);
        const size_t comma = vertex.find(',');
        if (comma == std::string::npos) throw FormatError("vertex without ',' in path: " + entry);
        piece.points.emplace_back(ParseNumber(vertex.substr(0, comma), entry),
                                  ParseNumber(vertex.substr(comma + 1), entry));
        if (l == std::string::npos) break;
        start = l + 1;
    }
    return piece;
}

// The parsed pieces are thrown away; only the exceptions matter. Colours are not checked here:
// UIBoard::BuildPieces leaves out a piece whose colour is unknown or unreadable.
void PolyData::CheckPlayable() const {
    if (path.empty()) throw FormatError("picture has no pieces");
    for (const std::string& entry : path) ParsePath(entry);
}
