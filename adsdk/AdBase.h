#pragma once
// The contract between the SDK and one ad network. The SDK knows no network: each adapter
// derives from AdBase, reports what happens through SafeCallback, and answers the SDK's
// requests. Adapters live for the whole run once handed to AdSdk::SetAdList.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace OndrelSDK {

class AdConfig;

class AdBase {
public:
    enum class AdEvent : int32_t {
        banner_loaded = 0,
        banner_failed = 1,
        interstitial_loaded = 2,
        interstitial_failed = 3,
        interstitial_opened = 4,
        interstitial_closed = 5,
        rewardvideo_loaded = 6,
        rewardvideo_failed = 7,
        rewardvideo_opened = 8,
        rewardvideo_finished = 9,
        rewardvideo_closed = 10,
        interstitial_request = 11,
        rewardvideo_request = 12,
        banner_request = 13,
        ad_will_open = 14,
        ad_closed = 15,
    };
    using EventCallback = std::function<void(AdBase*, AdEvent)>;

    static constexpr int32_t maxRetryTimes = 3;

    EventCallback eventCallback;
    int32_t priorityBanner = 0;
    int32_t priorityInterstitial = 0;
    int32_t priorityVideo = 0;
    engine::Ref<engine::GameObject> goParent;
    std::string appKey;
    std::string idBanner;
    std::string idInterstitail;
    std::string idVideo;
    AdConfig* adConf = nullptr;
    bool bannerLoaded = false;
    bool interstitialLoaded = false;
    int32_t bannerFailedTimes = 0;
    int32_t interstitialFailedTimes = 0;
    int32_t rewardVideoFailedTimes = 0;
    bool gdprAgreeState = true;
    bool bannerRequesting = false;

    virtual ~AdBase() = default;

    // The network's name, which is also its name in the remote configuration.
    virtual std::string ToString() const { return "adbase"; }
    virtual void ChangeParent(engine::GameObject* parent) { goParent = parent; }
    virtual void Init(engine::GameObject* parent, AdConfig* config, bool consent, EventCallback callback);
    virtual void OnInit();
    virtual void RequestBanner() {}
    virtual void RequestInterstitial() {}
    virtual void RequestVideo() {}
    virtual void AddTestDevice(const std::string& deviceId) { (void)deviceId; }
    virtual void SplashScreen() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void ShowInterstitial() {}
    virtual void ShowRewardedVideo() {}
    virtual bool IsBannerLoaded() { return false; }
    virtual bool IsInterstitalLoaded() { return false; }
    virtual bool IsVideoLoaded() { return false; }
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void SetMute() {}
    virtual void LoadBannerAgain() {}

    // Reports an event to whoever started this adapter (nothing before Init).
    void SafeCallback(AdEvent event);
    // Reads this network's banner priority and interstitial and video weights.
    void GetPriority(AdConfig* config);

    static const char* EventName(AdEvent event);
};

}  // namespace OndrelSDK
