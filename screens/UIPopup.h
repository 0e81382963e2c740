#pragma once
// A small pop-up with a dimming mask behind it and a text that openers fill in ("+5").
#include <cstdint>

#include "common/UIFloatDialog.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

class UIPopup : public UIFloatDialog {
public:
    engine::Graphic* mMask = nullptr;
    engine::Text* mHintText = nullptr;
    int32_t dataLevelType = 0;

    // The mask comes up with the pop-up and goes when it has closed. It takes the after-close slot,
    // so openers hand their callbacks in as before-close callbacks.
    void BeforeShow() override;
    // The pop-up's button.
    void ClickOK() { DoClose(); }
};
