#include "adsdk/PlatformRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/services/RemoteSettings.h"

namespace OndrelSDK {

PlatformRemoteConfig::~PlatformRemoteConfig() {
    if (updateListener_) engine::RemoteSettings::RemoveUpdateListener(updateListener_);
}

void PlatformRemoteConfig::Init() {
    // The notification only tells us fresh values exist; reads always ask the service anew.
    if (!updateListener_)
        updateListener_ = engine::RemoteSettings::AddUpdateListener(
            [] { engine::Log::Info("PlatformRemoteConfig remote settings updated"); });
    ready = true;
}

std::string PlatformRemoteConfig::GetValue(const std::string& key) {
    std::string value;
    if (ready) {
        value = engine::RemoteSettings::Current().GetString(key);
        if (isFromCDN) {
            value = GetValueFromCache(key);  // the downloaded table wins for every key
        } else if (!isAvailable && key == "ad_provider") {
            Check(value);
        }
    }
    // The configuration is polled ten times a second: each key's answer is said when it changes.
    engine::Log::InfoOnChange("PlatformRemoteConfig GetValue " + key, "PlatformRemoteConfig GetValue key = " + key +
                                                                          ", value = " + value +
                                                                          ", ready = " + engine::BoolText(ready));
    return value;
}

// With the defaults, an empty read opens a window, and a read at least 3 seconds later closes it;
// the next one opens another. Once retryTimes is 5, empty reads call FetchFromCDN. One non-empty
// value ends the counting for this object.
void PlatformRemoteConfig::Check(const std::string& value) {
    if (isAvailable) return;
    if (!value.empty()) {
        isAvailable = true;
        return;
    }
    if (retryTimes >= maxRetryTimes) {
        FetchFromCDN();
        return;
    }
    float now = static_cast<float>(engine::Time::time());
    if (retryStartTime != 0) {
        if (now - retryStartTime >= retryDelay) retryStartTime = 0;
        return;
    }
    retryTimes += 1;
    retryStartTime = now;
}

void PlatformRemoteConfig::ResetForTests() {
    retryTimes = 0;
    retryStartTime = 0;
    RemoteConfigProvider::ResetForTests();
}

}  // namespace OndrelSDK
