// The game program itself, run the way a player or a script would: an error that reaches the top
// level must end the run with its message and exit code 1, never with a crash on the way out.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestApp.h"

namespace {

struct RunResult {
    bool exited = false;
    int code = -1;
    int signal = 0;
    std::string err;
};

RunResult RunGame(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], 2);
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
    r.exited = WIFEXITED(status);
    if (r.exited) r.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

TEST(ErrorExitTest, ErrorsReachingTheTopLevelExitWithTheirMessageAndNoCrash) {
    testsupport::TempDir dir;
    const std::string badSettings = dir.str() + "/broken.json";
    std::ofstream(badSettings) << "{ not json";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A data folder that cannot take the catalogue: its place is held by a folder with a file in it.
    const std::string unusable = dir.str() + "/full";
    std::filesystem::create_directories(unusable + "/catalog.db");
    std::ofstream(unusable + "/catalog.db/in-the-way") << "x";
    const std::vector<Case> cases = {
        {{"--demo", "nope"}, "unknown demo nope"},
        {{"--settings", badSettings}, "broken.json"},
        {{"--frames", "900", "--data-dir", unusable}, "the game cannot start: cannot install the catalogue into"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "10", "--data-dir", dir.str() + "/data"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunGame(args);
        SCOPED_TRACE(c.args.back());
        EXPECT_TRUE(r.exited) << "killed by signal " << r.signal << "\n" << r.err;
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A sanitizer build reports a fault on the way out with exit code 1 as well.
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    }
}

// A server that takes the connection and never answers: the game quits with its start-up requests
// still waiting, and must still exit cleanly.
TEST(ErrorExitTest, RequestsStillWaitingAtTheEndDoNotCrashTheExit) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 8), 0);  // connections wait in the queue, never accepted
    socklen_t len = sizeof addr;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string server = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

    testsupport::TempDir dir;
    const RunResult r = RunGame({"--headless", "--frames", "30", "--data-dir", dir.str() + "/data", "--platform",
                                 "android", "--content-server", server});
    close(listener);
    EXPECT_TRUE(r.exited) << "killed by signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
}

}  // namespace
