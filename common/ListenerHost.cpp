/*
 * Entries leave the map before their removal runs, so a removal that calls back in never meets a
 * half-handled entry.
 */
#include "common/ListenerHost.h"

void ListenerHost::RemoveListener(const std::string& eventType) {
    auto it = delegateList.find(eventType);
    if (it == delegateList.end()) return;
    auto remove = std::move(it->second);
    delegateList.erase(it);
    remove();
}

void ListenerHost::ClearListeners() {
    auto list = std::move(delegateList);
    // A moved-from map is valid but not guaranteed empty, hence the explicit clear.
    delegateList.clear();
    for (auto& [name, remove] : list) remove();
}
