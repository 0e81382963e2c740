#pragma once
// Holds the player's flow around an interstitial: the "loading ad" overlay goes up, the SDK is
// asked after the remote "ad_loading" wait, and the flow goes on when the ad closes, the SDK
// refuses, or the wait runs out. Each request is a sequence with its own token, so two of them
// running at once end each on its own terms.
#include <functional>
#include <memory>
#include <vector>

#include "adsdk/AdBase.h"
#include "adsdk/UIDialog.h"
#include "common/Singleton.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

class InterstitalController : public Singleton<InterstitalController> {
public:
    static constexpr float TIME_OUT = 5.0f;
    static constexpr float POLL_STEP = 0.1f;
    static constexpr const char* CANCEL_TAG = "cancel_ads";
    static constexpr const char* TEMPLATE_NAME = "UILoadingAds";

    // One request sequence: waiting while the ad is asked for, finished once it has ended.
    struct Sequence {
        bool waiting = true;
        bool finished = false;
    };

    int times = 0;  // requests made by the sequences of this run: the SDK's cadence counter
    engine::Ref<OndrelSDK::UIDialog> uiLoadingAds;
    bool isWaitingForAd = false;  // some sequence waits for its ad
    bool isInited = false;

    void Init(engine::Transform* parent);
    // Runs one sequence and then `callback` (may be empty).
    engine::Routine WaitForInterstitial(std::function<void()> callback);
    // One request sequence; `token` (made when empty) is what it ends.
    engine::Routine ShowInterstitial(std::shared_ptr<Sequence> token = nullptr);
    engine::Routine DoWaitFor(float seconds, std::function<void()> callback);

    // How long a sequence waits for its ad: the loading wait, the SDK's own delay before the show,
    // and the time-out on top.
    static float TimeOutFor(float loadingSeconds, float sdkDelaySeconds);
    size_t runningSequences() const;

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnAdEvent(OndrelSDK::AdBase* ad, OndrelSDK::AdBase::AdEvent event);
    void OnCancel();
    void EndAll();
    void End(const std::shared_ptr<Sequence>& s);
    void CloseOverlay();

    std::vector<std::weak_ptr<Sequence>> sequences_;
    std::shared_ptr<Sequence> timingOut_;  // the sequence whose own time-out is broadcasting
};
