/*
 * Runs HTTP transfers on one shared libcurl multi handle: Start sets up an easy handle and files
 * it under a fresh id, and data moves only while Poll runs. During curl_multi_perform the OnHeader
 * and OnBody callbacks gather the reply in its Transfer, and Poll then turns each finished one
 * into a Reply for its caller. Cancel drops a transfer before that point. The state has no lock,
 * so all three calls belong on one thread.
 */
#include <curl/curl.h>

#include <map>
#include <memory>

#include "engine/io/HttpTransport.h"
#include "engine/io/Paths.h"

namespace engine::http {
namespace {

// libcurl keeps raw pointers to this object and its error buffer, so it sits behind a unique_ptr,
// never moves, and must outlive its easy handle.
struct Transfer {
    CURL* easy = nullptr;
    size_t maxBody = 0;
    std::string body;
    std::string statusLine;
    char error[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Zero means no limit. With maxBody 10 and 8 bytes stored, a chunk of 3 makes 11 and is
    // refused, while a chunk of 2 still fits.
    if (t->maxBody && t->body.size() + n > t->maxBody) return 0;  // curl reports a write error
    t->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    size_t n = size * count;
    std::string line(data, n);
    // Header lines of every reply in a redirect chain pass through here, so a later status line
    // overwrites an earlier one and the last reply's remains.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        static_cast<Transfer*>(user)->statusLine = line;
    }
    return n;
}

// The multi handle and the transfers it runs, by id.
struct Multi {
    // The handle must leave the multi before it is cleaned up; the Transfer itself stays for the
    // caller to destroy afterwards.
    void Remove(Transfer& t) {
        curl_multi_remove_handle(handle, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    CURLM* handle = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
    uint64_t nextId = 1;
};

// Kept for the whole process: request owners that are statics themselves cancel their transfers
// while the program exits, after a static Multi would already be gone.
Multi& M() {
    static Multi* m = new Multi;
    return *m;
}

}  // namespace

uint64_t Start(const Request& request) {
    auto& m = M();
    // Set up on first use. If the multi handle cannot be made it stays null, Start returns 0 and
    // the next call tries again.
    if (!m.handle) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m.handle = curl_multi_init();
    }
    CURL* easy = m.handle ? curl_easy_init() : nullptr;
    if (!easy) return 0;
    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->maxBody = request.maxBody;
    // Ids begin at 1, which leaves 0 free to mean that nothing was started.
    const uint64_t id = m.nextId++;
    const std::string agent = Paths::appName() + "/1.0";
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl copies the URL and agent strings, but not this buffer or the Transfer given to the
    // callbacks.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // A server must not be able to send us to file:// or other schemes by redirecting.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    if (request.timeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
    // The transfer is not in the map yet, so a refused handle is freed here and the Transfer goes
    // with its unique_ptr.
    if (curl_multi_add_handle(m.handle, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return 0;
    }
    m.transfers[id] = std::move(t);
    return id;
}

void Cancel(uint64_t id) {
    auto& m = M();
    auto it = m.transfers.find(id);
    if (it == m.transfers.end()) return;
    m.Remove(*it->second);
    m.transfers.erase(it);
}

void Poll(const std::function<void(uint64_t, Reply&)>& done) {
    auto& m = M();
    if (!m.handle) return;
    int running = 0;
    curl_multi_perform(m.handle, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.handle, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(priv));
        auto it = m.transfers.find(id);
        if (it == m.transfers.end()) continue;
        Transfer& t = *it->second;
        // Copied now because removing the easy handle invalidates msg.
        const CURLcode result = msg->data.result;
        Reply reply;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
        if (result == CURLE_OK) {
            reply.statusLine = std::move(t.statusLine);
            reply.body = std::move(t.body);
            char* location = nullptr;
            // The location string belongs to the easy handle, so it is copied into the reply
            // before Remove frees it.
            if (curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
                reply.redirectUrl = location;
        } else {
            reply.networkError = true;
            std::string detail = t.error[0] ? t.error : curl_easy_strerror(result);
            if (result == CURLE_OPERATION_TIMEDOUT)
                reply.error = "Request timeout (" + detail + ")";
            else if (result == CURLE_WRITE_ERROR)
                reply.error = "Response too large";
            else
                reply.error = detail;
        }
        // The entry leaves the map before the callback runs, so the callback may start or cancel
        // transfers, and cancelling this id finds nothing.
        std::unique_ptr<Transfer> gone = std::move(it->second);
        m.transfers.erase(it);
        m.Remove(*gone);
        done(id, reply);
    }
}

}  // namespace engine::http
