#pragma once
// Runs the game program itself in a child process, the way a player or a script starts it, and
// collects its exit, its error output and (when asked) its standard output.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct RunResult {
    bool exited = false;
    int code = -1;
    int signal = 0;
    std::string err;
};

inline RunResult RunGame(std::vector<std::string> args, std::string* out = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    char outName[] = "/tmp/polypuzzle-out-XXXXXX";
    const int outFd = mkstemp(outName);
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], 2);
        if (outFd >= 0) dup2(outFd, 1);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        static std::string binary = POLY_APP_BINARY;
        argv.push_back(binary.data());
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    RunResult r;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.err.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (outFd >= 0) {
        std::ifstream in(outName);
        if (out) out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        close(outFd);
        unlink(outName);
    }
    r.exited = WIFEXITED(status);
    if (r.exited) r.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

}  // namespace
