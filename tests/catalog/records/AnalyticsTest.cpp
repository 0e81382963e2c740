// Analytics events (the log line, the service hand-over, the JSON-lines file) and the reminder
// notification.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "adsdk/UmengConst.h"
#include "catalog/NotificationSender.h"
#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/platform/services/DesktopAnalytics.h"
#include "engine/platform/services/DesktopNotifications.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"
#include "PlayerRecordsFixture.h"

namespace {

using OndrelGame::NotificationSender;

// The services, output file, path overrides and settings these tests replace are process-wide, so
// a test that changes another such global must also have it undone in TearDown, or the change
// leaks into later tests.
class AnalyticsTest : public PlayerRecordsTest {
protected:
    // Runs after the test body, when the body's local temporary folders are already gone, so the
    // output file and data path may still name a deleted folder until they are reset here. The
    // base fixture is torn down last.
    void TearDown() override {
        engine::Analytics::SetCurrent(nullptr);
        engine::Analytics::SetOutputFile("");
        engine::Notifications::SetCurrent(nullptr);
        engine::Paths::ResetForTests();
        engine::Settings::Set("appDisplayName", nullptr);  // null reads as unset
        PlayerRecordsTest::TearDown();
    }
    // Makes a recorder the current service and returns a plain pointer for inspecting it. The
    // pointer is taken before the move, which leaves `rec` null. Ownership passes to SetCurrent,
    // so don't use the pointer once another service has been set.
    engine::RecordingAnalytics* RecordAnalytics() {
        auto rec = std::make_unique<engine::RecordingAnalytics>();
        auto* raw = rec.get();
        engine::Analytics::SetCurrent(std::move(rec));
        return raw;
    }
};

TEST_F(AnalyticsTest, EventsAreLoggedInTheirFixedFormsAndHandedOn) {
    auto* rec = RecordAnalytics();
    UmengEvent* umeng = UmengEvent::Instance();
    umeng->Init();
    umeng->UmengOnEvent(UmengConst::MENU_CLICK);
    umeng->UmengOnEvent(UmengConst::PICTURE_ENTER, "pic12");
    umeng->UmengStartLevel("L1");
    umeng->UmengFinishLevel("L1");
    umeng->UmengFailLevel("L2");
    EXPECT_TRUE(log.Contains("============umeng onevent: menu_click============="));
    EXPECT_TRUE(log.Contains("============umeng onevent: picture_enter:pic12============="));
    EXPECT_TRUE(log.Contains("UmengStartLevel umengid: L1"));
    EXPECT_TRUE(log.Contains("UmengFinishLevel umengid: L1"));
    EXPECT_TRUE(log.Contains("UmengFailLevel umengid: L2"));
    EXPECT_EQ(rec->initCount, 1);
    using R = engine::RecordingAnalytics::Record;
    // An event sent without a value is recorded as nullopt, not as an empty string, so the two
    // stay distinguishable.
    EXPECT_EQ(rec->events, (std::vector<R>{{"menu_click", std::nullopt}, {"picture_enter", "pic12"}}));
    ASSERT_EQ(rec->levels.size(), 3u);
    // Index 2 is the third level call, after the start and finish of L1.
    EXPECT_EQ(rec->levels[2].mark, engine::Analytics::LevelMark::Fail);
}

TEST_F(AnalyticsTest, DesktopServiceWritesOneJsonLinePerEvent) {
    testsupport::TempDir dir;
    const std::string file = dir.str() + "/events.jsonl";
    engine::Analytics::SetCurrent(std::make_unique<engine::DesktopAnalytics>());
    UmengEvent::Instance()->UmengOnEvent(UmengConst::EX_NO_VIDEO);  // no file yet: nothing written
    engine::Analytics::SetOutputFile(file);
    UmengEvent::Instance()->UmengOnEvent(UmengConst::MENU_CLICK);
    // The quotes test the escaping: written raw they would break the line's JSON, and the parse
    // below would throw.
    UmengEvent::Instance()->UmengOnEvent(UmengConst::DAILY_PRE_NEXT, "pre \"quoted\"");
    // The file is read while the service is still current, so each event has to be on disk by the
    // time its call returns.
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // Three events were sent but two lines are expected, because the first came before there was
    // an output file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["id"], "menu_click");
    EXPECT_TRUE(lines[0]["value"].is_null());
    EXPECT_EQ(lines[1]["value"], "pre \"quoted\"");
    // A lower bound on a Unix time in seconds: a zero or a count since program start would fail
    // it.
    EXPECT_GT(lines[1]["time"].get<double>(), 1.5e9);
}

TEST_F(AnalyticsTest, EventIdsAreUniqueLowerCaseAndTheSdkCopyAgrees) {
    std::set<std::string> ids;
    for (const char* id : UmengConst::ALL) {
        ids.insert(id);
        // The casts matter because the character tests are undefined for negative values, which a
        // plain char can hold.
        for (const char* c = id; *c; ++c)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(*c)) || std::isdigit(static_cast<unsigned char>(*c)) ||
                        *c == '_')
                << id;
    }
    // The set folds duplicates, so a repeated id makes the count fall short. Adding an id to the
    // list means raising this number too.
    EXPECT_EQ(ids.size(), 46u);
    std::set<std::string> sdk(OndrelSDK::UmengConst::ALL.begin(), OndrelSDK::UmengConst::ALL.end());
    EXPECT_EQ(sdk.size(), 13u);
    for (const auto& id : sdk) {
        EXPECT_TRUE(ids.count(id)) << id;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(id.rfind("ad_", 0), 0u) << id;
    }
    // Compares the text, since the two constants may be separate arrays at different addresses.
    EXPECT_STREQ(OndrelSDK::UmengConst::AD_REWARDVIDEO_FINISH, UmengConst::AD_REWARDVIDEO_FINISH);
    // The constant's name and its id differ here; it is the id text that gets reported.
    EXPECT_STREQ(UmengConst::PICTURE_SHARE, "selfie_save");
}

