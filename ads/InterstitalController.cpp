/*
 * Holds the game's flow while an interstitial is asked for and shown. Each request has a shared
 * token, and ShowInterstitial loops until that token's waiting flag is cleared by an ad_closed
 * event, a cancel message or the app's return to the foreground. A request's own time-out goes
 * through the same cancel message, with timingOut_ telling OnCancel whose it is.
 * WaitForInterstitial runs the request as a separate routine and polls the token's finished flag
 * before it calls back. Init has to come first, since its listeners are what carry the messages to
 * the tokens.
 */
#include "ads/InterstitalController.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "adsdk/AdSdk.h"
#include "adsdk/PubSub.h"
#include "engine/anim/TagScheduler.h"
#include "engine/core/Log.h"

using engine::Log;
using OndrelSDK::AdBase;
using OndrelSDK::AdSdk;
using OndrelSDK::PubSub;

void InterstitalController::Init(engine::Transform* parent) {
    // A second call changes nothing, so each message keeps a single listener from here.
    if (isInited) return;
    isWaitingForAd = true;
    isInited = true;
    if (!uiLoadingAds) uiLoadingAds = OndrelSDK::UIDialog::Create<OndrelSDK::UIDialog>(parent, TEMPLATE_NAME);
    PubSub::AddListener(AdSdk::MESSAGE_ADSDK_EVENT,
                        OndrelSDK::Action<AdBase*, AdBase::AdEvent>(this, &InterstitalController::OnAdEvent));
    PubSub::AddListener(AdSdk::MESSAGE_ADSDK_CANCEL_EVENT,
                        OndrelSDK::Action<>(this, &InterstitalController::OnCancel));
}

void InterstitalController::OnDestroy() {
    if (!isInited) return;
    PubSub::RemoveListener(AdSdk::MESSAGE_ADSDK_EVENT,
                           OndrelSDK::Action<AdBase*, AdBase::AdEvent>(this, &InterstitalController::OnAdEvent));
    PubSub::RemoveListener(AdSdk::MESSAGE_ADSDK_CANCEL_EVENT, OndrelSDK::Action<>(this, &InterstitalController::OnCancel));
}

float InterstitalController::TimeOutFor(float loadingSeconds, float sdkDelaySeconds) {
    // A loading wait of 3 and an SDK delay of 2 give 3 + 2 + 5 = 10 seconds. A negative input
    // counts as 0, so the result is at least TIME_OUT.
    return std::max(0.0f, loadingSeconds) + std::max(0.0f, sdkDelaySeconds) + TIME_OUT;
}

size_t InterstitalController::runningSequences() const {
    // The list holds weak pointers, so a token nobody keeps any more drops out of the count by
    // itself.
    size_t n = 0;
    for (auto& w : sequences_)
        if (auto s = w.lock(); s && !s->finished) ++n;
    return n;
}

void InterstitalController::CloseOverlay() {
    if (OndrelSDK::UIDialog* d = uiLoadingAds.Get()) d->Close();
}

void InterstitalController::End(const std::shared_ptr<Sequence>& s) {
    s->waiting = false;
    s->finished = true;
}

void InterstitalController::EndAll() {
    for (auto& w : sequences_)
        if (auto s = w.lock()) End(s);
    isWaitingForAd = false;
}

void InterstitalController::OnAdEvent(AdBase*, AdBase::AdEvent event) {
    if (event == AdBase::AdEvent::ad_closed) {
        Log::Info("AdSdk AdEvent ad_closed");
        CloseOverlay();
        // The event names no sequence, so it ends every live one.
        EndAll();
    } else if (event == AdBase::AdEvent::ad_will_open) {
        Log::Info("AdSdk AdEvent ad_will_open");
    }
}

void InterstitalController::OnCancel() {
    // Set only while a time-out broadcasts. A cancel that finds it empty has no single owner and
    // ends every sequence below.
    if (timingOut_) {
        // A sequence's own time-out ends that sequence only; the overlay goes once none waits.
        End(timingOut_);
        if (runningSequences() == 0) {
            CloseOverlay();
            isWaitingForAd = false;
        }
        return;
    }
    CloseOverlay();
    EndAll();
}

