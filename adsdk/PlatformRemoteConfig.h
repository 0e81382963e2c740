#pragma once
// Remote values from the platform's remote settings service. While the service has delivered no
// provider list, each empty read of "ad_provider" counts down waiting windows; after the last one
// the fallback table is fetched from the content server.
#include "adsdk/RemoteConfigProvider.h"

namespace OndrelSDK {

class PlatformRemoteConfig : public RemoteConfigProvider {
public:
    static inline int32_t retryTimes = 0;
    static inline float retryStartTime = 0;
    float retryDelay = 3;
    int32_t maxRetryTimes = 5;
    bool isAvailable = false;

    ~PlatformRemoteConfig() override;
    void Init() override;
    std::string GetValue(const std::string& key) override;

    static void ResetForTests();

private:
    void Check(const std::string& value);
    int updateListener_ = 0;
};

}  // namespace OndrelSDK
