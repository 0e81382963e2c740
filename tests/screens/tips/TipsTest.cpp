// The hint dialog with a real SDK behind it, the guide's pages, the rating stars, the options'
// links and switches, the saved-photo notice and the developer tools.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "../../adsdk/PromotionReplies.h"
#include "adsdk/AdBase.h"
#include "adsdk/AdInitObject.h"
#include "adsdk/AdSdk.h"
#include "adsdk/PubSub.h"
#include "adsdk/RateController.h"
#include "adsdk/SdkSettings.h"
#include "adsdk/WatchDog.h"
#include "catalog/DataSetting.h"
#include "catalog/DataUser.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/io/Assets.h"
#include "engine/io/Prefs.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/services/RemoteSettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "puzzle/ItemHint.h"
#include "puzzle/UITipSaved.h"
#include "screens/DevToolkit.h"
#include "screens/ScrollPage.h"
#include "screens/UIGuide.h"
#include "screens/UIHintFetch.h"
#include "screens/UIOption.h"
#include "screens/UIPopup.h"
#include "screens/UITipRate.h"
#include "screens/UITipVideoUnavailable.h"
#include "screens/VipTools.h"
#include "screens/game/GameFixture.h"
#include "support/RecordingUrlOpener.h"
#include "support/SceneControl.h"
#include "support/ScriptedRemoteSettings.h"

