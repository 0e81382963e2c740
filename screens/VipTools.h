#pragma once
// Developer tools, shown only on the developers' own devices (the settings' white list): the
// complete-the-picture button while a game is on screen.
#include "common/ListenerHost.h"
#include "screens/ScreenContext.h"

namespace engine {
class GameObject;
}

class VipTools : public ListenerHost {
public:
    engine::GameObject* btnAutoComplete = nullptr;
    // Handed in by the scene builder: the white list and the game screen.
    ScreenContext context;

    // A screen has just shown (`dialog` is its object): the complete button shows with the game
    // screen and hides with every other.
    void ChangeTools(engine::GameObject* dialog);

protected:
    void Start() override;
};
