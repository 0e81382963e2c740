#pragma once
// The SDK's save-data service (same store as the game's): any record as JSON text under a string key in the preference store.
#include <optional>
#include <string>

#include "engine/io/JsonRecords.h"
#include "adsdk/Singleton.h"

namespace OndrelSDK {

class GameSaveData : public Singleton<GameSaveData> {
public:
    template <class T>
    std::optional<T> Load(const std::string& name) {
        return engine::JsonRecords::Load<T>(name);
    }
    // Stores and flushes the whole store to disk.
    template <class T>
    void Save(const std::string& name, const T& data) {
        engine::JsonRecords::Store(name, data, true);
    }
    // Stores without flushing; the store writes it out later (about once a second, on pause, on quit).
    template <class T>
    void DefaultSave(const std::string& name, const T& data) {
        engine::JsonRecords::Store(name, data, false);
    }
    std::string GetData(const std::string& name) { return engine::JsonRecords::GetData(name); }
    bool Exist(const std::string& name) { return engine::JsonRecords::Exist(name); }
};

}  // namespace OndrelSDK
