/*
 * Checks a link's characters and scheme, then passes it to the opener in use. OpenURL checks
 * before it asks for Current, so a refused link reaches no opener, whichever is installed.
 */
#include "engine/platform/services/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/services/DesktopUrlOpener.h"

namespace engine {
namespace {
std::unique_ptr<UrlOpener>& Slot() {
    static std::unique_ptr<UrlOpener> current;
    return current;
}
}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))));
    // A mail link has no slashes, but something must follow the colon.
    if (scheme == "mailto") return colon + 1 < url.size();
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    return url.compare(colon, 3, "://") == 0 && colon + 3 < url.size();
}

bool UrlOpener::OpenURL(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused to open '" + url + "'");
        return false;
    }
    return Current().Open(url);
}

UrlOpener& UrlOpener::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DesktopUrlOpener>();
    return *slot;
}

void UrlOpener::SetCurrent(std::unique_ptr<UrlOpener> opener) { Slot() = std::move(opener); }

}  // namespace engine
