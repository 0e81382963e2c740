/*
 * Turns the SDK's requests into calls on the AdMob client, and the client's reports into flags and
 * ad events. A Request method settles the unit id, then the matching Load method sends it; retries
 * and reloads after closing enter at the Load step and reuse that id. Reports come back through
 * the listener set in BindClient, update the flags here, and for loads end in LoadSucceeded or
 * LoadFailed, which run the shared retry schedule and send the event.
 */
#include "ads/AdAdmob.h"

#include "ads/AdInit.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

using engine::Log;
using Kind = engine::AdNetworkClient::Kind;

// With no setting for the kind, the id is built from its name: "banner" gives "test-admob-banner".
std::string AdAdmob::TestUnit(const std::string& kind) {
    return engine::Settings::GetString("admobTestUnits." + kind, "test-admob-" + kind);
}

// The device id is read at each load, so AddTestDevice affects only the loads that follow it.
engine::AdNetworkClient::Request AdAdmob::Request(const std::string& unit) const {
    auto r = MakeRequest(unit);
    r.testDevice = testDeviceId;
    return r;
}

// The callbacks hold a plain pointer to this adapter, which owns the client, so the client must
// not outlive it.
void AdAdmob::BindClient(engine::AdNetworkClient& c) {
    engine::AdNetworkClient::Listener l;
    l.loaded = [this](Kind k) { OnLoaded(k); };
    l.failed = [this](Kind k, const std::string& m) { OnFailed(k, m); };
    l.opened = [this](Kind k) { OnOpened(k); };
    l.rewarded = [this](Kind) {
        Log::Info("AdSdk Admob rewardvideo OnAdRewarded");
        // The reward is only noted here; OnClosed reports it once the video is gone.
        getReward = true;
    };
    l.closed = [this](Kind k) { OnClosed(k); };
    c.SetListener(std::move(l));
}

void AdAdmob::RequestBanner() {
    bannerRequesting = true;
    auto* c = client();
    if (!c) return;
    // A view from an earlier request is dropped first, so that two never exist side by side.
    if (bannerViewMade_) c->DestroyBanner();
    // The test id overwrites the member, so later retries, which skip this method, use it too.
    if (AdInit::forTest) idBanner = TestUnit("banner");
    Log::Info("Admob banner id" + idBanner);
    bannerViewMade_ = true;
    LoadBanner();
}

void AdAdmob::LoadBanner() {
    if (auto* c = client()) c->Load(Kind::Banner, Request(idBanner));
}

void AdAdmob::RequestInterstitial() {
    if (AdInit::forTest) idInterstitail = TestUnit("interstitial");
    LoadInterstitial();
}

void AdAdmob::LoadInterstitial() {
    if (auto* c = client()) c->Load(Kind::Interstitial, Request(idInterstitail));
}

void AdAdmob::RequestVideo() {
    if (AdInit::forTest) idVideo = TestUnit("rewarded");
    // Checked after the test id is filled in, so test mode can load a video even when no unit was
    // configured.
    if (idVideo.empty()) return;
    LoadVideo();
}

void AdAdmob::LoadVideo() {
    if (auto* c = client()) c->Load(Kind::Rewarded, Request(idVideo));
}

// Goes straight to the Load methods, so a banner retry keeps the view instead of destroying it.
void AdAdmob::Retry(Kind kind) {
    switch (kind) {
        case Kind::Banner: LoadBanner(); break;
        case Kind::Interstitial: LoadInterstitial(); break;
        case Kind::Rewarded: LoadVideo(); break;
    }
}

void AdAdmob::OnLoaded(Kind kind) {
    switch (kind) {
        case Kind::Banner:
            bannerRequesting = false;
            bannerLoaded = true;
            // Must come before LoadSucceeded: its banner_loaded event can make AdInit show the
            // banner, and hiding afterwards would undo that.
            client()->HideBanner();  // hidden until the SDK shows it
            break;
        case Kind::Interstitial:
            Log::Info("AdSdk Admob interstitial OnAdLoaded");
            interstitialLoaded = true;
            break;
        case Kind::Rewarded: Log::Info("AdSdk Admob rewardvideo OnAdLoaded"); break;
    }
    LoadSucceeded(kind);
}

