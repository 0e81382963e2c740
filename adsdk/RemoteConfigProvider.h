#pragma once
// A source of remote string values by key. Once the fallback table has been downloaded from the
// content server, it answers for every key for the rest of the run.
#include <string>
#include <vector>

#include "adsdk/RemoteConfigObject.h"

namespace OndrelSDK {

class RemoteConfigProvider {
public:
    // The fallback table holds a few dozen keys; a longer one is refused like a broken one.
    static constexpr size_t kMaxTableRows = 5000;

    bool ready = false;
    static inline bool isFromCDN = false;
    static inline std::vector<RemoteConfigObject> configs;

    virtual ~RemoteConfigProvider() = default;
    virtual void Init() {}
    virtual std::string GetValue(const std::string& key) { (void)key; return std::string(); }

    // The fallback table's address: the CSV base URL, the bundle id and ".csv".
    static std::string RemoteConfigUrl();
    // Back to a run that has not downloaded the table (tests).
    static void ResetForTests();

protected:
    // The value of the first row with exactly this key, or "".
    std::string GetValueFromCache(const std::string& key) const;
    // Asks the downloader for the table (requests for it merge while one is pending).
    void FetchFromCDN();
};

}  // namespace OndrelSDK
