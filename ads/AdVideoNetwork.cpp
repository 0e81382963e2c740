/*
 * Runs interstitials and rewarded videos for one network, with no banner. OnInit starts the client
 * and the first loads; each show records its kind until OnResult ends it, restores the sound,
 * sends the events and loads the next ad. The fields showing_, showingKind_ and rewarded_ link the
 * client's separate reports to the show in progress.
 */
#include "ads/AdVideoNetwork.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

using engine::Log;
using Kind = engine::AdNetworkClient::Kind;

void AdVideoNetwork::BindClient(engine::AdNetworkClient& c) {
    engine::AdNetworkClient::Listener l;
    l.loaded = [this](Kind k) {
        CancelRetry(k);
        if (k == Kind::Rewarded) rewardVideoFailedTimes = 0;
        else interstitialFailedTimes = 0;
        Log::Info("AdVideoNetwork " + std::string(engine::AdNetworkClient::KindName(k)) + " ready");
    };
    l.failed = [this](Kind k, const std::string& m) {
        // A failure of the kind on screen belongs to the show, so it ends the show and is not
        // counted as a failed load.
        if (showing_ && k == showingKind_) {
            OnResult(k, Result::Failed);
            return;
        }
        // The client keeps trying by itself, at the pace of failed loads.
        int& failures = k == Kind::Rewarded ? rewardVideoFailedTimes : interstitialFailedTimes;
        ++failures;
        Log::Info("AdVideoNetwork load failed: " + m);
        ScheduleRetry(k, failures);
    };
    l.rewarded = [this](Kind) { rewarded_ = true; };
    // The close report does not say whether the ad was watched through; an earlier rewarded report
    // decides that.
    l.closed = [this](Kind k) { OnResult(k, rewarded_ ? Result::Finished : Result::Skipped); };
    c.SetListener(std::move(l));
}

// Loads start only when this call initializes the client. The base OnInit runs in each case, even
// on an unsupported platform.
void AdVideoNetwork::OnInit() {
    auto* c = client();
    if (!c || !c->supported()) {
        Log::Info("AdVideoNetwork cannot initialise: the platform is not supported");
    } else if (c->initialized()) {
        Log::Info("AdVideoNetwork already initialised");
    } else {
        c->Initialize(nullptr);
        Load(Kind::Interstitial);
        Load(Kind::Rewarded);
    }
    AdClientAdapter::OnInit();
}

void AdVideoNetwork::Load(Kind kind) {
    const std::string& unit = kind == Kind::Rewarded ? idVideo : idInterstitail;
    auto* c = client();
    // Kinds without a unit id are skipped, so a network may be set up for only one of the two.
    if (!c || unit.empty() || !c->supported()) return;
    c->Load(kind, MakeRequest(unit));
}

void AdVideoNetwork::Retry(Kind kind) { Load(kind); }

bool AdVideoNetwork::IsInterstitalLoaded() { return client() && client()->IsLoaded(Kind::Interstitial); }
bool AdVideoNetwork::IsVideoLoaded() { return client() && client()->IsLoaded(Kind::Rewarded); }

void AdVideoNetwork::ShowInterstitial() {
    if (!IsInterstitalLoaded()) return;
    showing_ = true;
    showingKind_ = Kind::Interstitial;
    // Reset before showing, so that a reward from an earlier ad cannot mark this one as finished.
    rewarded_ = false;
    SafeCallback(AdEvent::ad_will_open);
    client()->Show(Kind::Interstitial);
}

void AdVideoNetwork::ShowRewardedVideo() {
    if (!IsVideoLoaded()) return;
    // Saved even without mute, because OnResult sets the volume back after every video.
    volumeBefore_ = engine::AudioListener::volume();
    if (mute) engine::AudioListener::SetVolume(0);
    showing_ = true;
    showingKind_ = Kind::Rewarded;
    rewarded_ = false;
    SafeCallback(AdEvent::ad_will_open);
    client()->Show(Kind::Rewarded);
}

void AdVideoNetwork::OnResult(Kind kind, Result result) {
    // Ends each show once: a close that follows a failure finds showing_ false and sends nothing
    // more. The flag drops before the events, so code they call already sees the show as over.
    if (!showing_) return;
    showing_ = false;
    if (kind == Kind::Rewarded) engine::AudioListener::SetVolume(volumeBefore_);
    switch (result) {
        case Result::Failed:
            Log::Info("AdVideoNetwork show failed");
            SafeCallback(AdEvent::ad_closed);
            SafeCallback(AdEvent::rewardvideo_failed);
            break;
        case Result::Skipped:
            SafeCallback(AdEvent::ad_closed);
            Log::Info("AdVideoNetwork show skipped");
            break;
        case Result::Finished:
            Log::Info("AdVideoNetwork show finished");
            // Only a video earns a reward; an interstitial watched to its end just closes.
            if (kind == Kind::Rewarded) SafeCallback(AdEvent::rewardvideo_finished);
            SafeCallback(AdEvent::ad_closed);
            break;
    }
    rewarded_ = false;
    Load(kind);  // the client's next ad of this kind
}
