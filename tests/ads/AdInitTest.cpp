/*
 * Exercises AdInit together with the SDK: which adapters are made, what reaches analytics, when
 * banners go up and when the AdMob client starts again. Each test sets preferences or remote
 * settings first, starts through the fixture, then plays the network's part with Answer, Open and
 * Close. Frames are run after most of these steps so that the reports can travel through the SDK
 * before counts are compared.
 */
#include <gtest/gtest.h>

#include "AdInitFixture.h"
#include "ads/AdAdmob.h"
#include "ads/InterstitalController.h"
#include "catalog/NotificationSender.h"

using Strings = std::vector<std::string>;
using AdInitTest = AdInitFixture;

TEST_F(AdInitTest, OnEveryPlatformAnalyticsAndTheReminderWork) {
    // Replaces the Android platform chosen in SetUp and has to come before the start.
    engine::Application::SetPlatform(engine::PlatformKind::Other);
    StartAdInit();
    EXPECT_EQ(analytics->initCount, 1);
    EXPECT_TRUE(InterstitalController::Instance()->isInited);
    EXPECT_TRUE(notifications->isInitialized());

    // Pausing schedules one reminder 23 * 3600 = 82800 seconds ahead; resuming cancels it, so it
    // cannot fire for a player who came back.
    engine::Engine::SetPaused(true);
    ASSERT_EQ(notifications->Pending().size(), 1u);
    EXPECT_EQ(notifications->Pending()[0].id, OndrelGame::NotificationSender::LONG_TIME_NO_SEE);
    EXPECT_EQ(notifications->Pending()[0].due, notifications->now + 23 * 3600);
    engine::Engine::SetPaused(false);
    EXPECT_TRUE(notifications->Pending().empty());
    EXPECT_EQ(notifications->calls.back(), "cancel all");
    EXPECT_TRUE(OndrelSDK::AdSdk::Instance()->adList.empty()) << "no network starts outside the phone kinds";
}

TEST_F(AdInitTest, TestModePreferenceSetsTestUnitsAndTheTestDevice) {
    // Both preferences must be written before the start. SetUp cleared forTest and the device
    // hash, so the values seen below can only come from here.
    engine::Prefs::SetInt("testAd", 1);
    engine::Prefs::SetString("testDeviceHash", "abc");
    StartAdInit(Networks("admob=1;fb=1"));
    EXPECT_TRUE(AdInit::forTest);
    EXPECT_EQ(ClientOf("fb").testDevices, Strings{"abc"});
    EXPECT_EQ(ClientOf("admob").requests.at(0).unit, AdAdmob::TestUnit("banner"));
}

TEST_F(AdInitTest, OneAdapterPerAnnouncedNetworkInProviderOrder) {
    // Six names are announced but three adapters result: "own" has no adapter, "admobbid" needs
    // the bidding mode, and "fb2" is announced with 0. The rest keep the order of the list, not an
    // alphabetical one.
    StartAdInit(Networks("own=1;u3d=1;admob=1;fb=1;admobbid=1;fb2=0"));
    Strings names;
    for (auto& ad : init->adapters()) names.push_back(ad->ToString());
    EXPECT_EQ(names, (Strings{"u3d", "admob", "fb"}));
    EXPECT_EQ(ClientOf("u3d").Count("init"), 1u);
}

TEST_F(AdInitTest, AnInterstitialIsCountedOnceThoughBothSdkAndNetworkReportTheOpen) {
    StartAdInit(Networks("admob=1"));
    auto& client = ClientOf("admob");
    client.Answer(Kind::Interstitial, true);
    Frames(2);
    // Drops the reports from starting and loading, so the comparison below sees only what the show
    // causes.
    analytics->events.clear();
    sdk->ShowInterstitial();
    Frames(2);
    ASSERT_EQ(client.Count("show interstitial"), 1u);
    client.Open(Kind::Interstitial);
    Frames(2);
    client.Close(Kind::Interstitial);
    Frames(2);
    // Open and close together leave a single entry, so the close adds nothing to analytics.
    EXPECT_EQ(AnalyticsIds(), Strings{"ad_interstitial_open:admob"});

    // The next one counts again.
    client.Answer(Kind::Interstitial, true);
    Frames(2);
    sdk->ShowInterstitial();
    Frames(2);
    client.Open(Kind::Interstitial);
    Frames(2);
    // The list was not cleared in between: the first open is still there, followed by the second
    // ad's load and open.
    EXPECT_EQ(AnalyticsIds(),
              (Strings{"ad_interstitial_open:admob", "ad_interstitial_loaded:admob", "ad_interstitial_open:admob"}));
}

