#pragma once
// Test stand-in: values set by the test; Publish tells the listeners as a fresh fetch would.
#include "engine/platform/services/RemoteSettings.h"

namespace engine {

class ScriptedRemoteSettings : public RemoteSettings {
public:
    void Set(const std::string& key, const std::string& value) { pending_[key] = value; Publish(); }
    void Erase(const std::string& key) { pending_.erase(key); Publish(); }
    void Clear() { pending_.clear(); Publish(); }
    void Publish() { ReplaceValues(pending_); }

private:
    std::map<std::string, std::string> pending_;
};

}  // namespace engine
