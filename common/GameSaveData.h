#pragma once
// The game's save-data service: any record as JSON text under a string key in the preference store.
#include <optional>
#include <string>

#include "common/Singleton.h"
#include "engine/io/JsonRecords.h"

class GameSaveData : public Singleton<GameSaveData> {
public:
    template <class T>
    std::optional<T> Load(const std::string& name) {
        return engine::JsonRecords::Load<T>(name);
    }
    // A stored text that does not parse is logged, kept under name + ".unreadable" and reads as no record.
    template <class T>
    std::optional<T> LoadOrSetAside(const std::string& name, std::string* error = nullptr) {
        return engine::JsonRecords::LoadOrSetAside<T>(name, error);
    }
    // A record that reads but cannot be used: kept under name + ".unreadable", with `why` logged.
    void SetAside(const std::string& name, const std::string& why) { engine::JsonRecords::SetAside(name, why); }
    // Stores and flushes the whole store to disk. A write that fails keeps the value in memory for
    // a later write-out and tells the store's failure handler; it never raises.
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
