#pragma once
// Serves the files under a folder over HTTP on 127.0.0.1 and answers "/watch/cat.php" with the
// text of a reply file (read on every request, so it can be edited while the server runs).
#include <memory>
#include <string>

namespace httplib {
class Server;
}

class ContentServer {
public:
    ContentServer(std::string root, std::string watchDogReplyFile);
    ~ContentServer();

    // Binds 127.0.0.1:port (0 = any free port); returns the port, or -1 when it cannot bind.
    int Bind(int port);
    // Serves until Stop (blocks).
    void Listen();
    // True once Listen has started taking connections (Stop before that would be lost).
    bool IsRunning() const;
    void Stop();

private:
    std::string root_;
    std::string replyFile_;
    std::unique_ptr<httplib::Server> server_;
};
