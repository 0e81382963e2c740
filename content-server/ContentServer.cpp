#include "ContentServer.h"

#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
// Request texts come from the network: only printable ASCII reaches the terminal.
std::string Printable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& c : out)
        if (c < 0x20 || c > 0x7e) c = '?';
    return out;
}
}  // namespace

ContentServer::ContentServer(std::string root, std::string watchDogReplyFile)
    : root_(std::move(root)), replyFile_(std::move(watchDogReplyFile)), server_(std::make_unique<httplib::Server>()) {
    server_->Get("/watch/cat.php", [this](const httplib::Request& req, httplib::Response& res) {
        std::printf("watchdog check req=%s t=%s\n", Printable(req.get_param_value("req")).c_str(),
                    Printable(req.get_param_value("t")).c_str());
        std::ifstream in(replyFile_, std::ios::binary);
        if (!in) {
            res.status = 404;
            res.set_content("no watchdog reply file", "text/plain");
            return;
        }
        std::ostringstream body;
        body << in.rdbuf();
        res.set_content(body.str(), "application/json");
    });
    // One reply per connection: a stop never waits for an idle client's keep-alive to run out.
    server_->set_keep_alive_max_count(1);
    // The mount point refuses paths that climb out of the folder.
    server_->set_mount_point("/", root_);
    server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::printf("%s %s -> %d\n", Printable(req.method).c_str(), Printable(req.path).c_str(), res.status);
        std::fflush(stdout);
    });
}

ContentServer::~ContentServer() = default;

int ContentServer::Bind(int port) {
    if (port == 0) return server_->bind_to_any_port("127.0.0.1");
    return server_->bind_to_port("127.0.0.1", port) ? port : -1;
}

void ContentServer::Listen() { server_->listen_after_bind(); }

bool ContentServer::IsRunning() const { return server_->is_running(); }

void ContentServer::Stop() { server_->stop(); }