void InterstitalController::OnApplicationPause(bool paused) {
    if (paused) return;
    // A full-screen ad sends the app to the background; coming back ends the waits.
    for (auto& w : sequences_)
        if (auto s = w.lock()) s->waiting = false;
    // Only the waiting flags are cleared on return; ShowInterstitial then leaves its loop and sets
    // finished itself.
    isWaitingForAd = false;
}

engine::Routine InterstitalController::DoWaitFor(float seconds, std::function<void()> callback) {
    co_await engine::WaitSeconds{seconds};
    if (callback) callback();
}

engine::Routine InterstitalController::ShowInterstitial(std::shared_ptr<Sequence> token) {
    auto seq = token ? token : std::make_shared<Sequence>();
    std::erase_if(sequences_, [](auto& w) { return w.expired(); });
    sequences_.push_back(seq);
    Log::Info("request interstitial");
    // Both flags are set again because the caller may hand in a token that was used before.
    seq->finished = false;
    seq->waiting = true;
    isWaitingForAd = true;
    AdSdk* sdk = AdSdk::Instance();
    const float duration = sdk->GetAdLoadingDuration();
    // Raised before the check, so a refused request moves the counter too.
    times += 1;
    Log::Info("request interstitial times " + std::to_string(times));
    engine::RoutineHandle timeOut;
    if (!sdk->CanShowInterstitial(times)) {
        // OnCancel answers this by clearing waiting, so the loop below ends although no time-out
        // was started.
        PubSub::Broadcast(AdSdk::MESSAGE_ADSDK_CANCEL_EVENT);
    } else {
        std::ostringstream text;
        text << duration;
        Log::Info("show interstitial duration " + text.str());
        if (OndrelSDK::UIDialog* d = uiLoadingAds.Get()) d->Show();
        // A copy, since another request may raise times before the delayed show runs.
        const int count = times;
        if (duration > 0) {
            StartRoutine(DoWaitFor(duration, [count] {
                Log::Info("show smart interstitial");
                AdSdk::Instance()->ShowSmartInterstitial(count);
            }));
        } else {
            sdk->ShowSmartInterstitial(count);
        }
        const float sdkDelay = sdk->adConfig ? static_cast<float>(sdk->adConfig->delay()) : 0.0f;
        // The timer may fire after the controller is gone, hence the Ref; the token itself is kept
        // alive by the callback.
        engine::Ref<InterstitalController> self(this);
        timeOut = engine::TagScheduler::Run(DoWaitFor(TimeOutFor(duration, sdkDelay),
                                                      [self, seq] {
                                                          InterstitalController* c = self.Get();
                                                          if (!c || seq->finished) return;
                                                          // Must be set before the broadcast and cleared after
                                                          // it: left set, a later cancel from elsewhere would
                                                          // end this sequence alone.
                                                          c->timingOut_ = seq;
                                                          PubSub::Broadcast(AdSdk::MESSAGE_ADSDK_CANCEL_EVENT);
                                                          c->timingOut_ = nullptr;
                                                      }),
                                            CANCEL_TAG, this);
    }
    while (seq->waiting) co_await engine::NextFrame{};
    // After a return from the background the sequence still counts as running for this frame.
    co_await engine::NextFrame{};
    seq->finished = true;
    // Only this sequence's time-out: another sequence keeps its own.
    timeOut.Stop();
}

engine::Routine InterstitalController::WaitForInterstitial(std::function<void()> callback) {
    Log::Info("start interstitial");
    auto seq = std::make_shared<Sequence>();
    // The token is shared with that routine, so its end is noticed at the next poll, about 0.1
    // seconds later at most.
    StartRoutine(ShowInterstitial(seq));
    while (!seq->finished) co_await engine::WaitSeconds{POLL_STEP};
    if (runningSequences() == 0) CloseOverlay();  // another sequence may still wait under it
    if (callback) callback();
}
