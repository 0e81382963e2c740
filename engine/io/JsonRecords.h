#pragma once
// Records kept as JSON text under string keys in the preference store. Records are plain structs
// serialised with nlohmann::ordered_json (declare them with ENGINE_JSON_RECORD below), so the
// keys keep the order of the fields.
#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"

// Like NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT, but for every JSON type, ordered_json included (the
// library's own macro only serves nlohmann::json, whose objects sort their keys). Reading keeps the
// field's default for a key the stored text lacks, so records written before a field was added still
// load; a value of the wrong type throws. The record must be default-constructible.
#define ENGINE_JSON_RECORD(Type, ...)                                                                      \
    template <class BasicJsonType,                                                                        \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    friend void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                          \
    }                                                                                                     \
    template <class BasicJsonType,                                                                        \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    friend void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                  \
        const Type nlohmann_json_default_obj{};                                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))           \
    }

namespace engine {

class JsonRecords {
public:
    // A missing key, an empty text or the JSON literal null give no record; text that does not parse
    // as T raises nlohmann::json::exception.
    // A record type with `static T FromJson(const std::string&)` reads its own text that way (a
    // picture's progress parses its thousands of piece statuses without the ordered object, which
    // looks every key up before it adds one).
    template <class T>
    static std::optional<T> Load(const std::string& name) {
        std::string text = Prefs::GetString(name, "");
        if (text.empty()) return std::nullopt;
        if constexpr (requires(const std::string& s) {
                          { T::FromJson(s) } -> std::same_as<T>;
                      }) {
            if (IsNullText(text)) return std::nullopt;
            return T::FromJson(text);
        } else {
            auto j = nlohmann::ordered_json::parse(text);
            if (j.is_null()) return std::nullopt;
            return j.template get<T>();
        }
    }

    // Like Load, but a stored text that does not read as T is set aside instead of failing: the error is
    // logged, the text is copied under `name` + BACKUP_SUFFIX (written out at once) and no record is
    // returned, so the caller starts afresh without destroying what was there. `error`, when given,
    // receives the reason.
    static constexpr const char* BACKUP_SUFFIX = ".unreadable";
    template <class T>
    static std::optional<T> LoadOrSetAside(const std::string& name, std::string* error = nullptr) {
        try {
            return Load<T>(name);
        } catch (const std::exception& e) {
            SetAside(name, e.what());
            if (error) *error = e.what();
            return std::nullopt;
        }
    }

    // The JSON literal null, with any white space around it.
    static bool IsNullText(const std::string& text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) return false;
        const auto last = text.find_last_not_of(" \t\r\n");
        return text.compare(first, last - first + 1, "null") == 0;
    }

    // Logs why the stored text of `name` cannot be used and copies it under `name` + BACKUP_SUFFIX
    // (written out at once); the caller then starts afresh under `name`.
    static void SetAside(const std::string& name, const std::string& why) {
        const std::string backup = name + BACKUP_SUFFIX;
        Log::Error("JsonRecords: unreadable record '" + name + "' (" + why + "), kept under '" + backup + "'");
        // Lists read on every use would otherwise copy and flush the same text again each time.
        const std::string text = Prefs::GetString(name, "");
        if (!Prefs::HasKey(backup) || Prefs::GetString(backup, "") != text) {
            Prefs::SetString(backup, text);
            try {
                Prefs::Save();
            } catch (const std::exception& saveError) {
                Log::Error(std::string("JsonRecords: could not write the backup out: ") + saveError.what());
            }
        }
    }

    template <class T>
    static void Store(const std::string& name, const T& data, bool flush) {
        nlohmann::ordered_json j = data;
        Prefs::SetString(name, j.dump());
        // A record that cannot reach the disk stays in memory and is written later: play goes on.
        if (flush) Prefs::SaveQuietly();
    }

    static std::string GetData(const std::string& name) { return Prefs::GetString(name, ""); }
    static bool Exist(const std::string& name) { return Prefs::HasKey(name); }
};

}  // namespace engine
