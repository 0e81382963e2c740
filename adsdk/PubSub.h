#pragma once
// The SDK's event bus: ad events, configuration and self-promotion news. Independent of the
// game's bus: nothing broadcast here reaches the game's listeners.
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventBus.h"

namespace OndrelSDK {

template <class... A>
using Action = engine::Delegate<A...>;

class PubSub {
public:
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    template <class... A>
    static void AddListener(const std::string& eventType, const Action<A...>& handler) {
        Bus::AddListener(eventType, handler);
    }
    template <class... A>
    static void RemoveListener(const std::string& eventType, const Action<A...>& handler) {
        Bus::RemoveListener(eventType, handler);
    }
    template <class... A>
    static void Broadcast(const std::string& eventType, A&&... args) {
        Bus::Broadcast(eventType, std::forward<A>(args)...);
    }
    static void MarkAsPermanent(const std::string& eventType) { Bus::MarkAsPermanent(eventType); }
    static void Cleanup() { Bus::Cleanup(); }
    static void PrintEventTable() { Bus::PrintEventTable(); }
    static bool HasEntry(const std::string& eventType) { return Bus::HasEntry(eventType); }
    static size_t HandlerCount(const std::string& eventType) { return Bus::HandlerCount(eventType); }

private:
    struct Tag {
        using ListenerException = PubSub::ListenerException;
        using BroadcastException = PubSub::BroadcastException;
        static constexpr const char* kHandlerName = "Action";
        static void OnFirstAdd();
    };
    using Bus = engine::EventBus<Tag>;
};

// Clears the SDK's bus when the app shuts down.
class MessengerHelper : public engine::Component {
protected:
    void OnDisable() override;
};

}  // namespace OndrelSDK
