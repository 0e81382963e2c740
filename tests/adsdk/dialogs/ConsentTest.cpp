// The consent dialog through the real start-up: the kill-switch reply over HTTP, the stored
// record, the player's answer, and what the ad networks are told.
#include "../SdkDialogTemplates.h"
#include "../SdkFixture.h"
#include "../SdkTestServer.h"

#include "adsdk/AdLogicManager.h"
#include "adsdk/DataGDPRConfirm.h"
#include "adsdk/UIGDPRConfirmDialog.h"
#include "engine/core/World.h"

using OndrelSDK::AdLogicManager;
using OndrelSDK::DataGDPRConfirm;
using OndrelSDK::UIGDPRConfirmDialog;
using OndrelSDK::WatchDog;

namespace {

// Passed as the default when reading the record, so a record that was never written can be told
// apart from a stored one.
const char* kNone = "(none)";

class ConsentTest : public SdkFixture {
protected:
    // Skips dialogs that exist but are not active, so a null result means none is showing, not
    // that none was created.
    UIGDPRConfirmDialog* OpenDialog() {
        for (auto* d : engine::World::Get().FindObjectsOfType<UIGDPRConfirmDialog>())
            if (d->GetDialogActiveSelf()) return d;
        return nullptr;
    }
    std::string Stored() { return engine::Prefs::GetString(DataGDPRConfirm::GDPRConfirmName, kNone); }

