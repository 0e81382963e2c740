#include "ads/AdClientAdapter.h"

#include "adsdk/Config.h"
#include "engine/core/Time.h"

engine::AdNetworkClient* AdClientAdapter::client() {
    if (!clientMade_) {
        clientMade_ = true;
        client_ = engine::AdNetworkClient::Create(ToString());
        if (client_) BindClient(*client_);
    }
    return client_.get();
}

void AdClientAdapter::Tick(double now) {
    for (int slot : retry_.TakeDue(now)) Retry(static_cast<Kind>(slot));
}

void AdClientAdapter::OnAppResume(double now) {
    bannerFailedTimes = interstitialFailedTimes = rewardVideoFailedTimes = 0;
    retry_.DueNow(now);
    Tick(now);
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
