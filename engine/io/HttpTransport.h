#pragma once
// The HTTP GET under WebRequest: libcurl on the desktop (CurlTransport.cpp), the browser's fetch in
// the page (platform/web/FetchTransport.cpp). Only WebRequest calls it, from the main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine::http {

struct Request {
    std::string url;
    double timeoutSeconds = 30;  // 0 = no limit
    bool followRedirects = true;
    size_t maxBody = 0;          // a longer reply ends as a network error "Response too large"
};

struct Reply {
    bool networkError = false;  // no reply: `error` says why
    long status = 0;            // HTTP status of the last reply; 0 without one
    std::string statusLine;     // "HTTP/1.1 404 Not Found" when the transport knows it
    std::string error;
    std::string body;
    std::string redirectUrl;    // where a redirect not followed points, when the transport knows it
};

// Starts a transfer; 0 when it cannot start.
uint64_t Start(const Request& request);
// Stops a transfer that has not been reported yet; nothing else hears of it.
void Cancel(uint64_t id);
// Hands every transfer finished since the last poll to `done`, once each.
void Poll(const std::function<void(uint64_t id, Reply& reply)>& done);

}  // namespace engine::http
