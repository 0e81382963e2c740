#pragma once
// Starts the ads and everything that waits for them: analytics, the SDK under this object's own
// canvas (above the game's), one adapter per network the SDK announces, the interstitial pacing,
// the reminder notifications and the consent question. It feeds the SDK the app's pause and
// resume (with the reminder 23 hours ahead while away) and turns ad events into analytics.
// It runs on every platform kind; the SDK itself starts networks only on the phone kinds.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adsdk/AdBase.h"
#include "adsdk/AdInitObject.h"
#include "engine/core/Component.h"
#include "engine/platform/services/AdNetworkClient.h"

namespace engine {
class Canvas;
}
namespace OndrelSDK {
class AdConfig;
}
class AdClientAdapter;

class AdInit : public engine::Component {
public:
    engine::Ref<engine::Canvas> uiRoot;
    static inline bool forTest = false;           // every AdMob adapter uses the sample test units
    static inline std::string testDeviceHash;     // the Audience Network's test device, "" = none

    // The adapter for a network name, none for a name this game does not start (or that the
    // bidding mode refuses).
    static std::shared_ptr<AdClientAdapter> MakeAdapter(const std::string& adName, bool bidding);

    const std::vector<std::shared_ptr<AdClientAdapter>>& adapters() const { return adapters_; }
    int admobInitializations() const { return admobInits_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnAdSdkEvent(OndrelSDK::AdBase* ad, OndrelSDK::AdBase::AdEvent event);
    void OnAdSdkInit(OndrelSDK::AdInitObject init);
    void OnOpenAdsLoaded(int32_t kind);
    void OnConfigInited(OndrelSDK::AdConfig* config);
    void InitAdmobClient(bool bidding);
    bool CountOpenOnce(OndrelSDK::AdBase* ad, OndrelSDK::AdBase::AdEvent event);

    std::unique_ptr<engine::AdNetworkClient> admob_;
    int admobInits_ = 0;
    std::optional<bool> configuredBidding_;  // the bidding mode of the last read configuration
    std::vector<std::shared_ptr<AdClientAdapter>> adapters_;
    // Adapters whose interstitial ("f") or video ("v") open is counted until it closes: the SDK
    // and the network both report the open.
    std::map<OndrelSDK::AdBase*, std::string> openCounted_;
    bool listening_ = false;
};
