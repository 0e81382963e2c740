#include "puzzle/DataLevelSave.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

template <class Json>
void WriteLevel(Json& j, const DataLevelSave& d) {
    j = Json::object();
    j["fileName"] = d.fileName;
    j["levelType"] = static_cast<int32_t>(d.levelType);
    j["levelFinished"] = d.levelFinished;
    Json polys = Json::object();
    auto& members = polys.template get_ref<typename Json::object_t&>();
    if constexpr (std::is_same_v<Json, nlohmann::ordered_json>) {
        // The ordered object looks every key up before adding it, which makes a big picture's record
        // quadratic to write; the piece indexes are unique already, so they go straight onto its list.
        auto& list = static_cast<std::vector<typename Json::object_t::value_type>&>(members);
        list.reserve(d.polys.size());
        for (const auto& [index, status] : d.polys)
            list.emplace_back(std::to_string(index), static_cast<int32_t>(status));
    } else {
        for (const auto& [index, status] : d.polys) members.emplace(std::to_string(index), static_cast<int32_t>(status));
    }
    j["polys"] = std::move(polys);
    j["levelData"] = d.levelData;
}

int32_t ParseIndex(const std::string& key) {
    int32_t value = 0;
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, value);
    if (ec != std::errc() || ptr != end || key.empty())
        throw std::invalid_argument("piece index is not a number: \"" + key + "\"");
    return value;
}

// A whole number of the record. A number outside the int range (1e27) makes the record unreadable,
// as any other wrong value does: converting it would be undefined. A fraction in range is cut to
// its whole part, as it always was.
template <class Json>
int32_t ReadInt(const Json& v, const char* what) {
    const auto outOfRange = [&] { return std::invalid_argument(std::string("level record ") + what + " is out of range"); };
    if (v.is_number_unsigned()) {
        if (v.template get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) throw outOfRange();
    } else if (v.is_number_integer()) {
        const auto n = v.template get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) throw outOfRange();
    } else if (v.is_number_float()) {
        const double d = v.template get<double>();
        if (!(d > INT32_MIN - 1.0 && d < INT32_MAX + 1.0)) throw outOfRange();
    }
    return v.template get<int32_t>();  // not a number: the library's type error
}

// The piece statuses of a record as the parser met them, when it was told to hand them over
// instead of building the "polys" object (see FromJson).
template <class Json>
using PolyEntries = std::vector<std::pair<std::string, Json>>;

template <class Json>
void ReadLevel(const Json& j, DataLevelSave& d, PolyEntries<Json>* tapped = nullptr) {
    if (!j.is_object()) throw std::invalid_argument("level record is not a JSON object");
    d = DataLevelSave();
    auto get = [&](const char* key) -> const Json* {
        auto it = j.find(key);
        return it == j.end() || it->is_null() ? nullptr : &*it;
    };
    if (auto* v = get("fileName")) d.fileName = v->template get<std::string>();
    if (auto* v = get("levelType")) d.levelType = static_cast<Define::LevelType>(ReadInt(*v, "levelType"));
    if (auto* v = get("levelFinished")) d.levelFinished = v->template get<bool>();
    if (auto* v = get("polys")) {
        if (!v->is_object()) throw std::invalid_argument("level record polys is not an object");
        for (auto it = v->begin(); it != v->end(); ++it)
            d.polys[ParseIndex(it.key())] = static_cast<DataLevelSave::polyStatus>(ReadInt(it.value(), "piece status"));
        if (tapped)
            for (auto& [key, value] : *tapped)
                d.polys[ParseIndex(key)] = static_cast<DataLevelSave::polyStatus>(ReadInt(value, "piece status"));
    }
    if (auto* v = get("levelData")) d.levelData = v->template get<PolyData>();
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const DataLevelSave& d) { WriteLevel(j, d); }
void from_json(const nlohmann::ordered_json& j, DataLevelSave& d) { ReadLevel(j, d); }
void to_json(nlohmann::json& j, const DataLevelSave& d) { WriteLevel(j, d); }
void from_json(const nlohmann::json& j, DataLevelSave& d) { ReadLevel(j, d); }

DataLevelSave::DataLevelSave(std::string name, Define::LevelType type, PolyMap polys, PolyData levelData)
    : fileName(std::move(name)), levelType(type), polys(std::move(polys)), levelData(std::move(levelData)) {}

DataLevelSave::PolyMap DataLevelSave::FreshPolys(const PolyData& levelData) {
    PolyMap polys;
    for (int32_t i = 1; i <= levelData.pieceCount(); ++i) polys.emplace_hint(polys.end(), i, polyStatus::NONE);
    return polys;
}

bool DataLevelSave::isPainted(int32_t index) const {
    auto it = polys.find(index);
    return it != polys.end() && it->second == polyStatus::RIGHT;
}

std::string DataLevelSave::ToJson() const {
    nlohmann::ordered_json j = *this;
    return j.dump();
}

DataLevelSave DataLevelSave::FromJson(const std::string& text) {
    using Json = nlohmann::ordered_json;
    // The ordered object the parser builds looks every key up before adding it: quadratic for the
    // thousands of piece statuses. The parser hands those over one by one instead (in the written
    // order, so a repeated index still ends with its last value), and the ordered object keeps
    // only what needs its order (the palette).
    PolyEntries<Json> entries;
    bool polysNext = false;   // the key just read at the top level was "polys"
    int polysDepth = -1;      // depth of the entries while inside the "polys" object
    std::string key;
    auto tap = [&](int depth, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        if (polysDepth < 0) {
            if (depth == 1 && event == E::key) polysNext = parsed.is_string() && parsed.template get_ref<const std::string&>() == "polys";
            if (polysNext && event == E::object_start && depth == 1) polysDepth = 2;
            return true;
        }
        if (depth < polysDepth) {  // the end of the "polys" object
            polysDepth = -1;
            polysNext = false;
            return true;
        }
        if (depth == polysDepth && event == E::key) {
            key = parsed.template get<std::string>();
            return false;
        }
        if (depth == polysDepth && event == E::value) {
            entries.emplace_back(std::move(key), std::move(parsed));
            return false;
        }
        if (depth == polysDepth && (event == E::object_start || event == E::array_start))
            entries.emplace_back(key, Json::object());  // not a status: refused when read
        return true;
    };
    const Json j = Json::parse(text, tap);
    DataLevelSave d;
    ReadLevel(j, d, &entries);
    return d;
}
