#pragma once
// Records kept as JSON text under string keys in the preference store. Records are plain structs
// serialised with nlohmann::ordered_json (declare them with NLOHMANN_DEFINE_TYPE_INTRUSIVE), so the
// keys keep the order of the fields.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/io/Prefs.h"

namespace engine {

class JsonRecords {
public:
    // A missing key, an empty text or the JSON literal null give no record; text that does not parse
    // as T raises nlohmann::json::exception.
    template <class T>
    static std::optional<T> Load(const std::string& name) {
        std::string text = Prefs::GetString(name, "");
        if (text.empty()) return std::nullopt;
        auto j = nlohmann::ordered_json::parse(text);
        if (j.is_null()) return std::nullopt;
        return j.template get<T>();
    }

    template <class T>
    static void Store(const std::string& name, const T& data, bool flush) {
        nlohmann::ordered_json j = data;
        Prefs::SetString(name, j.dump());
        if (flush) Prefs::Save();
    }

    static std::string GetData(const std::string& name) { return Prefs::GetString(name, ""); }
    static bool Exist(const std::string& name) { return Prefs::HasKey(name); }
};

}  // namespace engine
