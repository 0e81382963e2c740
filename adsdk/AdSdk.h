#pragma once
// The one entry through which the game shows ads. It starts the networks the remote
// configuration enables, keeps one adapter per network, and decides for each banner,
// interstitial and rewarded-video request whether one may show now and which network shows it.
// Adapters' events reach the SDK bus one frame after they are reported.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adsdk/AdBase.h"
#include "adsdk/AdConfig.h"
#include "adsdk/Singleton.h"

namespace OndrelSDK {

struct SelfAdIconData;
class SelfAdQuitDialog;

class AdSdk : public Singleton<AdSdk> {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using RewardCallback = std::function<void()>;

    static inline const std::string MESSAGE_ADSDK_EVENT = "MESSAGE_ADSDK_EVENT";
    static inline const std::string MESSAGE_ADSDK_CANCEL_EVENT = "MESSAGE_ADSDK_CANCEL_EVENT";
    static inline const std::string MESSAGE_ADSDK_INIT = "MESSAGE_ADSDK_INIT";
    static inline const std::string MESSAGE_ADSDK_OPEN_ADS_LOADED = "MESSAGE_ADSDK_OPEN_ADS_LOADED";
    static inline const std::string MESSAGE_REWARDED_VIDEO_COMPLETE = "MESSAGE_REWARDED_VIDEO_COMPLETE";
    static inline const std::string LAST_DT_KEY = "lastDT";

    std::vector<std::shared_ptr<AdBase>> adList;
    AdBase* currentBanner = nullptr;
    int32_t PopVideoTimes = 0;
    engine::Ref<engine::GameObject> canvasGo;
    std::unique_ptr<AdConfig> adConfig;
    bool showSelfAd = false;
    bool isAdInited = false;
    bool showBanner = true;
    int32_t switchMenu = 1;
    int32_t adAfterRate = 0;
    std::string email;
    int32_t redirectType = 0;
    TimePoint pauseDT{};
    TimePoint lastDT{};
    engine::Ref<SelfAdQuitDialog> uiQuitDialog;  // the promotion quit dialog, once made
    bool uiMoreDialogShow = false;
    bool mute = false;
    RewardCallback rewardedVideoFinishCallback;

    void InitWidgets(engine::GameObject* canvas);
    void InitAds(engine::GameObject* canvas);
    // Ad networks start only on a phone platform (Android or iOS); elsewhere no video ever loads.
    static bool CanRunAdNetworks();
    void SetAdList(std::shared_ptr<AdBase> adapter);
    void OnAdEvent(AdBase* adapter, AdBase::AdEvent event);

    void ShowBanner();
    void HideBanner();
    void ShowSmartInterstitial(int counter);
    bool CanShowInterstitial(int counter);
    void ShowInterstitial();
    void ShowRewardedVideo(RewardCallback callback = nullptr);
    bool IsVideoReady();
    bool canWatchVideo();
    void ShowSwitchMenuVideo();
    void OnPause();
    void OnResume();
    // A promotion interstitial for the icon's app through the "own" adapter; silent while the
    // kill switch is on.
    void ShowSelfAd(const SelfAdIconData* icon, bool needApp);
    void ShowQuit();
    void SentToBack();
    void ShowRate();
    void SetMute() { mute = true; }
    bool IsShowingQuitDialog();
    bool IsShowingMoreDialog() const { return uiMoreDialogShow; }
    void SetUIMoreState(bool state) { uiMoreDialogShow = state; }
    bool IsAdConfInited() const { return adConfig && adConfig->isInit(); }
    bool IsShowProvider(const std::string& name) const;
    std::string GetOnlineParam(const std::string& key) const;
    OptionList GetRemoteConfig(const std::string& key) const;
    bool IsShowSelfAd();
    bool IsShowRewardBoard();
    void DebugFunction();

    bool GetVideoSwitch() const { return switchMenu == 1; }
    bool GetAdAfterRated() const { return adAfterRate == 1; }
    const std::string& GetContactEmail() const { return email; }
    int GetRatePopTimes() const;
    bool IsForceRedirect();
    int GetRedirectType();
    std::string GetRedirectUrl() const;
    bool IsSkipAd() const;
    float GetAdLoadingDuration() const;
    bool IsFilterIp() const;
    std::string GetCheckUrl() const;
    std::string GetFbShareUrl() const;
    // Hours ahead of the reminders; throws std::invalid_argument for a bad remote "timespan".
    std::vector<int> GetNotificationContent() const;

    // "lastDT" is kept as local date-time text, "MM/dd/yyyy HH:mm:ss".
    static std::string FormatLocalDateTime(TimePoint at);
    static bool ParseLocalDateTime(const std::string& text, TimePoint& out);

private:
    bool IsDogBad(const char* prefix = nullptr);
    bool RateGatePasses() const;
    void Cancel();
    // The adapter a show request goes to: a draw weighted by the adapters' priorities among those
    // with an ad of the kind loaded. None, after one cancel event, when the list is empty or
    // nothing is loaded.
    enum class AdKind { Interstitial, Video };
    AdBase* ChooseAdapter(AdKind kind);
    void DoShowBanner();
    void HideCurrentBanner();
    void StoreLastDT();

    engine::Routine ConfigRoutine();
    engine::Routine NetworkRoutine();
    engine::Routine DelayedEvent(AdBase* adapter, AdBase::AdEvent event);
    engine::Routine DelayedInterstitial(AdBase* adapter);
};

}  // namespace OndrelSDK
