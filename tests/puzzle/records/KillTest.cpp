// A player's placements survive the process being killed: a child process places pieces frame by frame
// and is killed with SIGKILL; the store it leaves must load and hold every placement made more than
// about a second before the kill.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "puzzle/DataLevel.h"
#include "RecordsFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPieces = 3000;

PolyData Picture() {
    PolyData d;
    d.color["k"] = "808080";
    for (int i = 0; i < kPieces; ++i) d.path.push_back("k@M0,0L10,0L10," + std::to_string(i + 1));
    return d;
}

[[noreturn]] void PlaceUntilKilled(const std::string& dir, int out) {
    engine::Log::SetConsoleEnabled(false);
    engine::Prefs::Open(dir);
    auto rec = DataLevel::Instance()->CreateDataLevel("kill", Define::LevelType::normal, Picture(), true);
    for (int i = 1; i <= kPieces; ++i) {
        rec->polys[i] = DataLevelSave::polyStatus::RIGHT;
        DataLevel::Instance()->SaveLevel("kill", rec);
        engine::Engine::Step();
        // Reported once the frame that queued it has written it.
        const int placed = i - 1;
        if (write(out, &placed, sizeof placed) != sizeof placed) _exit(3);
        usleep(1000);
    }
    for (;;) pause();
}

class KillTest : public RecordsTest {};

TEST_F(KillTest, StoreLoadsAfterSigkillWithAllButTheLastSecondOfPlacements) {
    testsupport::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PlaceUntilKilled(dir.str(), fds[1]);
    }
    close(fds[1]);

    struct Report {
        Clock::time_point at;
        int placed;
    };
    std::vector<Report> reports;
    auto readReports = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, timeoutMs) > 0) {
            int placed = 0;
            if (read(fds[0], &placed, sizeof placed) != sizeof placed) return;
            reports.push_back({Clock::now(), placed});
            timeoutMs = 0;
        }
    };
    // Setting up the picture can take a while on a loaded machine: the clock starts at the first placement.
    const auto setupDeadline = Clock::now() + std::chrono::seconds(120);
    while (reports.empty() && Clock::now() < setupDeadline) readReports(50);
    ASSERT_FALSE(reports.empty()) << "the child never placed a piece";
    // Let it place pieces for a few seconds, so several write-outs have happened.
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(3500)) readReports(50);
    const auto killedAt = Clock::now();
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    waitpid(child, &status, 0);
    readReports(0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_FALSE(reports.empty());

    // The promise is one second; half a second more covers a busy machine's scheduling.
    int mustHave = 0;
    for (const auto& r : reports)
        if (killedAt - r.at > std::chrono::milliseconds(1500)) mustHave = r.placed;
    ASSERT_GT(mustHave, 0) << "the child placed nothing in time";

    engine::Prefs::ResetForTests();
    engine::Prefs::Open(dir.str());
    auto stored = DataLevel::Instance()->LoadLevel("kill");
    ASSERT_TRUE(stored) << "no record after the kill";
    int painted = 0;
    for (const auto& [index, st] : stored->polys) painted += st == DataLevelSave::polyStatus::RIGHT ? 1 : 0;
    EXPECT_GE(painted, mustHave);
    EXPECT_LE(painted, reports.back().placed + 1);
    EXPECT_EQ(stored->polys.size(), static_cast<size_t>(kPieces));
    engine::Prefs::Close();
}

}  // namespace