    SdkTestServer server;
};

// The record as first made: agree is already true before anyone has answered, so firstShow is what
// tells that the question is still open.
const char* kUnanswered = R"({"firstShow":true,"agree":true})";
const char* kAgreed = R"({"firstShow":false,"agree":true})";
const char* kDisagreed = R"({"firstShow":false,"agree":false})";

TEST_F(ConsentTest, AskedOnceWhenTheKillSwitchWantsItAndTheAnswerIsKept) {
    enum class Reply { AdsOn, Consent, AdsOff, Unreachable };
    enum class Answer { None, Agree, Disagree, CloseOnly };
    enum class Told { NoNetwork, Agreed, NotAgreed };
    struct Case {
        const char* what;
        Reply reply;
        const char* storedBefore;  // null: nothing stored yet
        Answer answer;
        bool shown;
        Told told;
        const char* storedAfter;
    };
    // Told is what the network heard at start-up, before the player pressed anything. That is why
    // "first run, agreed" has NotAgreed: while consent is wanted and unanswered, the network is
    // started without it. The answer reaches the record at once, and the "agreed last run" row
    // shows it being passed on at the next start.
    const Case cases[] = {
        {"no consent needed", Reply::AdsOn, nullptr, Answer::None, false, Told::Agreed, kUnanswered},
        {"first run, agreed", Reply::Consent, nullptr, Answer::Agree, true, Told::NotAgreed, kAgreed},
        {"first run, disagreed", Reply::Consent, nullptr, Answer::Disagree, true, Told::NotAgreed, kDisagreed},
        // Closed without an answer (the back key): asked again next time.
        {"first run, closed", Reply::Consent, nullptr, Answer::CloseOnly, true, Told::NotAgreed, kUnanswered},
        {"left open last run", Reply::Consent, kUnanswered, Answer::Agree, true, Told::NotAgreed, kAgreed},
        {"disagreed last run", Reply::Consent, kDisagreed, Answer::None, false, Told::NotAgreed, kDisagreed},
        {"agreed last run", Reply::Consent, kAgreed, Answer::None, false, Told::Agreed, kAgreed},
        {"disagreed, no consent needed now", Reply::AdsOn, kDisagreed, Answer::None, false, Told::NotAgreed,
         kDisagreed},
        {"ads off", Reply::AdsOff, nullptr, Answer::Disagree, true, Told::NoNetwork, kDisagreed},
        // Nothing asked the record: it is not even made.
        {"kill switch unreachable", Reply::Unreachable, nullptr, Answer::None, false, Told::NoNetwork, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a new SDK start with no stored record, so the fixture is closed and
        // opened again by hand. Replies and settings must come after this, or they would be lost
        // with the old state.
        TearDown();
        SetUp();
        sdkdialogs::RegisterConsentDialog();
        remote->Set("ad_provider", "fb=1");
        remote->Set("ad_opts", "full_on=1;rewardedvideo_on=1");
        OndrelSDK::SdkSettings::Get().contentServerUrl = server.Base();
        switch (c.reply) {
            case Reply::AdsOn: server.Reply("/watch/cat.php", R"({"is_hit":0,"is_teu":0})"); break;
            case Reply::Consent: server.Reply("/watch/cat.php", R"({"is_hit":0,"is_teu":1})"); break;
            case Reply::AdsOff: server.Reply("/watch/cat.php", R"({"is_hit":1,"is_teu":0})"); break;
            case Reply::Unreachable:
                // An explicit kill-switch address overrides the one derived from the content
                // server, so only this request fails.
                OndrelSDK::SdkSettings::Get().watchDogUrl = "http://127.0.0.1:1/watch/cat.php";
                break;
        }
        // The record has to be in place before InitAds, so that start-up meets it as left by an
        // earlier run.
        if (c.storedBefore) engine::Prefs::SetString(DataGDPRConfirm::GDPRConfirmName, c.storedBefore);

        // Two separate canvases let the parent check below tell whether the dialog went to the
        // SDK's canvas or to the one the game passed in.
        auto* sdkCanvas = engine::GameObject::Create<engine::RectTransform>("AdCanvas");
        auto* gameCanvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        AdLogicManager::Instance()->InitAds(sdkCanvas->transform());
        // The game asks on its first frame, before the kill switch has answered: too early.
        AdLogicManager::Instance()->ShowGDPRDialog(gameCanvas->transform());
        EXPECT_EQ(OpenDialog(), nullptr);
        // With no reply the kill switch cannot be waited on through isInit, so this waits until
        // the request queue has emptied instead.
        if (c.reply == Reply::Unreachable)
            ASSERT_TRUE(FramesUntil([&] { return QueueIdle(); }, 20));
        else
            ASSERT_TRUE(FramesUntil([&] { return WatchDog::Instance()->isInit(); }));
        // When no network should start there is no event to wait for; thirty frames give a wrongly
        // started one time to appear before the adapters are checked.
        if (c.told == Told::NoNetwork)
            Frames(30);
        else
            ASSERT_TRUE(FramesUntil([&] { return !announced.empty(); }));

        UIGDPRConfirmDialog* dialog = OpenDialog();
        ASSERT_EQ(dialog != nullptr, c.shown);
        if (c.told == Told::NoNetwork) {
            EXPECT_TRUE(adapters.empty());
        } else {
            ASSERT_EQ(adapters.count("fb"), 1u);
            // Read before any button is invoked, so it holds the state given at start-up and not
            // the player's answer.
            EXPECT_EQ(Ad("fb").gdprAgreeState, c.told == Told::Agreed);
        }
        if (dialog) {
            // Over the game, on the SDK's canvas.
            EXPECT_EQ(dialog->transform()->parent(), sdkCanvas->transform());
            // Asking again while it is open makes no second one.
            AdLogicManager::Instance()->ShowGDPRDialog(gameCanvas->transform());
            EXPECT_EQ(engine::World::Get().FindObjectsOfType<UIGDPRConfirmDialog>().size(), 1u);
            switch (c.answer) {
                case Answer::Agree: dialog->mAgreeBtn->onClick.Invoke(); break;
                case Answer::Disagree: dialog->mDisagreeBtn->onClick.Invoke(); break;
                case Answer::CloseOnly: dialog->Close(); break;
                case Answer::None: break;
            }
            // The dialog is given one frame to go, and the search then checks that the object
            // itself is gone, not merely inactive.
            Frames(1);
            EXPECT_TRUE(engine::World::Get().FindObjectsOfType<UIGDPRConfirmDialog>(true).empty())
                << "a closed consent dialog goes";
        }
        EXPECT_EQ(Stored(), c.storedAfter);
        // CloseOnly is left out because closing leaves firstShow true, so the question is still
        // open.
        if (dialog && c.answer != Answer::CloseOnly) {
            // Answered: not offered again in this run.
            AdLogicManager::Instance()->ShowGDPRDialog(gameCanvas->transform());
            EXPECT_EQ(OpenDialog(), nullptr);
        }
    }
}

// Merely asking for the instance writes the default record, and each setter saves straight away
// without a separate call.
TEST_F(ConsentTest, RecordStoredAtOnceAndUnreadableTextSetAside) {
    DataGDPRConfirm* data = DataGDPRConfirm::Instance();
    EXPECT_EQ(Stored(), kUnanswered);
    data->SetGDPRAgreeState(false);
    EXPECT_EQ(Stored(), R"({"firstShow":true,"agree":false})");
    data->SetGDPRFirstShow(false);
    EXPECT_EQ(Stored(), kDisagreed);

    // Restarting the fixture makes the next Instance call read the stored text again; the pointer
    // from before is not used after this.
    TearDown();
    SetUp();
    // JSON cut off in the middle. The default record replaces it, and the original text is kept
    // under the same key with ".unreadable" added.
    engine::Prefs::SetString(DataGDPRConfirm::GDPRConfirmName, "{\"firstShow\":");
    DataGDPRConfirm* fresh = DataGDPRConfirm::Instance();
    EXPECT_TRUE(fresh->GetGDPRFirstShow());
    EXPECT_EQ(Stored(), kUnanswered);
    EXPECT_EQ(engine::Prefs::GetString(std::string(DataGDPRConfirm::GDPRConfirmName) + ".unreadable", ""),
              "{\"firstShow\":");
}

// A template the game forgot must not keep the networks from starting.
TEST_F(ConsentTest, MissingTemplateLeavesTheNetworksStarting) {
    // RegisterConsentDialog is deliberately not called here, while the reply below does ask for
    // consent, so start-up wants a dialog it cannot build.
    remote->Set("ad_provider", "fb=1");
    OndrelSDK::SdkSettings::Get().contentServerUrl = server.Base();
    server.Reply("/watch/cat.php", R"({"is_hit":0,"is_teu":1})");
    AdLogicManager::Instance()->InitAds(engine::GameObject::Create<engine::RectTransform>("AdCanvas")->transform());
    ASSERT_TRUE(FramesUntil([&] { return !announced.empty(); }));
    // With no dialog there is no answer, so the network starts but is told that consent was not
    // given.
    EXPECT_FALSE(Ad("fb").gdprAgreeState);
    EXPECT_THROW(AdLogicManager::Instance()->ShowGDPRDialog(nullptr), std::runtime_error);
}

}  // namespace
