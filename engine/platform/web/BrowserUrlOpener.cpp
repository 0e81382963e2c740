// In the page the desktop's opener is the browser itself: links open in a new tab (or hand over
// to the phone's store and mail apps for market:// and mailto:), with the same scheme check.
#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/services/DesktopUrlOpener.h"

namespace engine {

namespace {
EM_JS(int, poly_web_open_url, (const char* url), {
    var w = globalThis.open(UTF8ToString(url), '_blank', 'noopener');
    return w === null ? 0 : 1;
});
}  // namespace

DesktopUrlOpener::~DesktopUrlOpener() = default;

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused to open '" + url + "'");
        return false;
    }
    // With "noopener" the browser gives no window back even when it opened one.
    poly_web_open_url(url.c_str());
    return true;
}

void DesktopUrlOpener::ReapFinished() {}

}  // namespace engine
