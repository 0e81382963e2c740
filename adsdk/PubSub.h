#pragma once
// The SDK's event bus: ad events, configuration and self-promotion news. Independent of the
// game's bus: nothing broadcast here reaches the game's listeners.
#include "engine/core/Component.h"
#include "engine/core/EventBus.h"

namespace OndrelSDK {

template <class... A>
using Action = engine::Delegate<A...>;

struct PubSubTag {
    static constexpr const char* kHandlerName = "Action";
    static void OnFirstAdd();
};

class PubSub : public engine::EventBus<PubSubTag> {};

// Clears the SDK's bus when the app shuts down.
class MessengerHelper : public engine::Component {
protected:
    void OnDisable() override;
};

}  // namespace OndrelSDK
