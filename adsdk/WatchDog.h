#pragma once
// The server's kill switch. Once per run the SDK asks the maker's endpoint whether this app may
// show ads; until a good answer arrives every ad operation refuses. The same answer says whether
// the consent dialog is wanted.
#include <functional>
#include <string>
#include <vector>

#include "adsdk/RetryBackoff.h"
#include "adsdk/Singleton.h"

namespace OndrelSDK {

class WatchDog : public Singleton<WatchDog> {
public:
    // `url` empty = the default endpoint from the settings. The callback runs once the check has
    // completed (at once when it already has). An endpoint that cannot be read, or answers
    // something else than a reply, is asked again after the SDK's backoff (5 s, doubling up to
    // 5 minutes) for as long as the run lasts; ads stay off meanwhile and the game plays on.
    void CheckDog(const std::string& url, std::function<void()> callback);
    // The app is back from the background: a check still open is tried again at once.
    void RetryNow();
    void Update() override;
    void ForceSetNoDog() { isDog_ = false; }

    bool isInit() const { return isInit_; }
    bool isDog() const { return isDog_; }
    bool isTeu() const { return isTeu_; }

    // The request address: the endpoint, "?req=" + bundle id, "&t=" + UTC seconds.
    static std::string RequestUrl(const std::string& endpoint);
    // Reads {"is_hit": int, "is_teu": int}; false for anything else.
    static bool ParseReply(const std::string& text, bool& isHit, bool& isTeu);

private:
    void Ask();

    std::vector<std::function<void()>> waiting_;  // callbacks of the check still open
    std::string url_;
    std::string taskKey_;  // the download of the attempt under way
    bool asking_ = false;
    RetryBackoff backoff_;
    bool isInit_ = false;
    bool isDog_ = true;
    bool isTeu_ = false;
};

}  // namespace OndrelSDK
