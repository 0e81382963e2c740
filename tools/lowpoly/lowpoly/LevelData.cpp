/*
 * Converts between level JSON and the in-memory picture. Load reads a file and hands its text to
 * Parse, which splits each piece at '@' and passes the outline to ParsePath; Save goes the other
 * way through ToJson and PathText. Errors gain context on their way up: ParsePath reports the bad
 * vertex, Parse adds the piece number and Load adds the file path.
 */
#include "lowpoly/LevelData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace lowpoly {

namespace {

// Spaces and tabs around the number are allowed, but the rest must be consumed whole, so "12x" is
// refused. The finite test also refuses "nan", "inf" and values too large for a double.
double ParseNumber(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) throw std::runtime_error("empty coordinate");
    const std::string core = text.substr(b, e - b + 1);
    char* end = nullptr;
    const double value = std::strtod(core.c_str(), &end);
    if (end != core.c_str() + core.size() || !std::isfinite(value))
        throw std::runtime_error("bad coordinate '" + text + "'");
    return value;
}

std::string NumberText(double v) {
    char buf[32];
    // The size limit keeps the cast to long long in range. 12.0 becomes "12" and 1.5 becomes
    // "1.500"; fractions are rounded to three decimals, so they may not read back exactly.
    if (v == std::floor(v) && std::abs(v) < 1e9)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    else
        std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

std::vector<DPoint> LevelData::ParsePath(const std::string& text) {
    if (text.empty()) throw std::runtime_error("empty outline");
    std::vector<DPoint> points;
    // The first character is dropped whatever it is. "M0,0L10,0L10,5" leaves "0,0L10,0L10,5",
    // which splits at each 'L' into three vertices.
    const std::string rest = text.substr(1);  // the leading move command
    size_t pos = 0;
    // The bound includes the end position, so a trailing 'L' or a lone "M" yields an empty vertex
    // and is reported as lacking a comma. After the last vertex, pos is one past the end and the
    // loop stops.
    while (pos <= rest.size()) {
        size_t next = rest.find('L', pos);
        if (next == std::string::npos) next = rest.size();
        const std::string vertex = rest.substr(pos, next - pos);
        const size_t comma = vertex.find(',');
        if (comma == std::string::npos) throw std::runtime_error("vertex without ',': '" + vertex + "'");
        points.push_back({ParseNumber(vertex.substr(0, comma)), ParseNumber(vertex.substr(comma + 1))});
        pos = next + 1;
    }
    return points;
}

std::string LevelData::PathText(const std::vector<DPoint>& polygon) {
    std::string out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        out += i == 0 ? 'M' : 'L';
        out += NumberText(polygon[i].x);
        out += ',';
        out += NumberText(polygon[i].y);
    }
    return out;
}

LevelData LevelData::Parse(const std::string& jsonText) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("level is not JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("path") || !doc["path"].is_array() || !doc.contains("color") ||
        !doc["color"].is_object())
        throw std::runtime_error("level lacks its path list or colour table");
    LevelData level;
    // The size is optional; without it the vector stays empty.
    if (doc.contains("size")) level.size = doc["size"].get<std::vector<int>>();
    for (auto it = doc["color"].begin(); it != doc["color"].end(); ++it) {
        if (!it.value().is_string()) throw std::runtime_error("colour '" + it.key() + "' is not text");
        level.palette.emplace_back(it.key(), it.value().get<std::string>());
    }
    int index = 0;
    for (const auto& entry : doc["path"]) {
        // Counted before the checks, so messages number the pieces from 1.
        ++index;
        if (!entry.is_string()) throw std::runtime_error("piece " + std::to_string(index) + " is not text");
        const std::string text = entry.get<std::string>();
        const size_t at = text.find('@');
        if (at == std::string::npos) throw std::runtime_error("piece " + std::to_string(index) + " has no '@'");
        // The outline ends at a second '@' if there is one, and whatever follows it is ignored.
        size_t end = text.find('@', at + 1);
        if (end == std::string::npos) end = text.size();
        LevelPiece piece;
        piece.colorKey = text.substr(0, at);
        try {
            piece.polygon = ParsePath(text.substr(at + 1, end - at - 1));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("piece " + std::to_string(index) + ": " + e.what());
        }
        level.pieces.push_back(std::move(piece));
    }
    return level;
}

LevelData LevelData::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    // Adds the file's path to the message, since Parse sees only text.
    try {
        return Parse(text.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

std::string LevelData::ToJson() const {
    // The ordered type keeps keys as inserted, whereas plain nlohmann::json sorts them by name. If
    // the palette repeats a key, its last value is the one written.
    nlohmann::ordered_json doc;
    doc["size"] = size;
    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
    for (const LevelPiece& piece : pieces) paths.push_back(piece.colorKey + "@" + PathText(piece.polygon));
    doc["path"] = std::move(paths);
    nlohmann::ordered_json colours = nlohmann::ordered_json::object();
    for (const auto& [key, value] : palette) colours[key] = value;
    doc["color"] = std::move(colours);
    return doc.dump();
}

void LevelData::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << ToJson();
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Searches in palette order and returns the first match. The pointer refers into the palette, so
// it must not be kept across changes to that vector.
const std::string* LevelData::Colour(const std::string& key) const {
    for (const auto& [k, v] : palette)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace lowpoly
