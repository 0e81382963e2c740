#pragma once
// The Audience Network: a 50-point banner that is thrown away and asked for again on every hide,
// an interstitial and a rewarded video, each loaded again after it closed.
#include <string>

#include "ads/AdClientAdapter.h"

class AdFacebook : public AdClientAdapter {
public:
    bool videoLoaded = false;

    std::string ToString() const override { return "fb"; }
    void RequestBanner() override;
    void RequestInterstitial() override;
    void RequestVideo() override;
    void AddTestDevice(const std::string& deviceId) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    bool IsBannerLoaded() override { return bannerLoaded; }
    bool IsInterstitalLoaded() override { return interstitialLoaded; }
    bool IsVideoLoaded() override { return videoLoaded; }
    void LoadBannerAgain() override;

protected:
    void Retry(Kind kind) override;
    void BindClient(engine::AdNetworkClient& client) override;

private:
    void OnLoaded(Kind kind);
    void OnFailed(Kind kind, const std::string& message);
    void OnOpened(Kind kind);
    void OnClosed(Kind kind);
    void LoadVideo();

    bool bannerViewMade_ = false;
};
