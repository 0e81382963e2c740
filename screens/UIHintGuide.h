#pragma once
// Shows once how a hint is used: drag a piece onto the hint target.
#include "common/UIFloatDialog.h"

namespace engine {
class Animation;
}

class UIHintGuide : public UIFloatDialog {
public:
    engine::Animation* mAnimation = nullptr;

    void AfterShow() override;
    void ClickCancel() { Close(true); }
};
