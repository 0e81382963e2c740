// HTTP GET through the browser's fetch (emscripten's fetch API over XMLHttpRequest). The browser
// follows redirects itself and applies its cross-origin rules; replies arrive between frames and
// are handed over by the next poll.
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/io/HttpTransport.h"

namespace engine::http {
namespace {

struct State {
    std::map<uint64_t, emscripten_fetch_t*> running;
    std::vector<std::pair<uint64_t, Reply>> finished;
    std::map<uint64_t, size_t> maxBody;
    uint64_t nextId = 1;
};

State& S() {
    static State s;
    return s;
}

void OnDone(emscripten_fetch_t* f) {
    auto& s = S();
    const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(f->userData));
    auto it = s.running.find(id);
    if (it == s.running.end()) {
        emscripten_fetch_close(f);
        return;
    }
    s.running.erase(it);
    Reply reply;
    reply.status = f->status;
    const size_t limit = s.maxBody[id];
    s.maxBody.erase(id);
    if (f->status == 0) {
        // No reply at all: refused, unreachable, blocked by the cross-origin rules, timed out.
        reply.networkError = true;
        reply.error = "No reply from " + std::string(f->url);
    } else if (limit && f->numBytes > limit) {
        reply.networkError = true;
        reply.status = 0;
        reply.error = "Response too large";
    } else {
        reply.statusLine = "HTTP/1.1 " + std::to_string(f->status);
        if (f->statusText[0]) reply.statusLine += std::string(" ") + f->statusText;
        if (f->data && f->numBytes) reply.body.assign(f->data, static_cast<size_t>(f->numBytes));
    }
    emscripten_fetch_close(f);
    s.finished.emplace_back(id, std::move(reply));
}

}  // namespace

uint64_t Start(const Request& request) {
    auto& s = S();
    const uint64_t id = s.nextId++;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = request.timeoutSeconds > 0 ? static_cast<unsigned long>(request.timeoutSeconds * 1000.0) : 0;
    attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    attr.onsuccess = OnDone;
    attr.onerror = OnDone;
    s.maxBody[id] = request.maxBody;
    s.running[id] = nullptr;
    emscripten_fetch_t* f = emscripten_fetch(&attr, request.url.c_str());
    if (!f) {
        s.running.erase(id);
        s.maxBody.erase(id);
        return 0;
    }
    // A reply may already have come (a cached error): then it is in `finished`.
    auto it = s.running.find(id);
    if (it != s.running.end()) it->second = f;
    return id;
}

void Cancel(uint64_t id) {
    auto& s = S();
    auto it = s.running.find(id);
    if (it != s.running.end()) {
        emscripten_fetch_t* f = it->second;
        s.running.erase(it);
        if (f) emscripten_fetch_close(f);  // aborts the transfer; its callbacks do not come
    }
    s.maxBody.erase(id);
    std::erase_if(s.finished, [id](auto& p) { return p.first == id; });
}

void Poll(const std::function<void(uint64_t, Reply&)>& done) {
    auto& s = S();
    auto finished = std::move(s.finished);
    s.finished.clear();
    for (auto& [id, reply] : finished) done(id, reply);
}

}  // namespace engine::http
