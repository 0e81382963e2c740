#pragma once
// The consent dialog: personalised ads or not. The answer is stored at once and read when the ad
// networks start, so it takes effect from the next start of the app. Closed without an answer
// (the back key), it asks again next time.
#include "adsdk/UIDialog.h"

namespace engine {
class Button;
}

namespace OndrelSDK {

class UIGDPRConfirmDialog : public UIDialog {
public:
    engine::Button* mDisagreeBtn = nullptr;
    engine::Button* mAgreeBtn = nullptr;

    void Agree() { Answer(true); }
    void Disagree() { Answer(false); }

    void BeforeShow() override;
    void AfterClose() override;

private:
    void Answer(bool agree);
    bool wired_ = false;
};

}  // namespace OndrelSDK
