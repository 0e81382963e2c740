// content-server [--root DIR] [--port N] [--watchdog-reply FILE]
// Defaults: the www/ folder beside this program's sources, port 8080, www/watch/reply.json.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ContentServer.h"

#ifndef CONTENT_SERVER_SOURCE_DIR
// Without a definition from the build, the default root becomes "./www", looked up in the
// directory the program is started from.
#define CONTENT_SERVER_SOURCE_DIR "."
#endif

namespace {
// A signal handler gets no context argument, so it reaches the server through this pointer. It
// stays null until the port is bound, and a signal handler seeing null does nothing.
ContentServer* gServer = nullptr;
void OnSignal(int) {
    if (gServer) gServer->Stop();
}
}  // namespace

int main(int argc, char** argv) {
    std::string root = std::string(CONTENT_SERVER_SOURCE_DIR) + "/www";
    std::string reply;
    int port = 8080;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. An option that
        // comes last, with no value after it, ends the program with exit code 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--root") root = next();
        else if (a == "--port") port = std::atoi(next().c_str());
        else if (a == "--watchdog-reply") reply = next();
        else if (a == "--help") {
            std::printf("content-server [--root DIR] [--port N] [--watchdog-reply FILE]\n");
            return 0;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    // Done after the loop, so a --root given anywhere on the command line also moves the default
    // reply file.
    if (reply.empty()) reply = root + "/watch/reply.json";
    ContentServer server(root, reply);
    int bound = server.Bind(port);
    if (bound < 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    gServer = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Prints the bound port, not the requested one, because port 0 lets the system choose.
    std::printf("serving %s on http://127.0.0.1:%d\n", root.c_str(), bound);
    // Listen blocks, so a buffered line could otherwise stay unseen while the server runs.
    std::fflush(stdout);
    server.Listen();
    return 0;
}
