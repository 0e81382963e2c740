// The progress store: the one-record-per-frame queue and the finished and My Works lists.
#include <gtest/gtest.h>

#include "common/GameSaveData.h"
#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"
#include "puzzle/DataLevel.h"
#include "RecordsFixture.h"

namespace {

using Status = DataLevelSave::polyStatus;

PolyData Picture(int pieces) {
    PolyData d;
    d.size = {512, 640};
    d.color["k"] = "123456";
    for (int i = 0; i < pieces; ++i) d.path.push_back("k@M0,0L1,0L1," + std::to_string(i + 1));
    return d;
}

class DataLevelTest : public RecordsTest {
protected:
    DataLevel* store() { return DataLevel::Instance(); }
    std::string Stored(const std::string& key) { return engine::Prefs::GetString(key, "<none>"); }
};

TEST_F(DataLevelTest, PlacementsWithinOneFrameLeaveOnePendingTaskWithTheNewestState) {
    auto rec = store()->CreateDataLevel("pic", Define::LevelType::normal, Picture(3), true);
    Frames(2);  // the fresh record is written and the queue has gone idle
    ASSERT_FALSE(DataLevel::taskRunning);
    for (int i = 1; i <= 3; ++i) {
        rec->polys[i] = Status::RIGHT;
        store()->SaveLevel("pic", rec);
    }
    // The idle queue wrote the first placement at once; the other two wait as one task.
    EXPECT_TRUE(store()->LoadLevel("pic")->isPainted(1));
    EXPECT_FALSE(store()->LoadLevel("pic")->isPainted(2));
    ASSERT_EQ(DataLevel::saveTasks.size(), 1u);
    EXPECT_EQ(DataLevel::saveTasks.front().taskKey, "pic");
    Frames(1);
    EXPECT_TRUE(DataLevel::saveTasks.empty());
    auto stored = store()->LoadLevel("pic");
    ASSERT_TRUE(stored);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(stored->isPainted(i)) << i;
}

TEST_F(DataLevelTest, RecordsOfThreePicturesAreWrittenOldestFirstOnePerFrame) {
    store()->CreateDataLevel("A", Define::LevelType::normal, Picture(1), false);
    store()->CreateDataLevel("B", Define::LevelType::video, Picture(2), false);
    store()->CreateDataLevel("C", Define::LevelType::normal, Picture(3), false);
    EXPECT_NE(Stored("A"), "<none>");  // the idle queue writes at once
    ASSERT_EQ(DataLevel::saveTasks.size(), 2u);
    EXPECT_EQ(DataLevel::saveTasks[0].taskKey, "B");
    EXPECT_EQ(DataLevel::saveTasks[1].taskKey, "C");
    Frames(1);
    EXPECT_EQ(store()->LoadLevel("B")->levelType, Define::LevelType::video);
    EXPECT_EQ(Stored("C"), "<none>");
    Frames(1);
    EXPECT_EQ(store()->LoadLevel("C")->polys.size(), 3u);
    EXPECT_TRUE(DataLevel::taskRunning);  // it looks once more a frame later, finds nothing and stops
    Frames(1);
    EXPECT_FALSE(DataLevel::taskRunning);
}

TEST_F(DataLevelTest, LoadBeforeTheWriteGivesTheOlderVersionAndTheWriteTakesLaterChanges) {
    store()->CreateDataLevel("other", Define::LevelType::normal, Picture(1), false);  // keeps the queue busy
    auto rec = store()->CreateDataLevel("pic", Define::LevelType::normal, Picture(2), false);
    EXPECT_EQ(store()->LoadLevel("pic"), nullptr);  // queued, not yet written: nothing stored before
    Frames(2);
    rec->polys[1] = Status::RIGHT;
    store()->SaveLevel("other", store()->LoadLevel("other"));
    store()->SaveLevel("pic", rec);
    EXPECT_FALSE(store()->LoadLevel("pic")->isPainted(1));  // the previously stored version
    rec->polys[2] = Status::RIGHT;  // changed while waiting: the write includes it
    Frames(1);
    auto stored = store()->LoadLevel("pic");
    EXPECT_TRUE(stored->isPainted(1));
    EXPECT_TRUE(stored->isPainted(2));
}

TEST_F(DataLevelTest, CreateReturnsTheStoredRecordUnlessForced) {
    auto rec = store()->CreateDataLevel("pic", Define::LevelType::normal, Picture(2), false);
    rec->polys[2] = Status::RIGHT;
    store()->SaveLevel("pic", rec);
    Frames(1);
    auto again = store()->CreateDataLevel("pic", Define::LevelType::normal, Picture(2), false);
    EXPECT_TRUE(again->isPainted(2));
    EXPECT_TRUE(DataLevel::saveTasks.empty());
    auto fresh = store()->CreateDataLevel("pic", Define::LevelType::normal, Picture(2), true);
    EXPECT_FALSE(fresh->isPainted(2));
    EXPECT_EQ(DataLevel::saveTasks.size(), 1u);
}

TEST_F(DataLevelTest, FinishedListHoldsANameOnceAndIsWrittenWithoutFlush) {
    store()->SetFinishedLevel("a", true);
    store()->SetFinishedLevel("a", true);
    store()->SetFinishedLevel("b", true);
    store()->SetFinishedLevel("c", false);  // absent: nothing to remove, still written
    EXPECT_EQ(store()->LoadFinishedLevel(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Stored(DataLevel::FINISHED_LEVEL), R"(["a","b"])");
    EXPECT_TRUE(store()->isFinishedLevel("b"));
    store()->SetFinishedLevel("a", false);
    EXPECT_FALSE(store()->isFinishedLevel("a"));
    EXPECT_EQ(Stored(DataLevel::FINISHED_LEVEL), R"(["b"])");
}

TEST_F(DataLevelTest, MyWorksListIsReloadedOnEveryUseAndCleanedToNull) {
    store()->SetMyWorkLevel("x", true);
    store()->SetMyWorkLevel("x", true);
    store()->SetMyWorkLevel("y", true);
    EXPECT_EQ(Stored(DataLevel::MY_WORK_LEVEL), R"(["x","y"])");
    // Another writer of the key is seen on the next use.
    engine::Prefs::SetString(DataLevel::MY_WORK_LEVEL, R"(["z"])");
    EXPECT_TRUE(store()->isPlayed("z"));
    EXPECT_FALSE(store()->isPlayed("x"));
    store()->CleanWorksData();
    EXPECT_EQ(Stored(DataLevel::MY_WORK_LEVEL), "null");
    EXPECT_TRUE(store()->LoadMyWorkLevels().empty());
    store()->SetMyWorkLevel("w", true);
    EXPECT_EQ(Stored(DataLevel::MY_WORK_LEVEL), R"(["w"])");
}

TEST_F(DataLevelTest, StoredTextsReadAsTheRecordOrAsNone) {
    const struct {
        const char* text;
        bool record;
        bool setAside;
    } cases[] = {
        {"null", false, false},
        {" \n null \t", false, false},
        {"nul", false, true},
        {"[1]", false, true},
        {R"({"fileName":"pic","polys":{"2":1,"1":0,"2":0}})", true, false},
    };
    for (const auto& c : cases) {
        engine::Prefs::DeleteKey("pic.unreadable");
        engine::Prefs::SetString("pic", c.text);
        auto rec = store()->LoadLevel("pic");
        EXPECT_EQ(rec != nullptr, c.record) << c.text;
        EXPECT_EQ(Stored("pic.unreadable") != "<none>", c.setAside) << c.text;
        if (rec) {
            EXPECT_EQ(rec->fileName, "pic");
            EXPECT_EQ(rec->polys.size(), 2u);
            EXPECT_FALSE(rec->isPainted(2)) << "a repeated index ends with its last value";
        }
    }
}

TEST_F(DataLevelTest, UnreadableRecordIsSetAsideAndTreatedAsMissing) {
    engine::Prefs::SetString("pic", R"({"fileName":"pic","polys":{"one":1}})");
    EXPECT_EQ(store()->LoadLevel("pic"), nullptr);
    EXPECT_EQ(Stored("pic.unreadable"), R"({"fileName":"pic","polys":{"one":1}})");
    EXPECT_TRUE(log.ContainsSubstring("unreadable record 'pic'"));
    // The player plays on: a fresh record replaces it, the backup stays.
    auto rec = store()->CreateDataLevel("pic", Define::LevelType::normal, Picture(1), false);
    Frames(1);
    EXPECT_EQ(store()->LoadLevel("pic")->polys.size(), 1u);
    EXPECT_NE(Stored("pic.unreadable"), "<none>");

    engine::Prefs::SetString(DataLevel::FINISHED_LEVEL, "[1,2");
    EXPECT_TRUE(store()->LoadFinishedLevel().empty());

    // My Works is read on every use: the backup is written and flushed once, not on every read.
    engine::Prefs::SetString(DataLevel::MY_WORK_LEVEL, R"({"x":1})");
    EXPECT_FALSE(store()->isPlayed("x"));
    EXPECT_FALSE(engine::Prefs::hasPending());
    engine::Prefs::SetString("unrelated", "1");
    EXPECT_FALSE(store()->isPlayed("x"));
    EXPECT_TRUE(engine::Prefs::hasPending());
    store()->SetMyWorkLevel("x", true);
    EXPECT_TRUE(store()->isPlayed("x"));
    EXPECT_EQ(Stored("myWorkLevel.unreadable"), R"({"x":1})");
}

// An unreadable finished list is rebuilt from the records whose pieces are all placed, so a done
// picture does not open fully painted as a game that never ends.
TEST_F(DataLevelTest, UnreadableFinishedListIsRebuiltFromTheProgressRecords) {
    auto done = store()->CreateDataLevel("done", Define::LevelType::normal, Picture(2), true);
    for (auto& [index, status] : done->polys) status = Status::RIGHT;
    auto half = store()->CreateDataLevel("half", Define::LevelType::normal, Picture(2), true);
    half->polys[1] = Status::RIGHT;
    store()->SaveLevel("done", done);
    store()->SaveLevel("half", half);
    DataLevel::DrainSaveTasks();
    engine::Prefs::SetString("DataSettingSave", R"({"music":true})");  // another record: not a picture
    engine::Prefs::SetString(DataLevel::FINISHED_LEVEL, "[\"done\",");
    DataLevel::finishedLevel.reset();
    EXPECT_EQ(store()->LoadFinishedLevel(), (std::vector<std::string>{"done"}));
    EXPECT_TRUE(store()->isFinishedLevel("done"));
    EXPECT_FALSE(store()->isFinishedLevel("half"));
    EXPECT_EQ(Stored(DataLevel::FINISHED_LEVEL), R"(["done"])");
    EXPECT_EQ(Stored("finishedLevel.unreadable"), "[\"done\",");
}

TEST_F(DataLevelTest, PauseAndQuitWriteEveryQueuedRecord) {
    auto a = store()->CreateDataLevel("A", Define::LevelType::normal, Picture(1), false);
    auto b = store()->CreateDataLevel("B", Define::LevelType::normal, Picture(1), false);
    engine::Engine::SetPaused(true);
    EXPECT_TRUE(DataLevel::saveTasks.empty());
    EXPECT_FALSE(engine::Prefs::hasPending());  // and the store has written them out
    EXPECT_NE(Stored("A"), "<none>");
    EXPECT_NE(Stored("B"), "<none>");
    engine::Engine::SetPaused(false);
    b->polys[1] = Status::RIGHT;
    store()->SaveLevel("B", b);
    engine::Engine::Shutdown();
    EXPECT_EQ(Stored("B"), b->ToJson());
    EXPECT_FALSE(engine::Prefs::hasPending());
}

}  // namespace
