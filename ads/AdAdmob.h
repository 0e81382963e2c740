#pragma once
// The AdMob network: a banner view kept and shown or hidden in place, one interstitial and one
// rewarded video at a time, each loaded again after it closed. In test mode (AdInit::forTest)
// every unit is replaced by the sample test unit of its kind (settings "admobTestUnits").
#include <string>

#include "ads/AdClientAdapter.h"

class AdAdmob : public AdClientAdapter {
public:
    bool getReward = false;  // the player earned the reward of the video being shown
    std::string testDeviceId;

    std::string ToString() const override { return "admob"; }
    void RequestBanner() override;
    void RequestInterstitial() override;
    void RequestVideo() override;
    void AddTestDevice(const std::string& deviceId) override { testDeviceId = deviceId; }
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    bool IsBannerLoaded() override { return bannerLoaded; }
    bool IsInterstitalLoaded() override;
    bool IsVideoLoaded() override;
    void LoadBannerAgain() override;

    // The sample test unit of a kind: "banner", "interstitial" or "rewarded".
    static std::string TestUnit(const std::string& kind);

protected:
    void Retry(Kind kind) override;
    void BindClient(engine::AdNetworkClient& client) override;

private:
    engine::AdNetworkClient::Request Request(const std::string& unit) const;
    void LoadBanner();
    void LoadInterstitial();
    void LoadVideo();
    void OnLoaded(Kind kind);
    void OnFailed(Kind kind, const std::string& message);
    void OnOpened(Kind kind);
    void OnClosed(Kind kind);

    bool bannerViewMade_ = false;
};
