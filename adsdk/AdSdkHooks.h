#pragma once
// Where the SDK's later parts plug into the orchestration: self-promotion with its quit dialog
// and the reward board. Until a part fills its hook the orchestration takes the plain answer noted
// beside it.
#include <functional>
#include <memory>

namespace engine {
class Transform;
}

namespace OndrelSDK {

class AdBase;
class AdConfig;
struct SelfAdIconData;

struct AdSdkHooks {
    std::function<std::shared_ptr<AdBase>()> createSelfAdWrapper;  // not set: "own" starts no adapter
    std::function<bool()> isSelfAdReady;                  // not set: nothing to promote
    std::function<void(const SelfAdIconData*, bool)> showSelfAd;  // not set: nothing to show
    std::function<bool()> isRewardBoardReady;             // not set: no board
    std::function<bool()> hasQuitPromotion;               // not set: no promotion for the quit slot
    std::function<void()> showQuitPromotion;              // the promotion quit dialog
    std::function<bool()> isShowingQuitDialog;            // not set: none showing

    static AdSdkHooks& Get() {
        static AdSdkHooks hooks;
        return hooks;
    }
};

}  // namespace OndrelSDK
