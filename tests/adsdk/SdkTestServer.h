#pragma once
// A real HTTP server on 127.0.0.1 for the SDK's tests: fixed replies by path, counted hits.
#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

class SdkTestServer {
public:
    SdkTestServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            lastQuery_[req.path] = req.params;
            if (auto f = failFirst_.find(req.path); f != failFirst_.end() && f->second > 0) {
                --f->second;
                res.status = 500;
                res.set_content("try again", "text/plain");
                return;
            }
            auto it = replies_.find(req.path);
            if (it == replies_.end()) {
                res.status = 404;
                res.set_content("not found", "text/plain");
                return;
            }
            res.status = it->second.first;
            res.set_content(it->second.second, "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // close after each reply so stopping never waits
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket already listens: early requests wait in its queue. A stop that comes before the
        // accept loop has started would be missed and the join would wait for ever, so a server
        // that is never asked anything must still see its loop running first.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~SdkTestServer() {
        server_.stop();
        thread_.join();
    }

    void Reply(const std::string& path, const std::string& body, int status = 200) {
        std::lock_guard lock(mutex_);
        replies_[path] = {status, body};
    }
    // The next n requests for the path answer 500.
    void FailFirst(const std::string& path, int n) {
        std::lock_guard lock(mutex_);
        failFirst_[path] = n;
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::string QueryParam(const std::string& path, const std::string& name) {
        std::lock_guard lock(mutex_);
        auto it = lastQuery_[path].find(name);
        return it == lastQuery_[path].end() ? std::string() : it->second;
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> replies_;
    std::map<std::string, int> hits_;
    std::map<std::string, int> failFirst_;
    std::map<std::string, httplib::Params> lastQuery_;
};
