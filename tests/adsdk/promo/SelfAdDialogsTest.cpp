// The two promotion dialogs with the SDK started against the example content server: the "own"
// network's interstitial from draw to close, the quit dialog with a promoted app, and what the
// "own" network answers when it has nothing to show.
#include "../PromotionReplies.h"
#include "../SdkDialogTemplates.h"
#include "../PromotionTemplates.h"
#include "../net/ContentServerFixture.h"
#include "engine/core/Application.h"
#include "adsdk/SelfAd.h"
#include "adsdk/SelfAdWrapper.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

using OndrelSDK::AdSdk;
using OndrelSDK::SelfAd;
using OndrelSDK::SelfAdInterstitial;
using OndrelSDK::SelfAdUnit;
using OndrelSDK::SelfAdWrapper;

namespace {

class SelfAdDialogsTest : public ContentServerFixture {
protected:
    void TearDown() override {
        ContentServerFixture::TearDown();
        engine::Templates::Clear();
    }
    SelfAdWrapper* Own() {
        for (auto& ad : AdSdk::Instance()->adList)
            if (auto* w = dynamic_cast<SelfAdWrapper*>(ad.get())) return w;
        return nullptr;
    }
    // The desktop start-up against the example server, run until "own" can show.
    SelfAdWrapper* StartWithExampleServer() {
        RegisterPromotionTemplates();
        StartServer("reply.json");
        StartGame();
        InstallRecordingServices();  // the desktop start-up installed the desktop's own
        EXPECT_TRUE(FramesUntil([&] { return Own() && Own()->IsInterstitalLoaded() && QueueIdle(); }));
        events.clear();
        return Own();
    }
    SelfAdInterstitial* LiveInterstitial() {
        auto all = engine::World::Get().FindObjectsOfType<SelfAdInterstitial>();
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(SelfAdDialogsTest, OwnDrawnForAnInterstitialShowsAPromotionAndReportsItsClose) {
    SelfAdWrapper* own = StartWithExampleServer();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(log.Contains("[OndrelSDK]:AdSdk selfad wrapper Init confUrl: "));
    std::vector<std::string> clicks;
    OndrelSDK::PubSub::AddListener(SelfAdInterstitial::selfAdIconClick,
                                   OndrelSDK::Action<SelfAdUnit>([&](SelfAdUnit u) { clicks.push_back(u.assetName); }));
    AdSdk* sdk = AdSdk::Instance();
    EXPECT_TRUE(sdk->IsShowSelfAd());
    // Only "own" has an interstitial loaded, so the draw picks it.
    sdk->ShowInterstitial();
    ASSERT_TRUE(FramesUntil([&] { auto* d = LiveInterstitial(); return d && d->GetDialogActiveSelf(); }));
    SelfAdInterstitial* dialog = LiveInterstitial();
    ASSERT_TRUE(dialog->adUnit);
    // The picture shown is the cached file of the drawn picture, decoded.
    auto texture = dialog->uiAdImage->texture();
    ASSERT_NE(texture, nullptr);
    auto expected = engine::Texture::LoadFile(dialog->adUnit->texture);
    EXPECT_EQ(texture->width(), expected->width());
    EXPECT_EQ(texture->height(), expected->height());
    EXPECT_TRUE(dialog->uiCloseBtn->gameObject()->activeSelf());
    EXPECT_TRUE(log.ContainsSubstring("SetAd adUnit = " + dialog->adUnit->assetName));
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"own:interstitial_opened", "own:ad_will_open"}));

    // Tapping the picture opens the promoted app's store page, referrer included.
    dialog->uiAdImage->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], dialog->adUnit->url);
    EXPECT_NE(opener->opened[0].find("referrer=utm_source%3D" + engine::Application::identifier()), std::string::npos);
    EXPECT_EQ(clicks, (std::vector<std::string>{dialog->adUnit->assetName}));

    // Closing reports the end once, and the dialog is gone; the next interstitial makes a new one.
    engine::Ref<SelfAdInterstitial> closed(dialog);
    dialog->uiCloseBtn->onClick.Invoke();
    dialog->uiCloseBtn->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(closed);
    EXPECT_EQ(events.back(), "own:ad_closed");
    EXPECT_EQ(std::count(events.begin(), events.end(), "own:ad_closed"), 1);
    sdk->ShowInterstitial();
    ASSERT_TRUE(FramesUntil([&] { auto* d = LiveInterstitial(); return d && d->GetDialogActiveSelf(); }));
    EXPECT_NE(LiveInterstitial(), closed.Get());
}

