#include "engine/io/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/StaticResets.h"
#include "engine/io/Paths.h"

namespace engine {

namespace {

// Replies larger than this are refused rather than filling memory.
constexpr size_t kMaxBody = 256u * 1024u * 1024u;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        int hi, lo;
        if (s[i] == '%' && i + 2 < s.size() && (hi = HexValue(s[i + 1])) >= 0 &&
            (lo = HexValue(s[i + 2])) >= 0) {
            out += static_cast<char>(hi * 16 + lo);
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
    if (StartsWithNoCase(rest, "localhost/")) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return {};
    size_t first = rest.find_first_not_of('/');
    rest = first == std::string::npos ? "/" : "/" + rest.substr(first);
    return PercentDecode(rest);
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t n = size * count;
    if (body->size() + n > kMaxBody) return 0;  // curl reports a write error
    body->append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        *static_cast<std::string*>(user) = line;
    }
    return n;
}

// A test never sees the requests of the one before it.
const bool kRegistered = (StaticResets::Add([] { WebRequest::AbortAll(); }), true);

}  // namespace

// Owns the curl multi handle and keeps every unfinished request alive until it is done.
class WebRequestDriver {
public:
    static WebRequestDriver& Get() {
        static WebRequestDriver d;
        return d;
    }

    ~WebRequestDriver() {
        for (auto& r : active) Detach(*r);
        active.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    void Start(const std::shared_ptr<WebRequest>& req) {
        active.push_back(req);
        if (pollHook == 0) pollHook = Engine::AddPoll([] { WebRequest::PollAll(); });
    }

    void StartHttp(WebRequest& r) {
        if (!multi) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            multi = curl_multi_init();
        }
        CURL* easy = multi ? curl_easy_init() : nullptr;
        if (!easy) {
            r.networkError_ = true;
            r.error_ = "Cannot start the request";
            return;
        }
        const std::string agent = Paths::appName() + "/1.0";
        curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.curlError_);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r.body_);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &r.statusLine_);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        // A server must not be able to send us to file:// or other schemes by redirecting.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, r.options_.followRedirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        if (r.options_.timeoutSeconds > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.options_.timeoutSeconds * 1000.0));
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            r.networkError_ = true;
            r.error_ = "Cannot start the request";
            return;
        }
        r.easy_ = easy;
    }

    // Takes the transfer out of curl; the request keeps whatever state it has.
    void Detach(WebRequest& r) {
        if (!r.easy_) return;
        curl_multi_remove_handle(multi, static_cast<CURL*>(r.easy_));
        curl_easy_cleanup(static_cast<CURL*>(r.easy_));
        r.easy_ = nullptr;
    }

    void CompleteHttp(WebRequest& r, CURLcode result) {
        long code = 0;
        curl_easy_getinfo(static_cast<CURL*>(r.easy_), CURLINFO_RESPONSE_CODE, &code);
        r.responseCode_ = code;
        if (result == CURLE_OK) {
            if (code >= 400) {
                r.httpError_ = true;
                r.error_ = r.statusLine_.empty() ? "HTTP/1.1 " + std::to_string(code) : r.statusLine_;
            }
        } else {
            r.networkError_ = true;
            r.body_.clear();
            std::string detail = r.curlError_[0] ? r.curlError_ : curl_easy_strerror(result);
            if (result == CURLE_OPERATION_TIMEDOUT)
                r.error_ = "Request timeout (" + detail + ")";
            else if (result == CURLE_WRITE_ERROR)
                r.error_ = "Response too large";
            else
                r.error_ = detail;
        }
        Detach(r);
        r.done_ = true;
    }

    static void CompleteFile(WebRequest& r) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(r.filePath_, ec)) {
            r.networkError_ = true;
            r.error_ = "Cannot read file: " + r.filePath_;
        } else {
            std::ifstream in(r.filePath_, std::ios::binary);
            r.body_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
        std::vector<std::shared_ptr<WebRequest>> finished;
        if (multi) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                WebRequest* r = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
                if (r) CompleteHttp(*r, msg->data.result);
            }
        }
        // Requests without a transfer (files, bad URLs) finish on the first poll after Get.
        for (auto& r : active) {
            if (r->done_ || r->easy_) continue;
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
        r.networkError_ = true;
        r.httpError_ = false;
        r.error_ = "Request aborted";
        r.done_ = true;
    }

    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active;
    int pollHook = 0;
};

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, Options options) {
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
    d.Start(req);
    return req;
}

WebRequest::~WebRequest() = default;

void WebRequest::Finish() {
    if (!options_.onComplete) return;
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
size_t WebRequest::activeCount() {
    return WebRequestDriver::Get().active.size();
}

void WebRequest::AbortAll() {
    auto copy = WebRequestDriver::Get().active;
    for (auto& r : copy) r->Abort();
}

}  // namespace engine
