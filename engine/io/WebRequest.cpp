/*
 * Runs GET requests for web and file URLs without making the caller wait. Get sorts the URL by
 * scheme, starts a transfer or notes a file path, and puts the request on the driver's active list
 * even when it has already failed. Poll then feeds transport replies to their requests, reads
 * files, takes the done requests off the list and runs their callbacks last. Request state changes
 * only through Get, the driver and Abort, and the poll hook is added with the first active request
 * and removed by a poll that leaves none.
 */
#include "engine/io/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/StaticResets.h"
#include "engine/io/HttpTransport.h"
#include "engine/io/Paths.h"

namespace engine {

namespace {

// Counts only redirects followed by hand: hops_ starts at 0, so ten are followed and the eleventh
// is refused.
constexpr int kMaxRedirects = 10;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The value 0 to 15 of a hex digit in either case, or -1, which PercentDecode takes as "not an
// escape".
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%2F" gives 2 * 16 + 15 = 47, a slash. A broken escape such as "%zz" or a trailing "%2" is
// copied unchanged rather than refused.
std::string PercentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        int hi, lo;
        if (s[i] == '%' && i + 2 < s.size() && (hi = HexValue(s[i + 1])) >= 0 &&
            (lo = HexValue(s[i + 2])) >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// "file:///a/b", "file://localhost/a/b" and the "file:///" + "/a/b" the callers often build all
// name /a/b. Empty when the URL names another host.
std::string FileUrlPath(const std::string& url) {
    std::string rest = url.substr(7);  // after "file://"
    // Drops the 9 letters of the host name and keeps the slash after it.
    if (StartsWithNoCase(rest, "localhost/")) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return {};
    // Folds leading slashes into one, so "//a/b" becomes "/a/b".
    size_t first = rest.find_first_not_of('/');
    rest = first == std::string::npos ? "/" : "/" + rest.substr(first);
    // Decoded last, so an escaped slash or percent sign in a name plays no part in the host and
    // slash handling above.
    return PercentDecode(rest);
}

// A test never sees the requests of the one before it.
const bool kRegistered = (StaticResets::Add([] { WebRequest::AbortAll(); }), true);

// The host of an http(s) URL, lower case, without user, port, path or query.
std::string UrlHost(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const size_t from = scheme + 3;
    const size_t to = url.find_first_of("/?#", from);
    std::string authority = url.substr(from, to == std::string::npos ? std::string::npos : to - from);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    size_t end = authority.size();
    // An IPv6 host has colons of its own, so it ends at the bracket and not at the first colon:
    // "[::1]:80" gives "[::1]".
    if (!authority.empty() && authority[0] == '[') {
        end = authority.find(']');
        end = end == std::string::npos ? authority.size() : end + 1;
    } else if (const size_t colon = authority.find(':'); colon != std::string::npos) {
        end = colon;
    }
    std::string host = authority.substr(0, end);
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

}  // namespace

// Keeps every unfinished request alive until it is done.
class WebRequestDriver {
public:
    static WebRequestDriver& Get() {
        static WebRequestDriver d;
        return d;
    }

    // Running transfers are cancelled and no callbacks run.
    ~WebRequestDriver() {
        for (auto& r : active) Detach(*r);
        active.clear();
    }

    // Takes shared ownership, so the caller may drop its pointer and still get the callback.
    void Start(const std::shared_ptr<WebRequest>& req) {
        active.push_back(req);
        if (pollHook == 0) pollHook = Engine::AddPoll([] { WebRequest::PollAll(); });
    }

    // Serves the first transfer and each hop after it; hopUrl_ is empty until a redirect is
    // followed. A failed start sets the error but not done_, which is left to Poll or
    // FollowByHand.
    void StartHttp(WebRequest& r) {
        http::Request request;
        request.url = r.hopUrl_.empty() ? r.url_ : r.hopUrl_;
        request.timeoutSeconds = r.options_.timeoutSeconds;
        // Redirects that must stay on the host are looked at here, one by one.
        request.followRedirects = r.options_.followRedirects && !r.options_.sameHostRedirectsOnly;
        request.maxBody = r.options_.maxBytes;
        r.transfer_ = http::Start(request);
        if (r.transfer_ == 0) {
            r.networkError_ = true;
            r.error_ = "Cannot start the request";
        }
    }

    // Takes the transfer away; the request keeps whatever state it has.
    void Detach(WebRequest& r) {
        // Zero means no transfer is running, so files and finished requests pass through here
        // untouched.
        if (r.transfer_ == 0) return;
        http::Cancel(r.transfer_);
        r.transfer_ = 0;
    }

    // A redirect the request follows by hand: true when a new transfer has started (or failed to).
    bool FollowByHand(WebRequest& r, const http::Reply& reply) {
        // False hands the reply to CompleteHttp, which also deals with network errors and with
        // redirects the transport was asked to follow itself.
        if (!r.options_.followRedirects || !r.options_.sameHostRedirectsOnly || reply.networkError) return false;
        // A 3xx reply that names no target, such as 304, is an ordinary result.
        if (reply.status < 300 || reply.status >= 400 || reply.redirectUrl.empty()) return false;
        const std::string& to = reply.redirectUrl;
        const bool web = StartsWithNoCase(to, "http://") || StartsWithNoCase(to, "https://");
        // Compared with the URL first asked for, not with the previous hop.
        if (!web || UrlHost(to) != UrlHost(r.url_) || r.hops_ >= kMaxRedirects) {
            r.networkError_ = true;
            r.error_ = "Redirect refused: " + to.substr(0, 200);
            r.done_ = true;
            return true;
        }
        ++r.hops_;
        r.hopUrl_ = to;
        StartHttp(r);
        if (r.transfer_ == 0) r.done_ = true;
        return true;
    }

    // Moves the body out of the reply and marks the request done. The callback is left to Poll,
    // because this runs while Poll is walking the active list.
    static void CompleteHttp(WebRequest& r, http::Reply& reply) {
        r.transfer_ = 0;
        r.responseCode_ = reply.status;
        if (!reply.networkError) {
            r.body_ = std::move(reply.body);
            // The body is kept beside the error. Without a status line, 404 reads as "HTTP/1.1
            // 404".
            if (reply.status >= 400) {
                r.httpError_ = true;
                r.error_ = reply.statusLine.empty() ? "HTTP/1.1 " + std::to_string(reply.status) : reply.statusLine;
            }
        } else {
            r.networkError_ = true;
            r.body_.clear();
            r.error_ = reply.error;
        }
        r.done_ = true;
    }

    static void CompleteFile(WebRequest& r) {
        std::error_code ec;
        // The error_code overload reports a missing file as false instead of throwing; a folder is
        // refused too.
        if (!std::filesystem::is_regular_file(r.filePath_, ec)) {
            r.networkError_ = true;
            r.error_ = "Cannot read file: " + r.filePath_;
        } else {
            // Measured before reading, so a file over the limit is not loaded; one of exactly
            // maxBytes passes.
            const auto size = std::filesystem::file_size(r.filePath_, ec);
            if (!ec && size > r.options_.maxBytes) {
                r.networkError_ = true;
                r.error_ = "Response too large";
                r.done_ = true;
                return;
            }
            std::ifstream in(r.filePath_, std::ios::binary);
            r.body_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // A file that could not be opened leaves the stream failed without end-of-file, which
            // is what this catches. An empty file counts as a success.
            if (!in && !in.eof()) {
                r.body_.clear();
                r.networkError_ = true;
                r.error_ = "Cannot read file: " + r.filePath_;
            } else {
                r.responseCode_ = 200;
            }
        }
        r.done_ = true;
    }

    void Poll() {
        // Shares ownership of the done requests, so they outlive their removal from the list until
        // their callbacks have run.
        std::vector<std::shared_ptr<WebRequest>> finished;
        http::Poll([this](uint64_t id, http::Reply& reply) {
            for (auto& r : active)
                if (r->transfer_ == id) {
                    // Cleared before the reply is handled, since FollowByHand may store the id of
                    // a new transfer here.
                    r->transfer_ = 0;
                    if (!FollowByHand(*r, reply)) CompleteHttp(*r, reply);
                    return;
                }
        });
        // Requests without a transfer (files, bad URLs) finish on the first poll after Get.
        for (auto& r : active) {
            if (r->done_ || r->transfer_ != 0) continue;
            // A request that already carries an error, such as an unsupported URL, only needs
            // marking as done.
            if (r->error_.empty() && !r->filePath_.empty())
                CompleteFile(*r);
            else
                r->done_ = true;
        }
        for (auto it = active.begin(); it != active.end();) {
            if ((*it)->done_) {
                finished.push_back(std::move(*it));
                it = active.erase(it);
            } else {
                ++it;
            }
        }
        // Settled before the callbacks: a Get inside one then finds pollHook at 0 and registers a
        // new hook.
        if (active.empty() && pollHook != 0) {
            Engine::RemoveHook(pollHook);
            pollHook = 0;
        }
        // Callbacks last: they may start new requests or drop their own.
        for (auto& r : finished) r->Finish();
    }

    void Abort(WebRequest& r) {
        auto it = std::find_if(active.begin(), active.end(), [&](auto& p) { return p.get() == &r; });
        if (it == active.end()) return;
        std::shared_ptr<WebRequest> keep = std::move(*it);  // `r` lives until this function returns
        active.erase(it);
        Detach(r);
        r.body_.clear();
        // The request is off the list, so no later poll reaches it and its callback cannot run. It
        // reads as done as soon as this returns.
        r.networkError_ = true;
        r.httpError_ = false;
        r.error_ = "Request aborted";
        r.done_ = true;
    }

    // Kept in starting order, which is also the callback order of requests finished by the same
    // poll.
    std::vector<std::shared_ptr<WebRequest>> active;
    // 0 while not registered. After aborts empty the list, the hook stays until the next Poll.
    int pollHook = 0;
};

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, Options options) {
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<WebRequest> req(new WebRequest());
    req->url_ = url;
    req->options_ = std::move(options);
    auto& d = WebRequestDriver::Get();
    if (StartsWithNoCase(url, "file://")) {
        req->filePath_ = FileUrlPath(url);
        if (req->filePath_.empty()) {
            req->networkError_ = true;
            req->error_ = "Unsupported URL: " + url;
        }
    } else if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) {
        d.StartHttp(*req);
    } else {
        req->networkError_ = true;
        req->error_ = "Unsupported URL: " + url;
    }
    // Failed requests are queued too, so the callback comes from a poll and not from inside Get.
    d.Start(req);
    return req;
}

WebRequest::~WebRequest() = default;

void WebRequest::Finish() {
    if (!options_.onComplete) return;
    // Held in a local so that Abort called from the callback, which clears onComplete, does not
    // destroy the function being run.
    Callback cb = std::move(options_.onComplete);  // one-shot
    cb(*this);
}

void WebRequest::Abort() {
    // A request finished by the poll that is running its neighbours' callbacks has no transfer left to
    // stop, but its own callback is still to come: dropping it keeps the promise of no callback.
    if (done_) {
        options_.onComplete = nullptr;
        return;
    }
    WebRequestDriver::Get().Abort(*this);
}

void WebRequest::PollAll() {
    WebRequestDriver::Get().Poll();
}
// Requests leave the list before their callbacks run, so a callback does not count its own
// request.
size_t WebRequest::activeCount() {
    return WebRequestDriver::Get().active.size();
}

void WebRequest::AbortAll() {
    // Abort erases from the active list, so the loop needs a copy of it.
    auto copy = WebRequestDriver::Get().active;
    for (auto& r : copy) r->Abort();
}

std::string WebRequest::FileUrl(const std::string& path) {
    if (StartsWithNoCase(path, "file://")) return path;
    static const char* kHex = "0123456789ABCDEF";
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    // Removes "." and ".." by text alone, without resolving links on disk. If no absolute path can
    // be made, the given path is used.
    const std::string absolute = ec ? path : full.lexically_normal().string();
    std::string url = "file://";
    if (absolute.empty() || absolute[0] != '/') url += '/';
    // Unsigned, because bytes from 0x80 up would otherwise be negative and index outside kHex.
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            // '#' is 0x23 and becomes "%23"; a percent sign is escaped as well, so PercentDecode
            // restores the exact name.
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

}  // namespace engine