namespace {

using gametest::GameTest;
using gametest::GridPicture;

// A network whose video the test loads and finishes by hand.
class VideoAdapter : public OndrelSDK::AdBase {
public:
    // What IsVideoLoaded reports. It starts false, so after StartSdk no video is available until
    // the test sets it.
    bool videoReady = false;
    // Showing a video only counts up here. Nothing is earned until the test calls FinishVideo,
    // which lets it look at the state in between.
    int videoShows = 0;
    // The same name as the admob key in the ad_provider value that StartSdk sets.
    std::string ToString() const override { return "admob"; }
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestVideo() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial() override {}
    void ShowRewardedVideo() override { ++videoShows; }
    bool IsBannerLoaded() override { return false; }
    bool IsInterstitalLoaded() override { return false; }
    bool IsVideoLoaded() override { return videoReady; }
    void SetMute() override {}
    // Plays a video watched to its end: finished is reported first, closed second. The adapter
    // must have been through Init before, since that hands it the SDK's event callback.
    void FinishVideo() {
        SafeCallback(AdEvent::rewardvideo_finished);
        SafeCallback(AdEvent::rewardvideo_closed);
    }
};

// Fixture for dialogs that may need a running ad SDK. Tests that never call StartSdk run without a
// video network, and the teardown serves both kinds.
class TipsTest : public GameTest {
protected:
    void TearDown() override {
        // Requests still under way get up to 600 frames to end while the SDK state they may report
        // to is still in place. The loop stops at once when none is active.
        for (int i = 0; i < 600 && engine::WebRequest::activeCount() > 0; ++i) Frames(1);
        // This state is global and would reach the next test. The listener added by StartSdk also
        // captures this fixture, so it has to go before the fixture does.
        OndrelSDK::SdkSettings::Get() = OndrelSDK::SdkSettings{};
        OndrelSDK::PubSub::Cleanup();
        engine::RemoteSettings::SetCurrent(nullptr);
        engine::UrlOpener::SetCurrent(nullptr);
        GameTest::TearDown();
    }
    // The SDK started on a remote configuration with rewarded videos on and one network.
    VideoAdapter* StartSdk(const std::map<std::string, std::string>& changes = {}) {
        auto remote = std::make_unique<engine::ScriptedRemoteSettings>();
        std::map<std::string, std::string> values = {
            {"ad_provider", "admob=1"},
            {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
            {"full_opts_extra", "times=3;video_cap=5;video_menu=10;delay=0;rewardedvideo=1"},
            {"video_opts", "admob_v=1"},
            {"admob_ids", "admob_v=v1;app_key=k1"},
        };
        // A change replaces the whole value of its key, it is not merged into it: ad_provider
        // "own=1;admob=1" takes the place of "admob=1", while a key not listed above, such as
        // app_opts, is added.
        for (auto& [k, v] : changes) values[k] = v;
        for (auto& [k, v] : values) remote->Set(k, v);
        engine::RemoteSettings::SetCurrent(std::move(remote));
        // Registered before InitAds, because the adapter is created in answer to the message and
        // InitAds sets off the start that leads to it.
        OndrelSDK::PubSub::AddListener(
            OndrelSDK::AdSdk::MESSAGE_ADSDK_INIT,
            OndrelSDK::Action<OndrelSDK::AdInitObject>([this](OndrelSDK::AdInitObject init) {
                adapter = std::make_shared<VideoAdapter>();
                adapter->Init(init.canvasGo, init.adConfig, init.gdprConsent, init.OnAdEvent);
                OndrelSDK::AdSdk::Instance()->SetAdList(adapter);
            }));
        OndrelSDK::WatchDog::Instance()->ForceSetNoDog();
        engine::Application::SetPlatform(engine::PlatformKind::Android);  // ads run on phones only
        OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();
        sdk->InitAds(engine::GameObject::Create("AdCanvas"));
        // The start takes several frames, so both the configuration and the adapter are awaited,
        // for 120 frames at most. If the message never came, the method returns null, which is why
        // callers assert on the result.
        for (int i = 0; i < 120 && !(sdk->IsAdConfInited() && adapter); ++i) Frames(1);
        Frames(2);
        return adapter.get();
    }
    // Shared with the SDK through SetAdList and null until the init message arrives. The raw
    // pointer returned by StartSdk stays valid as long as this member holds the adapter.
    std::shared_ptr<VideoAdapter> adapter;
};

// Follows one reward from the offer to the payout. The three events are each expected once, with
// the picture's name, at the step they belong to: show, click and watch.
TEST_F(TipsTest, AWatchedVideoAddsExactlyFiveHintsAndTurnsTheSwitchOn) {
    WritePicture("grid", GridPicture(4));
    Build();
    Open("grid");
    VideoAdapter* ad = StartSdk();
    ASSERT_NE(ad, nullptr);
    ad->videoReady = true;
    // Later counts are compared with this one, so the test doesn't depend on how many hints a new
    // player starts with.
    const int before = ItemHint::Instance()->getCount();

    testsupport::Control()->ShowHintFetch();
    Seconds(0.5f);  // after its panel has popped in
    EXPECT_EQ(Events("hint_rewardvideo_show"), std::vector<std::string>{"grid"});
    testsupport::Control()->uiHintFetch->ClickWatch();
    ASSERT_TRUE(RunUntil([&] { return ad->videoShows == 1; }, 60));  // after the dialog has closed
    EXPECT_TRUE(testsupport::Control()->uiHintFetch == nullptr);
    EXPECT_EQ(Events("hint_rewardvideo_click"), std::vector<std::string>{"grid"});
    // The video has been shown but not finished, so the count must not have moved. The five hints
    // come only after FinishVideo.
    EXPECT_EQ(ItemHint::Instance()->getCount(), before);
    ad->FinishVideo();
    Frames(2);
    EXPECT_EQ(ItemHint::Instance()->getCount(), before + 5);
    EXPECT_TRUE(game()->isHintOn);
    EXPECT_EQ(Events("hint_rewardvideo_watch"), std::vector<std::string>{"grid"});
    ASSERT_TRUE(testsupport::Control()->uiHintReward != nullptr);
    EXPECT_EQ(testsupport::Control()->uiHintReward->mHintText->text(), "5");
}

// StartSdk is not called, so no video is ever ready. The same click is made twice, first as an
// ordinary phone and then with IS_DEBUG on, and only the second one pays.
TEST_F(TipsTest, WithoutAVideoTheDialogExplainsOrADeveloperDeviceGetsTheHintsAnyway) {
    // A phone, where ad networks run but no video has loaded.
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    WritePicture("grid", GridPicture(4));
    Build();
    Open("grid");
    // Switched on first, so that finding it off below shows that the failed fetch turned it off.
    game()->ToggleHint("on");
    const int before = ItemHint::Instance()->getCount();

    testsupport::Control()->ShowHintFetch();
    testsupport::Control()->uiHintFetch->ClickWatch();
    ASSERT_TRUE(RunUntil([&] { return testsupport::Control()->uiVideoUnavailable != nullptr; }, 60));
    EXPECT_EQ(Events("ex_no_video").size(), 1u);
    EXPECT_FALSE(game()->isHintOn);
    EXPECT_EQ(ItemHint::Instance()->getCount(), before);
    // The notice is closed and given time to go before the second round opens the hint dialog
    // again.
    testsupport::Control()->uiVideoUnavailable->ClickOK();
    Seconds(0.5f);

    // The one condition that changes between the rounds. With the platform still Android and no
    // video loaded, the reward is now granted without one.
    testsupport::Control()->IS_DEBUG = true;
    testsupport::Control()->ShowHintFetch();
    testsupport::Control()->uiHintFetch->ClickWatch();
    ASSERT_TRUE(RunUntil([&] { return testsupport::Control()->uiHintFetch == nullptr; }, 60));
    EXPECT_EQ(ItemHint::Instance()->getCount(), before + 5);
    EXPECT_TRUE(game()->isHintOn);
}

// Where no ad network runs the hints come at once: the button says so instead of promising a video.
TEST_F(TipsTest, TheHintButtonPromisesAVideoOnlyWhereOneCanPlay) {
    WritePicture("grid", GridPicture(4));
    Build();
    Open("grid");
    struct Case {
        engine::PlatformKind platform;
        const char* caption;
        bool videoSign;
    };
    // The desktop case stands between the two phones, so the dialog has to change to the plain
    // offer and back again to the video one.
    for (const Case& c : {Case{engine::PlatformKind::Android, "Watch video", true},
                          Case{engine::PlatformKind::Other, "Get 5 hints", false},
                          Case{engine::PlatformKind::IOS, "Watch video", true}}) {
        engine::Application::SetPlatform(c.platform);
        testsupport::Control()->ShowHintFetch();
        Frames(2);
        UIHintFetch* dialog = testsupport::Control()->uiHintFetch.Get();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mWatchCaption->text(), c.caption);
        EXPECT_EQ(dialog->mWatchIcon->activeSelf(), c.videoSign) << c.caption;
        // The body must mention a video exactly when the icon is shown: the search finds the word
        // on Android and iOS and must not find it on the desktop.
        EXPECT_EQ(dialog->mBody->text().find("video") != std::string::npos, c.videoSign) << dialog->mBody->text();
        dialog->ClickCancel();
        // The dialog has to be gone before the next pass, which opens a new one for another
        // platform.
        ASSERT_TRUE(RunUntil([&] { return testsupport::Control()->uiHintFetch == nullptr; }, 60));
    }
}

// The switch is checked right after the click, with no frame in between, so it must go off in the
// click itself. The dialog may take up to half a second to leave.
TEST_F(TipsTest, CancellingTheHintDialogTurnsTheSwitchOff) {
    WritePicture("grid", GridPicture(4));
    Build();
    Open("grid");
    game()->ToggleHint("on");
    testsupport::Control()->ShowHintFetch();
    testsupport::Control()->uiHintFetch->ClickCancel();
    EXPECT_FALSE(game()->isHintOn);
    Seconds(0.5f);
    EXPECT_TRUE(testsupport::Control()->uiHintFetch == nullptr);
}

TEST_F(TipsTest, TheGuideTurnsItsPagesAndClosesAfterTheLast) {
    Build();
    testsupport::Control()->ShowGuide();
    // The Ref compares equal to null once the guide is destroyed, so it can still be asked at the
    // end, when a raw pointer would dangle.
    engine::Ref<UIGuide> guide = testsupport::Control()->uiGuide;
    Seconds(0.5f);
    EXPECT_EQ(guide->mPageIndex, 0);
    EXPECT_TRUE(guide->mAnimations[0]->isPlaying());
    // The page index and the animation must change within the call, as no frame runs before the
    // checks.
    guide->ClickContinue();
    EXPECT_EQ(guide->mPageIndex, 1);
    EXPECT_TRUE(guide->mAnimations[1]->isPlaying());
    guide->ClickContinue();
    EXPECT_EQ(guide->mPageIndex, 2);
    Seconds(0.5f);
    guide->ClickContinue();  // no page left
    Seconds(0.5f);
    EXPECT_TRUE(guide == nullptr);
}

// Stars count from zero in the array, so mStars[2] is reported as 3. The coins are paid at once,
// while the report to RateController and the closing come later.
TEST_F(TipsTest, TheThirdStarPaysFiveCoinsAndClosesAndTheStarsStartOffAgain) {
    Build();
    const int coins = DataUser::Instance()->GetDataUser().coins;
    int closed = 0;
    testsupport::Control()->ShowRate([&] { ++closed; });
    engine::Ref<UITipRate> rate = testsupport::Control()->uiRate;
    Frames(2);
    ASSERT_TRUE(rate->init);
    rate->mStars[2]->SetIsOn(true);
    EXPECT_TRUE(log.Contains("Starnum: 3"));
    EXPECT_EQ(DataUser::Instance()->GetDataUser().coins, coins + 5);
    EXPECT_TRUE(rate != nullptr);
    EXPECT_FALSE(log.Contains("RateController Rate star = 3"));  // not before 0.05 s
    // Long enough for both the delayed report and the closing, after which the close callback must
    // have run exactly once.
    Seconds(0.6f);
    EXPECT_TRUE(log.Contains("RateController Rate star = 3"));
    EXPECT_TRUE(rate == nullptr);
    EXPECT_EQ(closed, 1);

    // A second dialog after one that was left with a star on: none of its stars may start on.
    testsupport::Control()->ShowRate({});
    Frames(2);
    for (engine::Toggle* star : testsupport::Control()->uiRate->mStars) EXPECT_FALSE(star->isOn());
}

// Completes a picture with a rating due. The prompt must appear first, and the message that ends
// the finish animation may come only after it is closed.
TEST_F(TipsTest, ADueRatingPromptComesBeforeTheRepaintWhichWaitsForItToClose) {
    WritePicture("grid", GridPicture(4));
    Build();
    Open("grid");
    // Self-promotion can show once "own" has read a real promotion file and its pictures.
    SdkTestServer promotions;
    // The promotion has to be served before the SDK starts, since the "own" provider fetches it
    // over the web during the start.
    ServeOnePromotion(promotions);
    ASSERT_NE(StartSdk({{"ad_provider", "own=1;admob=1"}, {"app_opts", "rate_pop=1"}}), nullptr);
    // Real requests take real time, which a count of fast frames would not measure. The wait is
    // therefore bounded by the clock, at ten seconds, and sleeps a millisecond per frame.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!OndrelSDK::AdSdk::Instance()->IsShowSelfAd() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(OndrelSDK::AdSdk::Instance()->IsShowSelfAd());
    int animEnds = 0;
    // Kept in a variable because the same callback is handed to RemoveListener below. It refers to
    // the local counter, so it must be removed before the test returns.
    Callback<> onAnimEnd([&] { ++animEnds; });
    Messenger::AddListener(UIControl::GAME_FINISH_ANIM_END, onAnimEnd);
    board()->AutoComplete();
    ASSERT_TRUE(RunUntil([&] { return testsupport::Control()->uiRate != nullptr; }, 300));
    Seconds(3);
    EXPECT_EQ(animEnds, 0);  // the repaint waits for the prompt
    testsupport::Control()->uiRate->ClickClose();
    ASSERT_TRUE(RunUntil([&] { return animEnds == 1; }, 600));
    Messenger::RemoveListener(UIControl::GAME_FINISH_ANIM_END, onAnimEnd);
    // The prompt was closed without a star, and that alone marks the player as having rated.
    EXPECT_TRUE(OndrelSDK::RateController::Instance()->rated());
}

TEST_F(TipsTest, ClosingTheRatingWithoutAStarStillCountsAsRated) {
    Build();
    // Checked first, so that the true at the end can only come from closing the dialog.
    ASSERT_FALSE(OndrelSDK::RateController::Instance()->rated());
    testsupport::Control()->ShowRate({});
    Frames(2);
    testsupport::Control()->uiRate->ClickClose();
    Seconds(0.6f);
    EXPECT_TRUE(testsupport::Control()->uiRate == nullptr);
    EXPECT_TRUE(OndrelSDK::RateController::Instance()->rated());
}

TEST_F(TipsTest, OptionsOpenTheStoreAndAMailWithEscapedTextAndSwitchTheMusic) {
    // A space becomes %20 and not a plus sign, a real plus becomes %2B, and a line break becomes
    // %0D%0A, so the text can't be taken for separators of the mail link.
    EXPECT_EQ(UIOption::MyEscapeURL("My Subject"), "My%20Subject");
    EXPECT_EQ(UIOption::MyEscapeURL("a+b&c=d\r\n"), "a%2Bb%26c%3Dd%0D%0A");
    auto opener = std::make_unique<engine::RecordingUrlOpener>();
    // Taken before the move: SetCurrent becomes the owner, and this pointer serves to read the
    // recorded links until the teardown replaces the opener.
    engine::RecordingUrlOpener* links = opener.get();
    engine::UrlOpener::SetCurrent(std::move(opener));
    Build();
    auto* music = testsupport::Control()->gameObject()->AddComponent<engine::AudioSource>();
    music->clip = engine::AudioClip::LoadFile(engine::Assets::ResolvePath("Sound/Background01.mp3", {""}));
    // Set before the options open, so that the music switch has a source to stop and start.
    testsupport::Control()->mMusic = music;
    OndrelSDK::AdSdk::Instance()->email = "hello@example.com";

    // The store page is the settings' store address with the settings' bundle identifier.
    const std::string id = engine::Application::identifier(), store = engine::Application::storeUrl();
    engine::Application::SetIdentifier("org.studio.puzzle");
    engine::Application::SetStoreUrl("https://store.example.org/app?id=");

    testsupport::Control()->ShowOption();
    engine::Ref<UIOption> option = testsupport::Control()->uiOption;
    Frames(2);
    option->Rate();
    option->Contact();
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // would carry the changed values into later tests.
    engine::Application::SetIdentifier(id);
    engine::Application::SetStoreUrl(store);
    // Both links are indexed below, so a missing one must stop the test here. They lie in the
    // order of the clicks, the store first and the mail second.
    ASSERT_EQ(links->opened.size(), 2u);
    EXPECT_EQ(links->opened[0], "https://store.example.org/app?id=org.studio.puzzle");
    EXPECT_EQ(
        links->opened[1],
        "mailto:hello@example.com?subject=My%20Subject&body=My%20Body%0D%0AFull%20of%20non-escaped%20chars");

    EXPECT_TRUE(option->ToggleMusic->isOn());  // a new player hears the music
    EXPECT_TRUE(option->ToggleSound->isOn());
    // Each switch must act within SetIsOn: the setting and the playing state are read back without
    // running a frame.
    option->ToggleMusic->SetIsOn(false);
    EXPECT_FALSE(DataSetting::Instance()->GetMusic());
    EXPECT_FALSE(music->isPlaying());  // at once
    option->ToggleMusic->SetIsOn(true);
    EXPECT_TRUE(DataSetting::Instance()->GetMusic());
    EXPECT_TRUE(music->isPlaying());
    option->ToggleSound->SetIsOn(false);
    EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
}

// Passing false picks the clip for a failed save. Nobody closes the notice: it must still stand
// after about 1.7 seconds and be gone half a second later.
TEST_F(TipsTest, TheSavedNoticePlaysItsClipAndClosesItself) {
    Build();
    testsupport::Control()->ShowTipSave(false, {});
    engine::Ref<UITipSaved> tip = testsupport::Control()->uiTipSave;
    Frames(2);
    EXPECT_TRUE(tip->mAnimation->IsPlaying("tipsaved_fail_in"));
    Seconds(1.4f + 0.3f);
    EXPECT_TRUE(tip != nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(tip == nullptr);
}

TEST_F(TipsTest, DeveloperToolsStoreTheTestSettingsAndShowOnlyOnListedDevices) {
    Build();
    // The input fields are attached before the first frame runs, as the kit fills in the stored
    // value during that frame.
    auto* go = engine::GameObject::Create<engine::RectTransform>("Dev", parts.canvasRect);
    auto* kit = go->AddComponent<DevToolkit>();
    kit->inputForTest = engine::GameObject::Create<engine::RectTransform>("A", go->transform())
                            ->AddComponent<engine::InputField>();
    kit->inputHash = engine::GameObject::Create<engine::RectTransform>("B", go->transform())
                         ->AddComponent<engine::InputField>();
    Frames(1);
    EXPECT_EQ(kit->inputForTest->text(), "0");
    kit->inputForTest->SetText("7");
    kit->inputHash->SetText("ABC123");
    kit->CommitData();
    // The 7 typed above is stored as 1, while the hash is stored as typed. Committing also hides
    // the panel.
    EXPECT_EQ(engine::Prefs::GetInt("testAd"), 1);
    EXPECT_EQ(engine::Prefs::GetString("testDeviceHash"), "ABC123");
    EXPECT_FALSE(go->activeSelf());

    // Not a developer device: the tools go away.
    auto* tools = engine::GameObject::Create<engine::RectTransform>("Tools", parts.canvasRect);
    // The context is given before the first frame, in which the tools look at the device and hide
    // themselves.
    tools->AddComponent<VipTools>()->context = testsupport::Control()->Context();
    Frames(1);
    EXPECT_FALSE(tools->activeSelf());
    // A listed device: the complete button comes with the game screen.
    testsupport::Control()->whiteList = {engine::Application::deviceUniqueIdentifier()};
    auto* listed = engine::GameObject::Create<engine::RectTransform>("Listed", parts.canvasRect);
    auto* vip = listed->AddComponent<VipTools>();
    vip->context = testsupport::Control()->Context();
    vip->btnAutoComplete = engine::GameObject::Create<engine::RectTransform>("Complete", listed->transform());
    // Hidden from the start, so the button can only become visible through the screen changes
    // below.
    vip->btnAutoComplete->SetActive(false);
    Frames(1);
    EXPECT_TRUE(listed->activeSelf());
    // The picture list leaves the button hidden, and only the game screen brings it up.
    parts.pictures->Show(false);
    EXPECT_FALSE(vip->btnAutoComplete->activeSelf());
    game()->Show(false);
    EXPECT_TRUE(vip->btnAutoComplete->activeSelf());
    // Back on a list, the button goes: over the library it would finish a picture nobody plays.
    parts.pictures->Show(false);
    EXPECT_FALSE(vip->btnAutoComplete->activeSelf());
}

}  // namespace
