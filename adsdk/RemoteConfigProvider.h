#pragma once
// A source of remote string values by key. Once the fallback table has been downloaded from the
// content server, it answers for every key for the rest of the run.
#include <string>
#include <vector>

#include "adsdk/RemoteConfigObject.h"
#include "adsdk/RetryBackoff.h"

namespace OndrelSDK {

class RemoteConfigProvider {
public:
    // The fallback table holds a few dozen keys; a longer one is refused like a broken one.
    static constexpr size_t kMaxTableRows = 5000;

    bool ready = false;
    static inline bool isFromCDN = false;
    static inline std::vector<RemoteConfigObject> configs;
    // When the fallback table may be asked for again: a server that does not answer is asked
    // after 5 s, then 10 s, ... up to every 5 minutes, not on every read of the provider list.
    static inline RetryBackoff fetchBackoff;

    virtual ~RemoteConfigProvider() = default;
    virtual void Init() {}
    virtual std::string GetValue(const std::string& key) { (void)key; return std::string(); }

    // The fallback table's address: the CSV base URL, the bundle id and ".csv".
    static std::string RemoteConfigUrl();
    // Back from the background: the table is asked for at the next read, the waits start again.
    static void ResetFetchBackoff() { fetchBackoff.Reset(); }
    // Back to a run that has not downloaded the table (tests).
    static void ResetForTests();

protected:
    // The value of the first row with exactly this key, or "".
    std::string GetValueFromCache(const std::string& key) const;
    // Asks the downloader for the table, unless a request for it is pending or the backoff
    // after the last one has not run out.
    void FetchFromCDN();
};

}  // namespace OndrelSDK
