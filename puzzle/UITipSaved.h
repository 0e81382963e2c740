#pragma once
// The short notice after a photo was saved ("UITipSaved") or a picture was done ("UITipDone"):
// its first clip on success, its second on failure, then it closes by itself.
#include "common/UIFloatDialog.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Animation;
class Text;
}

class UITipSaved : public UIFloatDialog {
public:
    engine::Animation* mAnimation = nullptr;
    engine::Text* mSuccessText = nullptr;  // the good news, as the template words it
    bool isShowSuccess = true;
    std::string successText;               // replaces the template's good news when set

    void AfterShow() override;

private:
    engine::Routine CloseLater(float seconds);
};
