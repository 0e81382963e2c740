/*
 * Turns the ad state and a debug flag into one of four outcomes and carries it out. Decide only
 * chooses and has no side effects. Earn acts on the choice and returns it, so a caller can tell a
 * reward already granted from one that waits for a video.
 */
#include "screens/RewardRule.h"

#include "adsdk/AdSdk.h"
#include "engine/core/Log.h"

namespace RewardRule {

Way Decide(bool videoReady, bool adNetworksCanRun, bool isDebug) {
    // The order matters: a ready video wins even in debug, and a missing ad network is reported
    // ahead of the debug switch.
    if (videoReady) return Way::ShowVideo;
    if (!adNetworksCanRun) return Way::GrantNoAdNetwork;
    if (isDebug) return Way::GrantDebug;
    return Way::Unavailable;
}

Way Earn(const std::string& what, bool isDebug, std::function<void()> grant, std::function<void()> unavailable) {
    OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();
    const Way way = Decide(sdk->IsVideoReady(), OndrelSDK::AdSdk::CanRunAdNetworks(), isDebug);
    switch (way) {
        case Way::ShowVideo:
            sdk->ShowRewardedVideo([grant] {
                if (grant) grant();
            });
            break;
        case Way::GrantNoAdNetwork:
            engine::Log::Info("mosalo: " + what + " granted without a video: no ad network runs on this platform");
            if (grant) grant();
            break;
        case Way::GrantDebug:
            engine::Log::Info("mosalo: " + what + " granted without a video: IS_DEBUG is on");
            if (grant) grant();
            break;
        case Way::Unavailable:
            if (unavailable) unavailable();
            break;
    }
    return way;
}

}  // namespace RewardRule
