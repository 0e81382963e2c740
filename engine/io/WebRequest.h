#pragma once
// Asynchronous GET of an http(s):// or file:/// URL. Nothing blocks: HTTP runs through the
// platform's transport (libcurl's multi interface on the desktop, fetch in the browser) and every
// request is advanced by PollAll, which the frame loop calls once per frame on the main thread
// (registered on the first Get). File URLs are read on the next poll.
//
//   auto req = WebRequest::Get(url);
//   while (!req->isDone()) co_await NextFrame{};
//   if (req->error().empty()) Use(req->text());
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebRequest {
public:
    using Callback = std::function<void(WebRequest&)>;
    // Pictures and other downloads may be this large; settings and tables ask for much less.
    static constexpr size_t kDefaultMaxBytes = 256u * 1024u * 1024u;
    struct Options {
        double timeoutSeconds = 30;  // whole transfer; 0 = no limit
        bool followRedirects = true;
        // A reply whose body (decompressed, for a gzip reply) or file is longer ends as a network
        // error "Response too large".
        size_t maxBytes = kDefaultMaxBytes;
        // Follow redirects only to http or https on the host of the URL asked for; a redirect
        // anywhere else ends the request with a network error "Redirect refused: <url>".
        bool sameHostRedirectsOnly = false;
        // Runs on the main thread from the poll that finishes the request (not after Abort).
        Callback onComplete;
    };

    // The file URL of a local path: a relative path is taken from the working folder, and every
    // byte outside the plain set is written as %XX, so that the request reads back exactly this
    // path ("%2F" or "#" in a file name stays part of the name). A text that already is a file
    // URL is returned as it is.
    static std::string FileUrl(const std::string& path);

    static std::shared_ptr<WebRequest> Get(const std::string& url, Options options);
    static std::shared_ptr<WebRequest> Get(const std::string& url) { return Get(url, Options{}); }

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Empty when the request succeeded.
    const std::string& error() const { return error_; }
    // No reply at all: refused connection, unknown host, timeout, unreadable file, bad URL, abort.
    bool isNetworkError() const { return networkError_; }
    // A reply with a status of 400 or more (its body is still delivered).
    bool isHttpError() const { return httpError_; }
    // HTTP status of the last reply (after redirects); 200 for a file read; 0 without a reply.
    long responseCode() const { return responseCode_; }
    const std::string& text() const { return body_; }
    std::vector<uint8_t> bytes() const { return {body_.begin(), body_.end()}; }

    // Stops the transfer at once. The request reads as done with a network error
    // "Request aborted"; its callback does not run. Nothing when already done.
    void Abort();

    // Advances every request and runs the callbacks of the finished ones.
    static void PollAll();
    // Requests not yet done.
    static size_t activeCount();
    // Aborts every request (shutdown, tests).
    static void AbortAll();

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    WebRequest() = default;
    friend class WebRequestDriver;

    void Finish();

    std::string url_;
    Options options_;
    bool done_ = false;
    bool networkError_ = false;
    bool httpError_ = false;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
    std::string filePath_;    // set for file:/// requests
    uint64_t transfer_ = 0;   // the HTTP transfer while it runs
    std::string hopUrl_;      // the URL of the running transfer, after redirects followed by hand
    int hops_ = 0;
};

}  // namespace engine