TEST_F(AdInitTest, AFreshBannerShowsOnlyWhereTheGameWantsOne) {
    StartAdInit(Networks("admob=1"));
    auto& client = ClientOf("admob");
    client.Answer(Kind::Banner, true);  // the game starts on the library
    Frames(2);
    EXPECT_EQ(client.Count("show banner"), 0u);
    // Show and hide leave one recorded show and a game that wants no banner, so the fresh banner
    // answered next must keep the count at 1. The later ShowBanner raises it to 2, and a banner
    // that loads while that wish stands raises it to 3.
    sdk->ShowBanner();
    sdk->HideBanner();  // in a game and back
    client.Answer(Kind::Banner, true);
    Frames(2);
    EXPECT_EQ(client.Count("show banner"), 1u);
    EXPECT_EQ(AnalyticsIds().back(), "ad_banner_loaded:admob");
    sdk->ShowBanner();  // the game screen
    EXPECT_EQ(client.Count("show banner"), 2u);
    client.Answer(Kind::Banner, true);
    Frames(2);
    EXPECT_EQ(client.Count("show banner"), 3u) << "while the game shows banners a fresh one goes up";
}

TEST_F(AdInitTest, TheAdmobClientStartsAgainOncePerReadConfiguration) {
    StartAdInit();
    const int atStart = init->admobInitializations();
    EXPECT_EQ(atStart, 1);
    // This configuration is broadcast without Init having run, which is what makes it unread.
    OndrelSDK::AdConfig unread;
    for (int i = 0; i < 5; ++i) OndrelSDK::PubSub::Broadcast(OndrelSDK::AdConfig::AD_CONFIG_INITED, &unread);
    EXPECT_EQ(init->admobInitializations(), atStart) << "an unread configuration starts nothing";

    remote->Set("ad_provider", "admob=1");
    OndrelSDK::AdConfig read;
    read.Init();  // broadcasts
    // The second read finds the same settings, so two broadcasts add one start and not two.
    read.Init();
    EXPECT_EQ(init->admobInitializations(), atStart + 1);
    // Changing to bidding makes the next read differ from the last one, which allows exactly one
    // further start.
    remote->Set("bidding_opts", "admob=1");
    remote->Set("ad_provider_abid", "admobbid=1");
    read.Init();
    EXPECT_EQ(init->admobInitializations(), atStart + 2) << "the bidding mode changed";
    EXPECT_TRUE(log.Contains("AdmobBid Adapter: admob is initialized."));
}

TEST_F(AdInitTest, ResumeOfferShowsWhatTheSdkAsksFor) {
    StartAdInit(Networks("admob=1"));
    auto& client = ClientOf("admob");
    client.Answer(Kind::Rewarded, true);
    client.Answer(Kind::Interstitial, true);
    Frames(2);
    // The number in the message selects the kind: 1 shows the rewarded video, 0 the interstitial.
    // With 2 neither is shown, so the sum of both counts stays at 1 + 1 = 2.
    OndrelSDK::PubSub::Broadcast(OndrelSDK::AdSdk::MESSAGE_ADSDK_OPEN_ADS_LOADED, int32_t{1});
    EXPECT_EQ(client.Count("show rewarded"), 1u);
    OndrelSDK::PubSub::Broadcast(OndrelSDK::AdSdk::MESSAGE_ADSDK_OPEN_ADS_LOADED, int32_t{0});
    Frames(2);
    EXPECT_EQ(client.Count("show interstitial"), 1u);
    OndrelSDK::PubSub::Broadcast(OndrelSDK::AdSdk::MESSAGE_ADSDK_OPEN_ADS_LOADED, int32_t{2});
    Frames(2);
    EXPECT_EQ(client.Count("show interstitial") + client.Count("show rewarded"), 2u);
}
