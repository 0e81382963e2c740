/*
 * A static front for one engine::EventBus, instantiated with a private tag type. Every method
 * forwards to that bus, so all callers share one event table, keyed by event name, without holding
 * a Messenger object.
 */
#pragma once
// The game's event bus: screens, the board and the tray talk through named events.
//
//   Messenger::AddListener("game_paint_poly", Callback<UIPoly*>(this, &UIBoard::OnPaintPoly));
//   Messenger::Broadcast("game_paint_poly", poly);
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventBus.h"

// The argument types are part of the handler's type: Callback<int32_t> and Callback<UIPoly*> are
// unrelated types.
template <class... A>
using Callback = engine::Delegate<A...>;

class Messenger {
public:
    // Shares only the std::runtime_error base with BroadcastException, so catching one does not
    // catch the other.
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    template <class... A>
    static void AddListener(const std::string& eventType, const Callback<A...>& handler) {
        Bus::AddListener(eventType, handler);
    }
    template <class... A>
    static void RemoveListener(const std::string& eventType, const Callback<A...>& handler) {
        Bus::RemoveListener(eventType, handler);
    }
    // A is deduced from the arguments and keeps their value category: a named UIPoly* variable is
    // forwarded as an lvalue, a temporary as an rvalue. ItemHint casts its count to int32_t to fix
    // the type it sends.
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
    // Passed to the bus as its template argument, which gives this instantiation a type of its
    // own, apart from a bus built on another tag.
    struct Tag {
        using ListenerException = Messenger::ListenerException;
        using BroadcastException = Messenger::BroadcastException;
        static constexpr const char* kHandlerName = "Callback";
        static void OnFirstAdd();
    };
    using Bus = engine::EventBus<Tag>;
};

// Lives on the kept "MessengerHelper" object and clears the bus when the app shuts down.
class MessengerHelper : public engine::Component {
protected:
    void OnDisable() override;
};
