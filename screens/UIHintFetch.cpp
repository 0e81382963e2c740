/*
 * Offers the player more hints for a rewarded video and sets the game screen's hint switch to
 * match the outcome. Watching closes the dialog first and only then asks for the reward; success
 * ends in GrantReward, failure in the notice that no video is available. Cancelling just switches
 * hints off and closes.
 */
#include "screens/UIHintFetch.h"

#include <string>

#include "adsdk/AdSdk.h"
#include "catalog/UmengEvent.h"
#include "engine/anim/Animation.h"
#include "puzzle/ItemHint.h"
#include "puzzle/UIGame.h"
#include "screens/RewardRule.h"
#include "screens/UIControl.h"

namespace {
std::string CurrentPicture() {
    return gUIControl && gUIControl->mCurrentDataLevel ? gUIControl->mCurrentDataLevel->fileName
                                                       : std::string();
}
void ForceHintSwitch(const char* state) {
    if (gUIControl && gUIControl->uiGame) gUIControl->uiGame->ToggleHint(state);
}
}  // namespace

void UIHintFetch::BeforeShow() {
    mPageIndex = 0;
}

void UIHintFetch::AfterShow() {
    if (!mAnimations.empty() && mAnimations[0]) PlayAnimation(mAnimations[0], {});
    UmengEvent::Instance()->UmengOnEvent("hint_rewardvideo_show", CurrentPicture());
}

void UIHintFetch::GrantReward() {
    if (gUIControl) gUIControl->ShowHintReward(UIControl::HINT_REWARD_NUM, {});
    ItemHint::Instance()->AddCount(UIControl::HINT_REWARD_NUM);
    ForceHintSwitch("on");
}

void UIHintFetch::ClickWatch() {
    // The dialog is gone by the time this runs: nothing here may touch it.
    afterCloseCallback = [] {
        // Read once and captured by value: a reward granted without a video, as the debug setting
        // allows, must not be reported as a watched one.
        const bool ready = OndrelSDK::AdSdk::Instance()->IsVideoReady();
        if (ready) UmengEvent::Instance()->UmengOnEvent("hint_rewardvideo_click", CurrentPicture());
        RewardRule::Earn(
            "hints", gUIControl && gUIControl->IS_DEBUG,
            [ready] {
                if (ready) UmengEvent::Instance()->UmengOnEvent("hint_rewardvideo_watch", CurrentPicture());
                GrantReward();
            },
            [] {
                if (gUIControl) gUIControl->ShowVideoUnavailable();
                ForceHintSwitch("off");
            });
    };
    // Comes last, since the callback has to be in place before closing starts.
    Close(true);
}

void UIHintFetch::ClickCancel() {
    ForceHintSwitch("off");
    Close(true);
}