void AdAdmob::OnFailed(Kind kind, const std::string& m) {
    // The banner request stays in flight until a retry loads it.
    const std::string tail = ", maxRetryTimes: " + std::to_string(maxRetryTimes);
    // Read before LoadFailed adds this failure, so the first failure in a row is logged as 0.
    const std::string failed = std::to_string(FailedTimes(kind));
    switch (kind) {
        case Kind::Banner:
            Log::Info("AdSdk RequestBanner OnAdFailedToLoad error: " + m + ", bannerFailedTimes: " + failed + tail);
            break;
        case Kind::Interstitial:
            Log::Info("AdSdk Admob interstitial OnAdFailedToLoad error: " + m + ", interstitialFailedTimes: " + failed +
                      tail);
            interstitialLoaded = false;
            break;
        case Kind::Rewarded:
            Log::Info("AdSdk Admob rewardvideo OnAdFailedToLoad error: " + m + ", rewardVideoFailedTimes: " + failed +
                      tail);
            break;
    }
    LoadFailed(kind);
}

void AdAdmob::OnOpened(Kind kind) {
    if (kind == Kind::Interstitial) {
        Log::Info("AdSdk Admob interstitial OnAdOpening");
        SafeCallback(AdEvent::interstitial_opened);
    } else if (kind == Kind::Rewarded) {
        // Cleared at the start of each video so that a reward left from an earlier one cannot
        // count for this one.
        getReward = false;
        SafeCallback(AdEvent::rewardvideo_opened);
        Log::Info("AdSdk Admob rewardvideo OnAdOpening");
    }
}

// The next ad is requested before the closing events go out. For a video, rewardvideo_finished
// precedes both closing events, so listeners know of the reward by the time they hear of the
// close. The general ad_closed comes last.
void AdAdmob::OnClosed(Kind kind) {
    if (kind == Kind::Interstitial) {
        Log::Info("AdSdk Admob interstitial OnAdClosed");
        interstitialLoaded = false;
        LoadInterstitial();
        SafeCallback(AdEvent::interstitial_closed);
        SafeCallback(AdEvent::ad_closed);
    } else if (kind == Kind::Rewarded) {
        Log::Info("AdSdk Admob rewardvideo OnAdClosed");
        if (getReward) {
            SafeCallback(AdEvent::rewardvideo_finished);
            getReward = false;
        }
        LoadVideo();
        SafeCallback(AdEvent::rewardvideo_closed);
        SafeCallback(AdEvent::ad_closed);
    }
}

void AdAdmob::ShowBanner() {
    if (bannerLoaded && client()) client()->Show(Kind::Banner);
}

void AdAdmob::HideBanner() {
    if (bannerViewMade_ && client()) client()->HideBanner();
}

// Readiness is asked of the client, not read from interstitialLoaded.
bool AdAdmob::IsInterstitalLoaded() { return client() && client()->IsLoaded(Kind::Interstitial); }
bool AdAdmob::IsVideoLoaded() { return client() && client()->IsLoaded(Kind::Rewarded); }

void AdAdmob::ShowInterstitial() {
    if (!IsInterstitalLoaded()) return;
    // Sent only when an ad is ready, and before it covers the game. The loaded check has also
    // proved that the client exists.
    SafeCallback(AdEvent::ad_will_open);
    client()->Show(Kind::Interstitial);
}

void AdAdmob::ShowRewardedVideo() {
    if (!IsVideoLoaded()) return;
    SafeCallback(AdEvent::ad_will_open);
    client()->Show(Kind::Rewarded);
}

// Reloads into the existing view. After a failure bannerRequesting stays true, so this does
// nothing while the retry schedule is still working on the banner.
void AdAdmob::LoadBannerAgain() {
    if (bannerRequesting || !bannerViewMade_) return;
    bannerRequesting = true;
    LoadBanner();
}
