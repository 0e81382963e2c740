#pragma once
// The hint dialog: watch a rewarded video for five more hints, or cancel (which turns the hint
// switch off). Where no ad network runs the hints come at once, and the dialog says so.
#include <functional>
#include <vector>

#include "common/UIFloatDialog.h"

namespace engine {
class Animation;
class GameObject;
class Text;
}

class PlaySession;

class UIHintFetch : public UIFloatDialog {
public:
    static constexpr int HINT_REWARD_NUM = 5;  // what one video grants

    // Handed in by the pop-ups that open it.
    PlaySession* session = nullptr;  // the picture the hints are for
    bool isDebug = false;            // grant without a video where none is ready
    std::function<void(int rewardNum)> showHintReward;
    std::function<void()> showVideoUnavailable;

    std::vector<engine::Animation*> mAnimations;  // one per page
    engine::Text* mBody = nullptr;
    engine::Text* mWatchCaption = nullptr;
    engine::GameObject* mWatchIcon = nullptr;  // the video sign on the button
    int mPageIndex = 0;

    void BeforeShow() override;
    void AfterShow() override;
    void ClickWatch();
    void ClickCancel();
    void ClickContinue() {}
};