// Each event an adapter reports that is counted has an id of its own from the advertising list;
// closes and the SDK's open and close notices are not counted.
TEST(AnalyticsIdsTest, EachCountedAdEventHasItsOwnIdFromTheList) {
    using E = OndrelSDK::AdBase::AdEvent;
    const std::set<E> uncounted = {E::interstitial_closed, E::rewardvideo_closed, E::ad_will_open, E::ad_closed};
    const std::set<std::string> list(OndrelSDK::UmengConst::ALL.begin(), OndrelSDK::UmengConst::ALL.end());
    std::set<std::string> used;
    // Walks the enum by number, which relies on contiguous values from 0 with ad_closed last. An
    // event added after ad_closed would not be covered.
    for (int i = 0; i <= static_cast<int>(E::ad_closed); ++i) {
        const E event = static_cast<E>(i);
        const char* id = OndrelSDK::UmengConst::ForEvent(event);
        if (uncounted.count(event)) {
            EXPECT_EQ(id, nullptr) << i;
            continue;
        }
        // Has to stop the test on null, because the next lines build a std::string from the
        // pointer.
        ASSERT_NE(id, nullptr) << i;
        EXPECT_TRUE(list.count(id)) << id;
        EXPECT_TRUE(used.insert(id).second) << id << " names two events";
    }
    // Every id but the placements' own is an adapter's event.
    EXPECT_EQ(used.size() + 1, list.size());
    EXPECT_FALSE(used.count(OndrelSDK::UmengConst::AD_NATIVE_SHOW));
}