TEST_F(SelfAdDialogsTest, QuitShowsAPromotedAppAndExitSendsTheAppBack) {
    StartWithExampleServer();
    AdSdk* sdk = AdSdk::Instance();
    sdk->ShowQuit();
    ASSERT_TRUE(FramesUntil([&] { return sdk->IsShowingQuitDialog(); }));
    OndrelSDK::SelfAdQuitDialog* quit = sdk->uiQuitDialog.Get();
    ASSERT_TRUE(quit->adUnit);
    EXPECT_TRUE(quit->uiChild->activeSelf());
    EXPECT_NE(quit->uiAdImage->texture(), nullptr);
    EXPECT_NE(quit->adUnit->url.find("%2Cquit"), std::string::npos);
    EXPECT_TRUE(log.Contains("[OndrelSDK]:OnSetTexture www.error = "));

    quit->uiMoreBtn->onClick.Invoke();
    EXPECT_FALSE(sdk->IsShowingQuitDialog());
    EXPECT_EQ(tasks->moveToBackCount, 0);
    sdk->ShowQuit();
    ASSERT_TRUE(FramesUntil([&] { return sdk->IsShowingQuitDialog(); }));
    EXPECT_EQ(sdk->uiQuitDialog.Get(), quit);  // kept and shown again
    quit->uiExitBtn->onClick.Invoke();
    EXPECT_FALSE(sdk->IsShowingQuitDialog());
    EXPECT_EQ(tasks->moveToBackCount, 1);
}

// "own" with nothing it can show: not loaded, never drawn, and a show asked for anyway ends at once.
TEST_F(SelfAdDialogsTest, OwnWithoutAPromotionToShowReportsTheCloseAtOnce) {
    RegisterPromotionTemplates();
    SdkTestServer http;
    http.Reply("/remote_config/conf/normal.conf", R"({"show": "true", "icon": ["i.png"],
        "app": [{"portrait_pic": ["missing.png"], "url": "market://details?id=x", "priority": 1, "id": "x"}]})");
    http.Reply("/remote_config/icon/i.png", "icon");
    OndrelSDK::SdkSettings::Get().contentServerUrl = http.Base();
    int plainQuits = 0;
    sdkdialogs::RegisterQuitWindow([&] { ++plainQuits; });
    AdSdk* sdk = StartSdk({{"ad_provider", "own=1;admob=1"},
                           {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
                           {"full_opts", "own_f=10;admob_f=10"}});
    ASSERT_TRUE(FramesUntil([&] { return SelfAd::Instance()->read() && QueueIdle(); }));
    ASSERT_NE(Own(), nullptr);
    EXPECT_FALSE(Own()->IsInterstitalLoaded());
    sdk->ShowInterstitial();  // nothing loaded anywhere
    Frames(2);
    EXPECT_EQ(cancels, 1);

    Own()->ShowInterstitial();
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"own:ad_closed"}));
    EXPECT_EQ(LiveInterstitial(), nullptr);

    // Nothing to promote at quit: the plain quit dialog.
    sdk->ShowQuit();
    EXPECT_EQ(plainQuits, 1);
    EXPECT_FALSE(sdk->uiQuitDialog);
}

TEST_F(SelfAdDialogsTest, KillSwitchKeepsPromotionsAway) {
    RegisterPromotionTemplates();
    SdkTestServer http;
    ServeOnePromotion(http);
    int plainQuits = 0;
    sdkdialogs::RegisterQuitWindow([&] { ++plainQuits; });
    // Before the kill switch has answered: no promotion, the plain dialog.
    AdSdk::Instance()->InitWidgets(engine::GameObject::Create<engine::RectTransform>("Canvas"));
    AdSdk::Instance()->ShowSelfAd(nullptr, true);
    AdSdk::Instance()->ShowQuit();
    EXPECT_EQ(plainQuits, 1);
    EXPECT_EQ(LiveInterstitial(), nullptr);

    AdSdk* sdk = StartSdk({{"ad_provider", "own=1;fb=1"}, {"ad_opts", "full_on=1"}});
    ASSERT_TRUE(FramesUntil([&] { return sdk->IsShowSelfAd(); }));
    sdk->ShowSelfAd(nullptr, true);
    ASSERT_TRUE(FramesUntil([&] { auto* d = LiveInterstitial(); return d && d->GetDialogActiveSelf(); }));
    EXPECT_EQ(LiveInterstitial()->adUnit->assetName, "p.png");
    sdk->ShowQuit();
    EXPECT_TRUE(FramesUntil([&] { return sdk->IsShowingQuitDialog(); }));
    EXPECT_EQ(plainQuits, 1);
    EXPECT_EQ(tasks->moveToBackCount, 0);
}

}  // namespace
