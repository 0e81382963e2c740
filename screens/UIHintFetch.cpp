/*
 * Offers the player more hints in return for a rewarded video, or directly where no ad network
 * runs. BeforeShow picks the wording for the case at hand. ClickWatch leaves its work in
 * afterCloseCallback and closes; RewardRule::Earn then leads either to Grant or to the unavailable
 * notice with the hint switch forced off.
 */
#include "screens/UIHintFetch.h"

#include <string>

#include "adsdk/AdSdk.h"
#include "catalog/UmengEvent.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "puzzle/ItemHint.h"
#include "puzzle/UIGame.h"
#include "screens/RewardRule.h"
#include "puzzle/PlaySession.h"

namespace {
std::string CurrentPicture(const PlaySession* session) {
    return session && session->mCurrentDataLevel ? session->mCurrentDataLevel->fileName : std::string();
}
void ForceHintSwitch(const PlaySession* session, const char* state) {
    if (session && session->game) session->game->ToggleHint(state);
}
// The notice and the counter take the same HINT_REWARD_NUM, so the number shown is the number
// added; the switch goes on last, once the hints are counted.
void Grant(const PlaySession* session, const std::function<void(int)>& showHintReward) {
    if (showHintReward) showHintReward(UIHintFetch::HINT_REWARD_NUM);
    ItemHint::Instance()->AddCount(UIHintFetch::HINT_REWARD_NUM);
    ForceHintSwitch(session, "on");
}
}  // namespace

void UIHintFetch::BeforeShow() {
    mPageIndex = 0;
    // No video can play here: the button grants the hints itself, and must not promise a video.
    const bool video = OndrelSDK::AdSdk::CanRunAdNetworks();
    if (mBody) mBody->SetKey(video ? "hints.fetch.body" : "hints.fetch.bodyNoVideo", {{"count", HINT_REWARD_NUM}});
    if (mWatchCaption) {
        if (video) mWatchCaption->SetKey("hints.fetch.watch");
        else mWatchCaption->SetKey("hints.fetch.get", {{"count", HINT_REWARD_NUM}});
    }
    if (mWatchIcon) mWatchIcon->SetActive(video);
}

void UIHintFetch::AfterShow() {
    if (!mAnimations.empty() && mAnimations[0]) PlayAnimation(mAnimations[0], {});
    UmengEvent::Instance()->UmengOnEvent("hint_rewardvideo_show", CurrentPicture(session));
}

// The session is copied as a bare pointer, so the PlaySession must outlive both the dialog and the
// reward callbacks.
void UIHintFetch::ClickWatch() {
    // The dialog is gone by the time this runs: what it needs is copied, nothing touches the dialog.
    afterCloseCallback = [session = session, isDebug = isDebug, showHintReward = showHintReward,
                          showVideoUnavailable = showVideoUnavailable] {
        // Read once before Earn and carried into the reward callback, so the watch event is sent
        // only for a reward whose click event was sent too.
        const bool ready = OndrelSDK::AdSdk::Instance()->IsVideoReady();
        if (ready) UmengEvent::Instance()->UmengOnEvent("hint_rewardvideo_click", CurrentPicture(session));
        RewardRule::Earn(
            "hints", isDebug,
            [ready, session, showHintReward] {
                if (ready) UmengEvent::Instance()->UmengOnEvent("hint_rewardvideo_watch", CurrentPicture(session));
                Grant(session, showHintReward);
            },
            [session, showVideoUnavailable] {
                if (showVideoUnavailable) showVideoUnavailable();
                ForceHintSwitch(session, "off");
            });
    };
    Close(true);
}

void UIHintFetch::ClickCancel() {
    ForceHintSwitch(session, "off");
    Close(true);
}
