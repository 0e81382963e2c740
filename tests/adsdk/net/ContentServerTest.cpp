// The content server program's core, serving the example files a maker ships in
// content-server/www, with the SDK started the way the desktop game starts it.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <thread>

#include "ContentServerFixture.h"

using OndrelSDK::AdSdk;
using OndrelSDK::WatchDog;

namespace {

class ContentServerTest : public ContentServerFixture {
protected:
    // The order matters: the tests compare this list with the announced networks element by
    // element, and its size tells them when to stop waiting.
    const std::vector<std::string> kEveryNetwork{"own", "admob", "admob2", "fb", "fb2", "u3d"};
};

// Follows values from the example files through to the SDK: network order, display options,
// priorities, unit ids and the contact, rating and notification settings.
TEST_F(ContentServerTest, ExampleFilesStartEveryNetwork) {
    StartServer("reply.json");
    StartGame();
    ASSERT_TRUE(FramesUntil([&] { return announced.size() == kEveryNetwork.size(); }));
    EXPECT_EQ(announced, kEveryNetwork);
    EXPECT_FALSE(WatchDog::Instance()->isDog());
    EXPECT_FALSE(OndrelSDK::RemoteConfigProvider::isFromCDN);  // the remote settings answered
    AdSdk* sdk = AdSdk::Instance();
    EXPECT_TRUE(sdk->adConfig->showBanner());
    EXPECT_EQ(sdk->adConfig->showInterval(), 3);
    EXPECT_EQ(Ad("admob").priorityBanner, 10);
    EXPECT_EQ(Ad("admob").idBanner, "banner-unit");
    EXPECT_EQ(Ad("u3d").appKey, "u3d-game");
    EXPECT_EQ(Ad("admob2").idInterstitail, "interstitial-unit-2");
    EXPECT_EQ(Ad("fb2").priorityVideo, 10);
    EXPECT_EQ(sdk->GetContactEmail(), "support@example.com");
    EXPECT_EQ(sdk->GetRatePopTimes(), 3);
    EXPECT_EQ(sdk->GetNotificationContent(), (std::vector<int>{24, 72, 120}));
}

TEST_F(ContentServerTest, ExampleFallbackTableWhenTheRemoteSettingsAreMissing) {
    StartServer("reply.json");
    // The address is on the running server but names no file there, so the settings fail while the
    // fallback table can still be fetched from the same server.
    StartGame(base + "/no_such_settings.json");
    // Five waiting windows of 3 s on the virtual clock, then the table.
    ASSERT_TRUE(FramesUntil([&] { return announced.size() == kEveryNetwork.size(); }, 30));
    EXPECT_TRUE(OndrelSDK::RemoteConfigProvider::isFromCDN);
    EXPECT_EQ(announced, kEveryNetwork);
    EXPECT_EQ(Ad("fb").priorityInterstitial, 20);
    EXPECT_EQ(Ad("admob2").priorityBanner, 8);
    // Once the table has been loaded, general parameters are read from it too, not just the
    // network settings.
    EXPECT_EQ(AdSdk::Instance()->GetOnlineParam("own_n_opts"), "exe=1;card_index=2;item_step=12");
}

TEST_F(ContentServerTest, ExampleBiddingSettingsStartTheBiddingAdmob) {
    StartServer("reply.json");
    StartGame(base + "/remote_settings_bidding.json");
    // Five and not six: "admobbid" takes the place of both "admob" and "admob2".
    ASSERT_TRUE(FramesUntil([&] { return announced.size() == 5; }));
    EXPECT_TRUE(OndrelSDK::AdConfig::hasAdmobBidding);
    EXPECT_EQ(announced, (std::vector<std::string>{"own", "admobbid", "fb", "fb2", "u3d"}));
    EXPECT_EQ(Ad("admobbid").priorityInterstitial, 60);
    EXPECT_EQ(Ad("admobbid").idVideo, "bid-video-unit");
}

TEST_F(ContentServerTest, ExampleKillSwitchReplies) {
    struct Case {
        const char* reply;
        bool isDog, isTeu;
    } cases[] = {{"reply-ads-off.json", true, false}, {"reply-consent.json", false, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The kill switch keeps its answer for the whole run, so each case needs a fresh SDK.
        // TearDown also stops the previous case's server.
        TearDown();
        SetUp();
        StartServer(c.reply);
        StartGame();
        ASSERT_TRUE(FramesUntil([&] { return WatchDog::Instance()->isInit(); }));
        EXPECT_EQ(WatchDog::Instance()->isDog(), c.isDog);
        EXPECT_EQ(WatchDog::Instance()->isTeu(), c.isTeu);
        if (c.isDog) {
            // Nothing can be waited for when no network may start, so a second's worth of frames
            // passes before the check that none was announced.
            Frames(60);
            EXPECT_TRUE(announced.empty());
            EXPECT_FALSE(AdSdk::Instance()->isAdInited);
        } else {
            // The consent flag alone does not hold the networks back; all six still start.
            EXPECT_TRUE(FramesUntil([&] { return announced.size() == kEveryNetwork.size(); }));
        }
    }
}

// Talks to the server directly, without starting the SDK. The blocking requests work because the
// server listens on its own thread.
TEST_F(ContentServerTest, ServesOnlyTheFolder) {
    StartServer("reply.json");
    httplib::Client client("127.0.0.1", port);
    auto conf = client.Get("/remote_config/conf/normal.conf");
    ASSERT_TRUE(conf);
    EXPECT_EQ(conf->status, 200);
    // The promotion and placement files are what their readers expect: JSON objects with apps.
    auto promo = nlohmann::json::parse(conf->body);
    EXPECT_EQ(promo.at("show"), "true");
    EXPECT_EQ(promo.at("app").size(), 3u);
    auto placement = client.Get("/ondrel/conf/tintari.conf");
    ASSERT_TRUE(placement);
    EXPECT_EQ(nlohmann::json::parse(placement->body).at("adunits").size(), 2u);
    // Three ways out of the folder: plain dots, dots written as %2e, and a path that enters an
    // existing folder before climbing two levels.
    for (const char* outside : {"/../CMakeLists.txt", "/%2e%2e/ContentServer.cpp", "/watch/../../main.cpp"}) {
        auto res = client.Get(outside);
        // Either a dropped connection or any status other than 200 counts as a refusal.
        EXPECT_TRUE(!res || res->status != 200) << outside;
    }
    // Without a reply file the kill-switch endpoint answers 404, which leaves ads off.
    StartServer("missing.json");
    // StartServer stops the old server and binds a free port again, so the first client's port may
    // be out of date and a new client is needed.
    httplib::Client again("127.0.0.1", port);
    auto dog = again.Get("/watch/cat.php?req=x&t=1");
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->status, 404);
}

}  // namespace
