#pragma once
// What the game's network adapters share: the network's client (made on first use under the
// adapter's name, so "admob2" can be set up apart from "admob"), the request every load carries,
// and the retry schedule of failed loads. AdInit ticks every adapter once a frame and tells it
// when the app comes back from the background.
#include <memory>
#include <string>

#include "adsdk/AdBase.h"
#include "ads/AdRetry.h"
#include "engine/platform/services/AdNetworkClient.h"

class AdClientAdapter : public OndrelSDK::AdBase {
public:
    using Kind = engine::AdNetworkClient::Kind;

    // The client; none when the platform has no client for this network.
    engine::AdNetworkClient* client();
    // Runs the retries that have come due.
    void Tick(double now);
    // Back from the background: failed kinds are tried again at once and their schedule restarts.
    void OnAppResume(double now);
    const AdRetry& retry() const { return retry_; }

protected:
    // A load of `kind` that came in: its retry is off, its failures in a row start again from
    // none, and the SDK hears "loaded".
    void LoadSucceeded(Kind kind);
    // A load of `kind` that failed: counted, loaded again on the retry schedule, and the SDK
    // hears "failed".
    void LoadFailed(Kind kind);
    // The inherited failure counter of a kind.
    int& FailedTimes(Kind kind);
    // Loads `kind` again after a failure (the first failure in a row waits 5 s, see AdRetry).
    void ScheduleRetry(Kind kind, int failuresInARow);
    void CancelRetry(Kind kind) { retry_.Cancel(static_cast<int>(kind)); }
    virtual void Retry(Kind kind) = 0;
    virtual void BindClient(engine::AdNetworkClient& client) = 0;
    engine::AdNetworkClient::Request MakeRequest(const std::string& unit) const;

    std::unique_ptr<engine::AdNetworkClient> client_;
    AdRetry retry_;
    bool clientMade_ = false;
};
