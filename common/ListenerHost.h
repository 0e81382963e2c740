#pragma once
// Base of every dialog: remembers the bus listeners it registered (one per event name) and takes
// them off the bus when the component goes away.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "common/Messenger.h"
#include "engine/core/Component.h"

class ListenerHost : public engine::Component {
public:
    template <class... A>
    void AddListener(const std::string& eventType, const Callback<A...>& handler) {
        if (delegateList.count(eventType))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + eventType);
        delegateList[eventType] = [eventType, handler] { Messenger::RemoveListener(eventType, handler); };
        try {
            Messenger::AddListener(eventType, handler);
        } catch (...) {
            // Not on the bus, so nothing to take off later.
            delegateList.erase(eventType);
            throw;
        }
    }
    void RemoveListener(const std::string& eventType);
    void ClearListeners();

protected:
    void OnDestroy() override { ClearListeners(); }

private:
    // Event name -> how to take its handler off the bus.
    std::map<std::string, std::function<void()>> delegateList;
};