TEST_F(AnalyticsTest, ReminderIsScheduledOnEachPauseAndCancelledOnResume) {
    auto rec = std::make_unique<engine::RecordingNotifications>();
    auto* notes = rec.get();
    notes->now = 1000;
    engine::Notifications::SetCurrent(std::move(rec));
    NotificationSender* sender = NotificationSender::Instance();
    sender->Init();
    EXPECT_FALSE(notes->lastOptions.handleReceived);
    EXPECT_EQ(notes->lastOptions.startId, 0);
    EXPECT_FALSE(notes->lastOptions.autoIds);
    EXPECT_TRUE(notes->tap);

    sender->Send(NotificationSender::LONG_TIME_NO_SEE);  // paused
    sender->Send(NotificationSender::LONG_TIME_NO_SEE);  // paused again without a resume
    // Both sends use id 10001, so the second replaces the first instead of adding another
    // reminder.
    ASSERT_EQ(notes->Pending().size(), 1u);
    const auto reminder = notes->Pending()[0];
    EXPECT_EQ(reminder.id, 10001);
    // The delay is 82800 s, or 23 hours, counted from the recorder's fixed clock: 1000 + 82800 =
    // 83800.
    EXPECT_EQ(reminder.due, 1000 + 82800);
    EXPECT_EQ(reminder.title, "Poly Puzzle");
    EXPECT_EQ(reminder.text,
              " \xF0\x9F\x8E\xA8 A new picture is waiting for its colours. Come back and place a few pieces! "
              "\xF0\x9F\x98\x8D ");
    sender->CancelAll();  // resumed
    EXPECT_TRUE(notes->Pending().empty());
    // The first "init" comes from Init; each Send then initializes again before scheduling, while
    // CancelAll goes straight to cancelling.
    EXPECT_EQ(notes->calls, (std::vector<std::string>{"init", "init", "schedule 10001", "init", "schedule 10001",
                                                      "cancel all"}));

    // A maker's own words come from the settings.
    engine::Settings::Set("reminderText", "Your picture misses you.");
    sender->Send(NotificationSender::LONG_TIME_NO_SEE);
    // Clearing the setting before the check shows that the text was fixed when Send ran.
    engine::Settings::Set("reminderText", nullptr);
    ASSERT_EQ(notes->Pending().size(), 1u);
    EXPECT_EQ(notes->Pending()[0].text, "Your picture misses you.");
    sender->CancelAll();

    sender->Send(NotificationSender::TEST);
    sender->Send(42);  // unknown: nothing
    ASSERT_EQ(notes->Pending().size(), 1u);
    // The test notification is due 10 s after the fixed clock's 1000.
    EXPECT_EQ(notes->Pending()[0].due, 1010);
    EXPECT_EQ(notes->Pending()[0].text, "\xF0\x9F\x8E\x81 test notifications");
    sender->Cancel(NotificationSender::TEST);
    EXPECT_TRUE(notes->Pending().empty());

    // A service that does not come up schedules nothing and cancels nothing.
    notes->initializes = false;
    sender->Send(NotificationSender::LONG_TIME_NO_SEE);
    EXPECT_TRUE(notes->Pending().empty());
    // Counted after the failed Send, so whatever that call recorded is not blamed on CancelAll.
    const size_t calls = notes->calls.size();
    sender->CancelAll();
    EXPECT_EQ(notes->calls.size(), calls);
}

TEST_F(AnalyticsTest, DesktopScheduleIsKeptInTheDataFolderAcrossRestarts) {
    testsupport::TempDir dir;
    engine::Paths::SetPersistentDataPath(dir.str());
    engine::Settings::Set("appDisplayName", "Tiles");
    // The clock stands at 500, so the saved due time below is 500 + 82800 = 83300.
    engine::Notifications::SetCurrent(std::make_unique<engine::DesktopNotifications>([] { return int64_t{500}; }));
    NotificationSender::Instance()->Init();
    NotificationSender::Instance()->Send(NotificationSender::LONG_TIME_NO_SEE);
    EXPECT_TRUE(log.ContainsSubstring("notifications: scheduled 10001 in 82800 s"));
    auto saved = nlohmann::json::parse(engine::Files::ReadText(engine::DesktopNotifications::FilePath()));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["id"], 10001);
    EXPECT_EQ(saved[0]["due"], 83300);

    // A second instance stands in for a restart: it shares no memory with the first, so what it
    // reports as pending has come from the file.
    engine::DesktopNotifications again;
    ASSERT_TRUE(again.Initialize({}));
    ASSERT_EQ(again.Pending().size(), 1u);
    EXPECT_EQ(again.Pending()[0].title, "Tiles");
    again.CancelAll();
    // Cancelling must reach the file as well, or the reminder would return at the next start.
    EXPECT_EQ(nlohmann::json::parse(engine::Files::ReadText(engine::DesktopNotifications::FilePath())).size(), 0u);
}

}  // namespace
