#pragma once
// Opening a link outside the app: a web page, a store page ("market://") or a mail draft
// ("mailto:"). Only those schemes are handed on; anything else is refused and logged.
#include <memory>
#include <string>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the link was handed on.
    virtual bool Open(const std::string& url) = 0;

    // http, https, market or mailto, and no control characters anywhere in the link.
    static bool IsAllowed(const std::string& url);

    // Opens through the service in use (the desktop opener until something else is installed).
    static bool OpenURL(const std::string& url);
    static UrlOpener& Current();
    static void SetCurrent(std::unique_ptr<UrlOpener> opener);
};

}  // namespace engine
