#pragma once
// The game's event bus: screens, the board and the tray talk through named events.
//
//   Messenger::AddListener("game_paint_poly", Callback<UIPoly*>(this, &UIBoard::OnPaintPoly));
//   Messenger::Broadcast("game_paint_poly", poly);
#include "engine/core/Component.h"
#include "engine/core/EventBus.h"

template <class... A>
using Callback = engine::Delegate<A...>;

struct MessengerTag {
    static constexpr const char* kHandlerName = "Callback";
    static void OnFirstAdd();
};

class Messenger : public engine::EventBus<MessengerTag> {};

// Lives on the kept "MessengerHelper" object and clears the bus when the app shuts down.
class MessengerHelper : public engine::Component {
protected:
    void OnDisable() override;
};
