// The game program itself, run the way a player or a script would: an error that reaches the top
// level must end the run with its message and exit code 1, never with a crash on the way out.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"
#include "support/FullDisk.h"
#include "support/TestApp.h"

namespace {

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

// Options naming something that cannot work end the run at once with the reason, before the
// window, the audio or the player's store open (so no prefs.db appears in the data folder).
TEST(ErrorExitTest, BadOptionsAreRefusedAtOnceWithTheirReason) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.str() + "/readonly");
    chmod((dir.str() + "/readonly").c_str(), 0555);
    const bool root = geteuid() == 0;  // root writes anywhere; /sys is refused even to root
    const std::string readonlyData = root ? "/sys/kernel" : dir.str() + "/readonly";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--screenshot", "/nonexistent/dir/x.png"}, 1, "--screenshot /nonexistent/dir/x.png cannot be written"},
        {{"--screenshot", dir.str()}, 1, "is a folder"},
        {{"--analytics-file", "/nonexistent/dir/events.json"}, 1, "--analytics-file /nonexistent/dir/events.json"},
        {{"--demo", "foo"}, 1, "unknown demo foo"},
        {{"--autoplay", "nosuchpicture"}, 1, "unknown picture nosuchpicture"},
        {{"--autoplay", ""}, 2, "--autoplay needs the name of a picture"},
        {{"--frames", "0"}, 2, "--frames needs at least 1"},
        {{"--lang", "pt"}, 2, "--lang must be one of en, de, fr, es, pt-BR"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", dir.str() + "/data"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.args[0] != "--frames") args.insert(args.end(), {"--frames", "2000"});
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const RunResult r = RunGame(args);
        EXPECT_TRUE(r.exited) << "killed by signal " << r.signal << "\n" << r.err;
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.str() + "/data/prefs.db")) << "the run started before refusing";
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    }
    chmod((dir.str() + "/readonly").c_str(), 0755);
}

// A missing extra asset folder is only a warning: the shipped assets still carry the game.
TEST(ErrorExitTest, AMissingAssetFolderIsNamedAndTheGameStillRuns) {
    testsupport::TempDir dir;
    const RunResult r = RunGame({"--headless", "--frames", "5", "--data-dir", dir.str(), "--assets", "/nonexistent/assets"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("the asset folder /nonexistent/assets does not exist"), std::string::npos) << r.err;
}

// --help describes every option of the usage line; --version prints the version.
TEST(ErrorExitTest, HelpDescribesEveryOptionAndVersionPrintsIt) {
    std::string help, version;
    EXPECT_EQ(RunGame({"--help"}, &help).code, 0);
    for (const char* option : {"--data-dir", "--assets", "--settings", "--content-server", "--platform", "--headless",
                               "--frames", "--size", "--screenshot", "--autoplay", "--analytics-file", "--screen",
                               "--lang", "--demo", "--verbose", "--help", "--version"}) {
        // A described option starts its own line, after the usage lines.
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option << "\n" << help;
    }
    EXPECT_NE(help.find("without --frames"), std::string::npos) << help;
    EXPECT_EQ(RunGame({"--version"}, &version).code, 0);
    EXPECT_EQ(version.rfind("polypuzzle ", 0), 0u) << version;
    EXPECT_NE(version.find_first_of("0123456789"), std::string::npos) << version;
}

// A normal run keeps the terminal to warnings and errors and writes every line to the log file of
// the data folder, after the run's header (one a run) and each after its time stamp; --verbose
// puts every line on the terminal too, without stamps.
TEST(ErrorExitTest, TheTerminalShowsWarningsAndErrorsAndTheLogFileHasEveryLine) {
    testsupport::TempDir dir;
    const RunResult quiet = RunGame({"--headless", "--frames", "120", "--data-dir", dir.str()});
    EXPECT_EQ(quiet.code, 0) << quiet.err;
    std::istringstream lines(quiet.err);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.rfind("==", 0) == 0) continue;  // sanitizer summaries
        EXPECT_TRUE(line.rfind("W ", 0) == 0 || line.rfind("E ", 0) == 0) << line;
    }
    std::ifstream in(dir.str() + "/polypuzzle.log");
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("I DatabaseManager was Destroyed"), std::string::npos) << log.substr(0, 2000);
    EXPECT_EQ(log.find("<color="), std::string::npos);

    const RunResult verbose = RunGame({"--headless", "--frames", "120", "--data-dir", dir.str(), "--verbose"});
    EXPECT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("I DatabaseManager was Destroyed"), std::string::npos);
    EXPECT_EQ(verbose.err.find("<color="), std::string::npos);

    std::ifstream again(dir.str() + "/polypuzzle.log");
    const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} ([IWE#]) (.*)$)");
    std::vector<std::string> header;
    int runs = 0;
    for (std::string line; std::getline(again, line);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, stamp)) << line;
        if (m[1] != "#") continue;
        if (m[2].str().find(", run started ") != std::string::npos) ++runs;
        if (runs == 1) header.push_back(m[2]);
    }
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(header.size(), 4u);
    EXPECT_EQ(header[0].rfind("Poly Puzzle ", 0), 0u) << header[0];
    EXPECT_NE(header[1].find("plays as other"), std::string::npos) << header[1];
    EXPECT_EQ(header[2], "data folder: " + dir.str());
    EXPECT_EQ(header[3], "window: 720x1280 headless");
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

// A data folder that is there but takes nothing (a full disk, a folder the game may not write)
// does not stop the game: it starts read-only with what was saved, says on the terminal which
// folder cannot be written, and tells the player.
TEST(ErrorExitTest, AFolderThatTakesNothingStartsReadOnlyAndSaysSo) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.str() + "/readonly");
    chmod((dir.str() + "/readonly").c_str(), 0555);
    const bool root = geteuid() == 0;  // root writes anywhere; /sys is refused even to root
    struct Case {
        std::string name, folder, notice;
        bool full;
    };
    const std::vector<Case> cases = {
        {"read-only folder", root ? "/sys/kernel" : dir.str() + "/readonly", "Progress cannot be saved right now", false},
        {"full disk", dir.str() + "/full", "Your device is full: progress cannot be saved", true},
    };
    std::filesystem::create_directories(dir.str() + "/full");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r;
        {
            std::optional<testsupport::FullDisk> full;
            if (c.full) full.emplace();
            r = RunGame({"--headless", "--frames", "120", "--data-dir", c.folder});
        }
        EXPECT_TRUE(r.exited) << "killed by signal " << r.signal << "\n" << r.err;
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find("the data folder " + c.folder + " cannot be written"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("starting read-only"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("cannot start"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("told the player: " + c.notice), std::string::npos) << r.err;
        const std::string store = c.folder + "/prefs.db";
        EXPECT_TRUE(!std::filesystem::exists(store) || std::filesystem::file_size(store) == 0) << "something was stored";
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    }
    chmod((dir.str() + "/readonly").c_str(), 0755);
}

}  // namespace
