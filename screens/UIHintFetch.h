#pragma once
// The hint dialog: watch a rewarded video for five more hints, or cancel (which turns the hint
// switch off).
#include <vector>

#include "common/UIFloatDialog.h"

namespace engine {
class Animation;
}

class UIHintFetch : public UIFloatDialog {
public:
    std::vector<engine::Animation*> mAnimations;  // one per page
    int mPageIndex = 0;

    void BeforeShow() override;
    void AfterShow() override;
    void ClickWatch();
    void ClickCancel();
    void ClickContinue() {}

    // What a finished video (or a developer device without one) grants.
    static void GrantReward();
};
