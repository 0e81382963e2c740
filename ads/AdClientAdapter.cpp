/*
 * Gives the network adapters one client each, a common request and one path for load results. A
 * result goes through LoadSucceeded or LoadFailed, which adjust the failure counter and schedule
 * before sending the event; Tick later hands due slots to the subclass's Retry.
 */
#include "ads/AdClientAdapter.h"

#include "adsdk/Config.h"
#include "engine/core/Time.h"

// The flag is set before creation, so a network without a client is tried once and then keeps
// returning null.
engine::AdNetworkClient* AdClientAdapter::client() {
    if (!clientMade_) {
        clientMade_ = true;
        client_ = engine::AdNetworkClient::Create(ToString());
        if (client_) BindClient(*client_);
    }
    return client_.get();
}

void AdClientAdapter::Tick(double now) {
    // TakeDue has already cleared the slot, so a load that fails inside Retry can schedule itself
    // afresh.
    for (int slot : retry_.TakeDue(now)) Retry(static_cast<Kind>(slot));
}

void AdClientAdapter::OnAppResume(double now) {
    bannerFailedTimes = interstitialFailedTimes = rewardVideoFailedTimes = 0;
    // Waiting retries move to now, so the Tick below takes them in the same call.
    retry_.DueNow(now);
    Tick(now);
}

int& AdClientAdapter::FailedTimes(Kind kind) {
    switch (kind) {
        case Kind::Banner: return bannerFailedTimes;
        case Kind::Interstitial: return interstitialFailedTimes;
        case Kind::Rewarded: break;
    }
    return rewardVideoFailedTimes;
}

void AdClientAdapter::LoadSucceeded(Kind kind) {
    CancelRetry(kind);
    FailedTimes(kind) = 0;
    SafeCallback(kind == Kind::Banner         ? AdEvent::banner_loaded
                 : kind == Kind::Interstitial ? AdEvent::interstitial_loaded
                                              : AdEvent::rewardvideo_loaded);
}

void AdClientAdapter::LoadFailed(Kind kind) {
    // Counted first: the first failure passes 1 and waits 5 s, the second passes 2 and waits 10 s.
    ScheduleRetry(kind, ++FailedTimes(kind));
    SafeCallback(kind == Kind::Banner         ? AdEvent::banner_failed
                 : kind == Kind::Interstitial ? AdEvent::interstitial_failed
                                              : AdEvent::rewardvideo_failed);
}

void AdClientAdapter::ScheduleRetry(Kind kind, int failuresInARow) {
    retry_.Schedule(static_cast<int>(kind), failuresInARow, engine::Time::time());
}

engine::AdNetworkClient::Request AdClientAdapter::MakeRequest(const std::string& unit) const {
    engine::AdNetworkClient::Request r;
    r.unit = unit;
    r.nonPersonalized = !gdprAgreeState;
    r.position = OndrelSDK::Config::BANNER_POSITION == 1 ? engine::AdNetworkClient::Position::Top
                                                          : engine::AdNetworkClient::Position::Bottom;
    return r;
}
