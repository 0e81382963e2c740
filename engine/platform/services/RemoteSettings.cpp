/*
 * Keeps a table of string values and tells listeners when it is replaced. Each service object has
 * its own table, while the listeners and the slot for the current service are shared by the whole
 * process.
 */
#include "engine/platform/services/RemoteSettings.h"

#include <vector>

namespace engine {
namespace {
std::unique_ptr<RemoteSettings>& Slot() {
    static std::unique_ptr<RemoteSettings> current;
    return current;
}
struct Listeners {
    std::map<int, RemoteSettings::Listener> table;
    // Ids count up and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    int next = 1;
};
Listeners& AllListeners() {
    static Listeners listeners;
    return listeners;
}
}  // namespace

std::string RemoteSettings::GetString(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

int RemoteSettings::AddUpdateListener(Listener listener) {
    auto& l = AllListeners();
    int id = l.next++;
    l.table[id] = std::move(listener);
    return id;
}

void RemoteSettings::RemoveUpdateListener(int id) { AllListeners().table.erase(id); }

void RemoteSettings::ReplaceValues(std::map<std::string, std::string> values) {
    // Replaced before the calls, so listeners already read the new values.
    values_ = std::move(values);
    // A listener may add or remove listeners; call the ones present now.
    std::vector<Listener> calls;
    // These are copies: a listener removed by an earlier one still runs this round, and one added
    // waits for the next.
    for (auto& [id, fn] : AllListeners().table) calls.push_back(fn);
    for (auto& fn : calls) fn();
}

RemoteSettings& RemoteSettings::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RemoteSettings>();
    return *slot;
}

void RemoteSettings::SetCurrent(std::unique_ptr<RemoteSettings> settings) { Slot() = std::move(settings); }

}  // namespace engine
