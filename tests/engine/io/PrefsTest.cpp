#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/io/JsonRecords.h"
#include "engine/io/Prefs.h"
#include "support/FullDisk.h"
#include "support/TestApp.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

class PrefsTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir;
    std::string dbPath() const { return (dir.path() / "prefs.db").string(); }

    // What another process opening the file would see, bypassing the in-memory values.
    std::optional<std::string> OnDisk(const std::string& key) {
        // A separate connection sees only what has been committed. The table must exist already,
        // or preparing the query throws, so Open has to come before this.
        SQLite::Database db(dbPath(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT value FROM prefs WHERE key = ?");
        q.bind(1, key);
        if (!q.executeStep()) return std::nullopt;
        return q.getColumn(0).getString();
    }

    // Drops the process's memory of the store and opens the file again, as a new run would.
    void Restart() {
        // Close writes out what is pending, so it must come before the reset, which forgets the
        // values in memory.
        Prefs::Close();
        Prefs::ResetForTests();
        Prefs::Open(dir.str());
    }

    // Lists the damaged stores that Open has renamed; rfind with position 0 tests whether the name
    // starts with the prefix.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0)
                out.push_back(e.path().string());
        return out;
    }
};

TEST_F(PrefsTest, ValuesSurviveARestartWithTheirTypes) {
    Prefs::Open(dir.str());
    Prefs::SetString("name", "Ünïcode ✓ 'quoted'");
    Prefs::SetInt("count", -42);
    Prefs::SetFloat("volume", 0.35f);
    Prefs::SetInt("changesType", 5);
    Prefs::SetString("changesType", "now text");
    Prefs::SetString("gone", "x");
    Prefs::DeleteKey("gone");
    Prefs::SetString("empty", "");
    // No Save was called, so all of these values depend on the Close inside Restart.
    Restart();

    EXPECT_EQ(Prefs::GetString("name"), "Ünïcode ✓ 'quoted'");
    EXPECT_EQ(Prefs::GetInt("count"), -42);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.35f);
    EXPECT_EQ(Prefs::GetString("changesType"), "now text");
    // A key holds one value of one type. Once it is text, reading it as an int gives the default,
    // here 7.
    EXPECT_EQ(Prefs::GetInt("changesType", 7), 7) << "the string replaced the int";
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("missing", "def"), "def");
    EXPECT_EQ(Prefs::GetString("count", "def"), "def") << "an int does not read as a string";
}

