// The player's settings, user and statistics records: stored forms, defaults and the play day.
#include <gtest/gtest.h>

#include "catalog/DataMenuGameLevels.h"
#include "catalog/DataSetting.h"
#include "catalog/DataStatistics.h"
#include "catalog/DataUser.h"
#include "PlayerRecordsFixture.h"

namespace {

using engine::Prefs;

// Calling Instance is the only trigger here: no setter runs, yet each record is already in the
// store as JSON.
TEST_F(PlayerRecordsTest, DefaultsAreStoredAtOnceUnderTheirKeys) {
    DataSetting::Instance();
    DataUser::Instance();
    DataStatistics::Instance();
    DataMenuGameLevels::Instance();
    EXPECT_EQ(Prefs::GetString("DataSettingSave"), R"({"sound":true,"music":true,"highlight":true})");
    EXPECT_EQ(Prefs::GetString("DataUserSave"), R"({"coins":0,"bestScore":0})");
    // firstTimestamp is taken from the fixture's fixed clock, which is why it can be compared as
    // text. The double t in resttPolyName is part of the stored key, so a renamed key fails here
    // and would no longer match records already saved.
    EXPECT_EQ(Prefs::GetString("DataStatistics"),
              R"({"isRated":false,"playtimes":0,"firstTimestamp":1700000000,"restPolyValue":0.0,"resttPolyName":""})");
    EXPECT_EQ(Prefs::GetString("DataMenuGameLevelsSave"),
              R"([{"levelsIsShow":[false,false,false,false,false,false,false,false,false,false]}])");
    EXPECT_FALSE(Prefs::hasPending());  // every save is flushed
}

// The strings have to be in the store before the first Instance call, because a record is read
// when its singleton is created.
TEST_F(PlayerRecordsTest, StoredRecordsAreLoadedOnCreation) {
    Prefs::SetString("DataSettingSave", R"({"sound":false,"music":true,"highlight":false})");
    Prefs::SetString("DataUserSave", R"({"coins":-3,"bestScore":9})");
    Prefs::SetString("DataMenuGameLevelsSave", R"([{"levelsIsShow":[true]},{"levelsIsShow":[]}])");
    EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
    EXPECT_TRUE(DataSetting::Instance()->GetMusic());
    EXPECT_FALSE(DataSetting::Instance()->GetHighlight());
    // A negative balance is loaded as it stands, not raised to zero.
    EXPECT_EQ(DataUser::Instance()->GetDataUser().coins, -3);
    EXPECT_EQ(DataMenuGameLevels::Instance()->saves.size(), 2u);
    // Lists of one and zero flags keep their lengths; loading does not pad them to the ten flags
    // of a default record.
    EXPECT_EQ(Prefs::GetString("DataMenuGameLevelsSave"), R"([{"levelsIsShow":[true]},{"levelsIsShow":[]}])");
}

TEST_F(PlayerRecordsTest, SwitchesAreSavedAndTheMusicSwitchDrivesTheMusic) {
    std::vector<bool> music;
    DataSetting::musicSwitch = [&](bool on) { music.push_back(on); };
    // Music is on by default, so this call changes nothing, yet the switch still fires. That gives
    // the leading true in the expected list; the sound and highlight setters add no entry.
    DataSetting::Instance()->SetMusic(true);
    DataSetting::Instance()->SetGameSound(false);
    DataSetting::Instance()->SetHighlight(false);
    DataSetting::Instance()->SetMusic(false);
    // The switch is static and its lambda refers to the local vector, so it must be reset before
    // this test returns.
    DataSetting::musicSwitch = nullptr;
    EXPECT_EQ(music, (std::vector<bool>{true, false}));
    EXPECT_EQ(Prefs::GetString("DataSettingSave"), R"({"sound":false,"music":false,"highlight":false})");
}

// Coins go 0 + 1 + 4 - 7 = -2. The best score only rises: 5 after 7 leaves 7.
TEST_F(PlayerRecordsTest, CoinsAndBestScore) {
    DataUser* user = DataUser::Instance();
    user->AddCoin();
    user->AddCoins(4);
    user->ReduceCoins(7);  // no lower bound
    user->SetBestScore(7);
    user->SetBestScore(5);
    EXPECT_EQ(user->GetDataUser().coins, -2);
    EXPECT_EQ(user->GetDataUser().bestScore, 7);
    // Restart clears the world that held the singleton, so the pointer from before is not used
    // again and the score is read through a new Instance call.
    Restart();
    EXPECT_EQ(Prefs::GetString("DataUserSave"), R"({"coins":-2,"bestScore":7})");
    EXPECT_EQ(DataUser::Instance()->GetDataUser().bestScore, 7);
}

// The answer is false at a count of 0, true at 1 and false again from 2, so it must be asked after
// StartGame has counted the picture.
TEST_F(PlayerRecordsTest, IsFirstPlayOnlyWhileExactlyOnePictureWasOpened) {
    DataStatistics* stats = DataStatistics::Instance();
    EXPECT_FALSE(stats->IsFirstPlay());
    stats->StartGame();
    EXPECT_TRUE(stats->IsFirstPlay());
    stats->StartGame();
    EXPECT_FALSE(stats->IsFirstPlay());
    EXPECT_EQ(stats->playTimes(), 2);
    Restart();
    EXPECT_EQ(DataStatistics::Instance()->playTimes(), 2);
}

// The day is the whole number of elapsed days plus one: 86399 seconds give 0 + 1 = 1, 86400 give 1
// + 1 = 2, and 10 * 86400 + 5 give 11. Negative spans stay at day 1, where the bare formula would
// give -89 for 90 days back.
TEST_F(PlayerRecordsTest, PlayDayCountsWholeDaysFromTheFirstStart) {
    const int64_t first = now;
    DataStatistics* stats = DataStatistics::Instance();
    struct Case {
        int64_t offset;
        int day;
    };
    const Case cases[] = {
        {0, 1}, {86399, 1}, {86400, 2}, {2 * 86400 - 1, 2}, {10 * 86400 + 5, 11},
        {-1, 1},  // a clock set before the first start
        {-90 * 86400, 1},
    };
    for (const auto& c : cases) {
        // The first start was recorded when the singleton was created, so moving the clock changes
        // only the elapsed time.
        now = first + c.offset;
        EXPECT_EQ(stats->GetPlayDay(), c.day) << c.offset;
    }
    now = first + 86400;
    // The loop has already logged the 86400 case, so without this the check below could pass on
    // that older line.
    log.Clear();
    stats->GetPlayDay();
    EXPECT_TRUE(log.Contains("mosalo: get play day. seconds = 86400 day = 2"));
}

// The limit itself counts as too early: 1535760000 is replaced by the same number, which shows
// only in the log, while 1535760001 is kept.
TEST_F(PlayerRecordsTest, AFirstStartDatedUpTo2018September1IsMovedThere) {
    struct Case {
        int64_t stored;
        int64_t after;
    };
    const Case cases[] = {{0, 1535760000}, {1535760000, 1535760000}, {-5, 1535760000}, {1535760001, 1535760001}};
    for (const auto& c : cases) {
        Prefs::SetString("DataStatistics", R"({"isRated":true,"playtimes":3,"firstTimestamp":)" +
                                               std::to_string(c.stored) + R"(,"restPolyValue":0.5,"resttPolyName":"p"})");
        // Drops the singleton of the previous round, so that the next Instance call loads the
        // string just written.
        Restart();
        log.Clear();
        DataStatistics* stats = DataStatistics::Instance();
        EXPECT_TRUE(log.Contains("mosalo: data statistics init"));
        EXPECT_EQ(stats->dataSave.firstTimestamp, c.after) << c.stored;
        const bool replaced = c.stored <= DataStatistics::EARLIEST_FIRST_START;
        EXPECT_EQ(log.Contains("mosalo: firstTimestamp = " + std::to_string(c.stored) + " di = 1535760000"), replaced);
        // The corrected date must also be in the store, not just in memory, as soon as the record
        // is loaded.
        EXPECT_EQ(Prefs::GetString("DataStatistics").find("\"firstTimestamp\":" + std::to_string(c.after)) !=
                      std::string::npos,
                  true);
        // Only the date is replaced; the other fields of the stored record survive.
        EXPECT_TRUE(stats->isRated());
        EXPECT_EQ(stats->GetRestPolyName(), "p");
    }
}

// 0.25 has an exact binary form, so its stored text can be compared without rounding digits.
TEST_F(PlayerRecordsTest, RestPolyReportIsKeptUntilCleared) {
    DataStatistics::Instance()->SetRestPoly("pic3", 0.25f);
    Restart();
    DataStatistics* stats = DataStatistics::Instance();
    EXPECT_EQ(stats->GetRestPolyName(), "pic3");
    EXPECT_FLOAT_EQ(stats->GetRestPolyValue(), 0.25f);
    EXPECT_NE(Prefs::GetString("DataStatistics").find(R"("restPolyValue":0.25,"resttPolyName":"pic3")"),
              std::string::npos);
    stats->ClearRestPoly();
    EXPECT_EQ(stats->GetRestPolyName(), "");
    EXPECT_EQ(stats->GetRestPolyValue(), 0.0f);
}

// Covers two kinds of failure: valid JSON with a value of the wrong type, and text that is not
// JSON at all.
TEST_F(PlayerRecordsTest, UnreadableRecordsAreSetAsideAndTheDefaultsUsed) {
    Prefs::SetString("DataStatistics", R"({"playtimes":"many"})");
    Prefs::SetString("DataSettingSave", "{broken");
    DataStatistics* stats = DataStatistics::Instance();
    EXPECT_TRUE(log.ContainsSubstring("InitData exception = "));
    EXPECT_EQ(stats->playTimes(), 0);
    // The fallback is a fresh record, so its first start is the current clock time.
    EXPECT_EQ(stats->dataSave.firstTimestamp, now);
    // The rejected text is kept unchanged under the key plus ".unreadable", because the defaults
    // take over the main key.
    EXPECT_EQ(Prefs::GetString("DataStatistics.unreadable"), R"({"playtimes":"many"})");
    EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
    EXPECT_EQ(Prefs::GetString("DataSettingSave.unreadable"), "{broken");
    EXPECT_EQ(Prefs::GetString("DataSettingSave"), R"({"sound":true,"music":true,"highlight":true})");
}

}  // namespace
