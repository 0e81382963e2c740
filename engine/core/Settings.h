#pragma once
// The app's settings: one JSON object read from the shipped settings file, with another file
// and the command line laid over it. Anything may read a value by key.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Settings {
public:
    // Lays the members of `object` over the current values (objects merge key by key).
    static void Merge(const nlohmann::json& object);
    // Reads a JSON file and merges it; throws std::runtime_error naming the file when it does not
    // parse as a JSON object.
    static void MergeFile(const std::string& path);
    static void Set(const std::string& key, nlohmann::json value);
    static bool Has(const std::string& key);
    static const nlohmann::json& All();
    static void Clear();

    // The value under `key` (a dotted path like "ads.fillRate" reaches into objects), or `def`
    // when it is missing or of another type.
    template <class T>
    static T Get(const std::string& key, T def) {
        const nlohmann::json* v = Find(key);
        if (!v) return def;
        try {
            return v->get<T>();
        } catch (const nlohmann::json::exception&) {
            return def;
        }
    }
    static std::string GetString(const std::string& key, const std::string& def = "") {
        return Get<std::string>(key, def);
    }

private:
    static const nlohmann::json* Find(const std::string& key);
};

}  // namespace engine