TEST_F(PrefsTest, DeleteAllIsWrittenOutAndLaterValuesKept) {
    Prefs::Open(dir.str());
    Prefs::SetString("a", "1");
    Prefs::SetInt("b", 2);
    // a and b have to be in the file before DeleteAll. If only the later c were written out, both
    // would come back after the restart.
    Prefs::Save();
    Prefs::DeleteAll();
    Prefs::SetInt("c", 3);
    EXPECT_FALSE(Prefs::HasKey("a"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetInt("c"), 3);
}

TEST_F(PrefsTest, SetStaysInMemoryUntilSaveCommitsIt) {
    Prefs::Open(dir.str());
    Prefs::SetString("k", "v");
    EXPECT_EQ(Prefs::GetString("k"), "v");
    EXPECT_EQ(OnDisk("k"), std::nullopt);
    EXPECT_TRUE(Prefs::hasPending());
    Prefs::Save();
    EXPECT_EQ(OnDisk("k"), "v");
    EXPECT_FALSE(Prefs::hasPending());
}

// Pending values reach the file without an explicit Save: on pause, on quit and after a second.
TEST_F(PrefsTest, PendingValuesAreWrittenOutByTheFrameLoop) {
    struct Case {
        const char* name;
        std::function<void()> trigger;
    };
    const Case cases[] = {
        {"pause", [] { engine::Engine::SetPaused(true); }},
        {"quit", [] { engine::Engine::Shutdown(); }},
        {"a second later",
         [this] {
             Frames(2);  // too soon: still pending
             EXPECT_TRUE(Prefs::hasPending());
             // Real time has to pass: the frames run here add up to only 3/60 s of game time, so
             // the delay is measured on the clock.
             std::this_thread::sleep_for(std::chrono::milliseconds(1100));
             Frames(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the engine paused or shut down, which must not carry over into
        // this one.
        engine::Engine::ResetForTests();
        Prefs::ResetForTests();
        Prefs::Open(dir.str());
        Prefs::SetString("trigger", c.name);
        // The file persists between cases, so it may still hold the previous case's name; the
        // check is for a different value, not for none.
        EXPECT_NE(OnDisk("trigger"), c.name);
        c.trigger();
        EXPECT_EQ(OnDisk("trigger"), c.name);
    }
}

// A disk that takes no more bytes makes every write-out fail. A record stored in play never
// raises for it: the value stays in memory and pending, the failure handler hears of it once and
// the log has one error line for the whole spell, and the write goes through once the disk takes
// bytes again. A later spell is told again.
TEST_F(PrefsTest, AFailingWriteKeepsValuesInMemoryTellsOncePerSpellAndIsRetried) {
    Prefs::Open(dir.str());
    Prefs::SetString("before", "1");
    Prefs::Save();
    std::vector<Prefs::WriteFailure> told;
    Prefs::SetWriteFailureHandler([&](const Prefs::WriteFailure& f) { told.push_back(f); });
    testsupport::LogCapture capture;
    {
        testsupport::FullDisk full;
        EXPECT_NO_THROW(engine::JsonRecords::Store("record", std::vector<int>{1, 2}, true));
        EXPECT_NO_THROW(engine::JsonRecords::Store("record", std::vector<int>{1, 2, 3}, true));
        EXPECT_FALSE(Prefs::SaveQuietly());
        EXPECT_FALSE(Prefs::SaveQuietly());
    }
    ASSERT_EQ(told.size(), 1u) << "one notice for one spell of failures";
    EXPECT_EQ(capture.CountSubstring("Prefs: cannot write"), 1u) << "one log line for one spell";
    ASSERT_TRUE(Prefs::writeFailure().has_value());
    EXPECT_EQ(Prefs::GetString("record"), "[1,2,3]");
    EXPECT_TRUE(Prefs::hasPending());
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    Frames(1);
    EXPECT_FALSE(Prefs::hasPending());
    EXPECT_FALSE(Prefs::writeFailure().has_value());
    EXPECT_EQ(OnDisk("record"), "[1,2,3]");

    {
        testsupport::FullDisk full;
        Prefs::SetString("again", "x");
        EXPECT_FALSE(Prefs::SaveQuietly());
    }
    EXPECT_EQ(told.size(), 2u) << "a new spell is told again";
    Prefs::SetWriteFailureHandler(nullptr);
}

// Write-outs that rewrite a large record every second leave no growing write-ahead log behind:
// it is folded into the file after each one.
TEST_F(PrefsTest, TheWriteAheadLogStaysSmallAcrossManyWriteOuts) {
    Prefs::Open(dir.str());
    std::string record(24 * 1024, 'a');
    for (int i = 0; i < 40; ++i) {
        record[static_cast<size_t>(i)] = 'b';
        Prefs::SetString("picture", record);
        Prefs::Save();
    }
    std::error_code ec;
    const auto wal = fs::file_size(dbPath() + "-wal", ec);
    EXPECT_LT(ec ? 0 : wal, 64u * 1024) << "the log grew with every write-out";
    EXPECT_EQ(OnDisk("picture"), record);
}

// A spell that began before anyone listened (while the game was still loading) is told to the
// first handler set, so the player hears of it however early it began.
TEST_F(PrefsTest, AFailureBeforeTheHandlerIsSetIsToldWhenItIs) {
    Prefs::Open(dir.str());
    {
        testsupport::FullDisk full;
        Prefs::SetString("early", "1");
        EXPECT_FALSE(Prefs::SaveQuietly());
    }
    int told = 0;
    Prefs::SetWriteFailureHandler([&](const Prefs::WriteFailure&) { ++told; });
    EXPECT_EQ(told, 1);
    Prefs::SetWriteFailureHandler([&](const Prefs::WriteFailure&) { ++told; });
    EXPECT_EQ(told, 1) << "a spell is told once, whoever listens";
    Prefs::SetWriteFailureHandler(nullptr);
}

// A sound store on a disk that takes nothing is read as it is, never moved aside as if it were
// broken: the player keeps every saved record, plays on read-only, and what is played is written
// once the disk has room again. The same holds when the caller already knows the folder takes
// nothing.
TEST_F(PrefsTest, ASoundFileOnAFullDiskIsReadAndWrittenOnceThereIsRoom) {
    for (const bool known : {false, true}) {
        SCOPED_TRACE(known ? "the caller knows" : "the store finds out");
        Prefs::ResetForTests();
        for (auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        Prefs::Open(dir.str());
        Prefs::SetString("saved", "progress");
        Prefs::Close();
        Prefs::ResetForTests();
        {
            testsupport::FullDisk full;
            testsupport::LogCapture capture;
            if (known)
                Prefs::Open(dir.str(), Prefs::WriteFailure{true, "the data folder is full"});
            else
                Prefs::Open(dir.str());
            EXPECT_EQ(Prefs::GetString("saved"), "progress");
            EXPECT_TRUE(MovedAside().empty());
            EXPECT_FALSE(capture.ContainsSubstring("moved to"));
            ASSERT_TRUE(Prefs::writeFailure().has_value());
            if (known) EXPECT_TRUE(Prefs::writeFailure()->full);
            Prefs::SetString("played", "piece");
            EXPECT_FALSE(Prefs::SaveQuietly());
        }
        EXPECT_TRUE(Prefs::SaveQuietly());
        EXPECT_FALSE(Prefs::writeFailure().has_value());
        Restart();
        EXPECT_EQ(Prefs::GetString("saved"), "progress");
        EXPECT_EQ(Prefs::GetString("played"), "piece");
        Prefs::Close();
    }
}

TEST_F(PrefsTest, ChangesMadeBeforeOpenAreKeptAndWritten) {
    Prefs::Open(dir.str());
    Prefs::SetString("old", "file");
    Prefs::Close();
    // Set while no file is open, so it exists only in memory. The next Open has to merge it with
    // the file's values instead of replacing it.
    Prefs::SetString("early", "memory");
    Prefs::Open(dir.str());
    EXPECT_EQ(Prefs::GetString("old"), "file");
    EXPECT_EQ(Prefs::GetString("early"), "memory");
    Restart();
    EXPECT_EQ(Prefs::GetString("early"), "memory");
}

// Generation 2 of key 3 gives 300 times 'f' and then "2". The letter repeats every 26 generations,
// so the number at the end is what tells them apart.
std::string ValueFor(int gen, int key) {
    return std::string(300, static_cast<char>('a' + (gen + key) % 26)) + std::to_string(gen);
}

// A child process writes generation after generation (every key in one transaction) and tells the
// parent after each Save returns; it is killed with SIGKILL at an arbitrary point of a write.
TEST_F(PrefsTest, KilledWriterLeavesEveryFlushedValue) {
    constexpr int kKeys = 40;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The store is dropped before the fork, because an SQLite connection must not be carried
        // into a child process.
        Prefs::ResetForTests();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            try {
                Prefs::ResetForTests();
                Prefs::Open(dir.str());
                for (int gen = 1;; ++gen) {
                    for (int k = 0; k < kKeys; ++k)
                        Prefs::SetString("k" + std::to_string(k), ValueFor(gen, k));
                    Prefs::SetInt("gen", gen);
                    Prefs::Save();
                    // Sent only after Save has returned, so a number the parent reads stands for a
                    // committed generation.
                    if (write(fds[1], &gen, sizeof gen) != sizeof gen) _exit(1);
                }
            } catch (...) {
                // _exit leaves without running the test program's exit handlers a second time in
                // the child.
                _exit(2);
            }
        }
        // The parent gives up its own write end. Otherwise reading the pipe to its end after the
        // kill would block for ever.
        close(fds[1]);
        int flushed = 0, gen = 0;
        // The rounds wait for 5, 12 and 19 generations and then 0, 300 and 600 microseconds more,
        // so that the kill falls at different points of a write.
        const int killAfter = 5 + round * 7;
        while (flushed < killAfter && read(fds[0], &gen, sizeof gen) == sizeof gen) flushed = gen;
        std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // An exit code in place of a signal means that the child's store or pipe failed, and the
        // round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";
        while (read(fds[0], &gen, sizeof gen) == sizeof gen) flushed = gen;
        close(fds[0]);

        testsupport::LogCapture capture;
        Prefs::Open(dir.str());
        EXPECT_TRUE(MovedAside().empty()) << "the store was not readable after the kill";
        int stored = Prefs::GetInt("gen", -1);
        // With 7 as the last number received, the file may hold 7, or 8 if that commit finished
        // before its number was sent. Less than 7 would be a lost Save.
        EXPECT_GE(stored, flushed);
        EXPECT_LE(stored, flushed + 1);  // the write in progress may or may not have landed
        // Every key must belong to the stored generation, as a mix of two would mean that a
        // transaction was applied in part.
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(Prefs::GetString("k" + std::to_string(k)), ValueFor(stored, k)) << "key " << k;
        Prefs::Close();
    }
}

// Builds a proper store and cuts it off. The inner block closes the database first, so that the
// whole file is on disk before it is resized.
std::string ValidButTruncatedDatabase(const std::string& path) {
    {
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)");
        SQLite::Transaction tx(db);
        SQLite::Statement ins(db, "INSERT INTO prefs VALUES (?, ?)");
        for (int i = 0; i < 400; ++i) {
            ins.bind(1, "key" + std::to_string(i));
            ins.bind(2, std::string(100, 'x'));
            ins.exec();
            ins.reset();
        }
        tx.commit();
    }
    // Half the file keeps the header intact while later pages are missing, and the extra 100 bytes
    // leave the last page incomplete.
    fs::resize_file(path, fs::file_size(path) / 2 + 100);
    return "truncated";
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndAnEmptyStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& p) { std::ofstream(p) << "this is not a database at all, just text"; }},
        {"truncated database", [](const std::string& p) { ValidButTruncatedDatabase(p); }},
        {"header only garbage",
         [](const std::string& p) {
             std::ofstream out(p, std::ios::binary);
             // The zero byte is streamed by itself because a string literal would end at it. It
             // completes the 16-byte SQLite signature, so the file passes for a database until the
             // rest is read.
             out << "SQLite format 3" << '\0' << std::string(4000, '\xff');
         }},
        {"a folder in its place", [](const std::string& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::ResetForTests();
        // Empties the folder, so that the file moved aside by one case is not counted in the next.
        for (auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        c.make(dbPath());

        testsupport::LogCapture capture;
        ASSERT_NO_THROW(Prefs::Open(dir.str()));
        EXPECT_TRUE(capture.ContainsSubstring("moved to"));
        auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        // Matters for the truncated database, which did contain key1: no rows are taken over from
        // a damaged file.
        EXPECT_FALSE(Prefs::HasKey("key1"));
        EXPECT_TRUE(Prefs::isOpen());

        Prefs::SetString("after", "works");
        Restart();
        EXPECT_EQ(Prefs::GetString("after"), "works");
        // Still the one file from before: a second would mean that the replacement store was
        // itself found unreadable.
        EXPECT_EQ(MovedAside().size(), 1u) << "the fresh store must open cleanly";
        Prefs::Close();
    }
}

TEST_F(PrefsTest, FolderThatCannotBeCreatedLeavesAMemoryStore) {
    // A regular file where a parent folder is needed, so the store's folder cannot be made.
    std::ofstream(dir.path() / "plainfile") << "x";
    testsupport::LogCapture capture;
    ASSERT_NO_THROW(Prefs::Open((dir.path() / "plainfile" / "sub").string()));
    EXPECT_FALSE(Prefs::isOpen());
    EXPECT_TRUE(capture.ContainsSubstring("memory only"));
    // There is no damaged store here, so nothing may be reported as moved.
    EXPECT_FALSE(capture.ContainsSubstring("moved to"));
    Prefs::SetInt("still", 1);
    EXPECT_EQ(Prefs::GetInt("still"), 1);
    // With no file behind it, Save must neither throw nor stop the values from being used.
    EXPECT_NO_THROW(Prefs::Save());
}

}  // namespace
