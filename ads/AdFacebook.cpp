/*
 * Drives the Audience Network client and keeps its own loaded flag for each ad kind, which the
 * show methods check. Requests without a unit id stop early; the others go to the client, whose
 * reports return through the listener to the On methods. Those update the flags and pass load
 * results to the base for retries and events. A hidden banner is destroyed and requested anew, so
 * hiding also starts a load.
 */
#include "ads/AdFacebook.h"

#include "ads/AdInit.h"
#include "engine/core/Log.h"

using engine::Log;
using Kind = engine::AdNetworkClient::Kind;

void AdFacebook::BindClient(engine::AdNetworkClient& c) {
    // The Audience Network's test devices are the client's own, set before the first request.
    if (!AdInit::testDeviceHash.empty()) c.AddTestDevice(AdInit::testDeviceHash);
    engine::AdNetworkClient::Listener l;
    l.loaded = [this](Kind k) { OnLoaded(k); };
    l.failed = [this](Kind k, const std::string& m) { OnFailed(k, m); };
    l.opened = [this](Kind k) { OnOpened(k); };
    // The reward is reported at once when the network grants it, without waiting for the video to
    // close.
    l.rewarded = [this](Kind) {
        Log::Info("Facebook RewardedVideo ad completed.");
        SafeCallback(AdEvent::rewardvideo_finished);
    };
    l.closed = [this](Kind k) { OnClosed(k); };
    c.SetListener(std::move(l));
}

// Creates the client if this is its first use, in which case BindClient adds the configured device
// before this one.
void AdFacebook::AddTestDevice(const std::string& deviceId) {
    if (auto* c = client()) c->AddTestDevice(deviceId);
}

void AdFacebook::RequestBanner() {
    if (idBanner.empty()) {
        Log::Info("AdSdk Facebook RequestBanner banner id = null");
        return;
    }
    auto* c = client();
    if (!c) return;
    // Set only once a unit and a client exist; otherwise LoadBannerAgain would take a request that
    // was never sent for one in flight.
    bannerRequesting = true;
    bannerViewMade_ = true;
    c->Load(Kind::Banner, MakeRequest(idBanner));
}

void AdFacebook::RequestInterstitial() {
    if (idInterstitail.empty()) {
        Log::Info("Facebook RequestBanner interstitail id = null");
        return;
    }
    if (auto* c = client()) c->Load(Kind::Interstitial, MakeRequest(idInterstitail));
}

void AdFacebook::RequestVideo() {
    if (idVideo.empty()) return;
    LoadVideo();
}

void AdFacebook::LoadVideo() {
    if (auto* c = client()) c->Load(Kind::Rewarded, MakeRequest(idVideo));
}

void AdFacebook::Retry(Kind kind) {
    switch (kind) {
        case Kind::Banner:
            // Loads directly because bannerRequesting and bannerViewMade_ are still set from the
            // request that failed.
            if (auto* c = client()) c->Load(Kind::Banner, MakeRequest(idBanner));
            break;
        case Kind::Interstitial: RequestInterstitial(); break;
        case Kind::Rewarded: LoadVideo(); break;
    }
}

void AdFacebook::OnLoaded(Kind kind) {
    switch (kind) {
        case Kind::Banner:
            bannerRequesting = false;
            Log::Info("AdSdk Facebook Ad view loaded.");
            bannerLoaded = true;
            break;
        case Kind::Interstitial:
            Log::Info("Facebook Interstitial ad loaded.");
            interstitialLoaded = true;
            break;
        case Kind::Rewarded:
            videoLoaded = true;
            Log::Info("Facebook RewardedVideo loaded. Click show to present!");
            break;
    }
    LoadSucceeded(kind);
}

// A failed banner leaves bannerRequesting true, so LoadBannerAgain does not add a second load
// beside the scheduled retry.
void AdFacebook::OnFailed(Kind kind, const std::string& e) {
    switch (kind) {
        case Kind::Banner: Log::Info("AdSdk Facebook Ad view failed to load with error: " + e); break;
        case Kind::Interstitial:
            Log::Info("Facebook Interstitial ad failed to load with error: " + e);
            interstitialLoaded = false;
            break;
        case Kind::Rewarded: Log::Info("Facebook RewardedVideo failed. error: " + e); break;
    }
    LoadFailed(kind);
}

// The network's impression of a video: the next one starts loading while this one plays.
void AdFacebook::OnOpened(Kind kind) {
    if (kind != Kind::Rewarded) return;
    Log::Info("Facebook RewardedVideo ad logged impression.");
    // The video on screen is used up; the flag returns when the load started below succeeds.
    videoLoaded = false;
    LoadVideo();
}

void AdFacebook::OnClosed(Kind kind) {
    if (kind == Kind::Interstitial) {
        Log::Info("Facebook Interstitial ad close.");
        SafeCallback(AdEvent::interstitial_closed);
        SafeCallback(AdEvent::ad_closed);
        RequestInterstitial();
    } else if (kind == Kind::Rewarded) {
        Log::Info("Facebook RewardedVideo ad closed.");
        SafeCallback(AdEvent::rewardvideo_closed);
        SafeCallback(AdEvent::ad_closed);
        LoadVideo();
    }
}

void AdFacebook::ShowBanner() {
    if (bannerLoaded && client()) client()->Show(Kind::Banner);
}

// Needs a view but not a loaded banner. The flags are cleared before the new request, so
// ShowBanner does nothing until the fresh banner has loaded. If RequestBanner stops early,
// bannerViewMade_ stays false and further hides do nothing.
void AdFacebook::HideBanner() {
    if (!bannerViewMade_ || !client()) return;
    bannerLoaded = false;
    client()->DestroyBanner();
    bannerViewMade_ = false;
    RequestBanner();  // the next show gets a fresh banner
}

void AdFacebook::ShowInterstitial() {
    if (!interstitialLoaded || !client()) return;
    SafeCallback(AdEvent::ad_will_open);
    client()->Show(Kind::Interstitial);
    // Cleared here because OnOpened ignores interstitials; a video's flag is cleared there
    // instead.
    interstitialLoaded = false;
}

void AdFacebook::ShowRewardedVideo() {
    if (!videoLoaded || !client()) return;
    SafeCallback(AdEvent::ad_will_open);
    client()->Show(Kind::Rewarded);
}

// Unlike a hide, this leaves the current view in place and only asks for another load.
void AdFacebook::LoadBannerAgain() {
    if (!bannerRequesting) RequestBanner();
}
