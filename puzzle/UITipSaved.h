#pragma once
// The short notice after a photo was saved ("UITipSaved") or a picture was done ("UITipDone"):
// its first clip on success, its second on failure, then it closes by itself.
#include "common/UIFloatDialog.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
}

class UITipSaved : public UIFloatDialog {
public:
    engine::Animation* mAnimation = nullptr;
    bool isShowSuccess = true;

    void AfterShow() override;

private:
    engine::Routine CloseLater(float seconds);
};
