/*
 * Checks how the remote option strings become ad settings, and how the local config resource is
 * read. The AdConfig tests put strings into a scripted settings service, call Init on a fresh
 * AdConfig and read the result through its getters. Since a config takes its values during Init,
 * each string has to be set before that call. The Config tests at the end use no remote service;
 * they go through the asset path and through Parse directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "adsdk/AdConfig.h"
#include "adsdk/Config.h"
#include "adsdk/PubSub.h"
#include "engine/io/Paths.h"
#include "engine/platform/services/RemoteSettings.h"
#include "support/ScriptedRemoteSettings.h"
#include "support/TestApp.h"

using OndrelSDK::AdConfig;
using OndrelSDK::OptionList;

namespace {

struct OptionCase {
    const char* text;
    OptionList pairs;
};

class OptionStringTest : public ::testing::TestWithParam<OptionCase> {};

// ParserParams cuts the text at semicolons and each item at its equals signs, and keeps an item
// only if that gives exactly two parts. So "a=b=c" is dropped with its three parts and "fb" with
// its one, while "=1" and "a=" stay with an empty half.
TEST_P(OptionStringTest, KeepsOnlyTwoPartItemsInOrder) {
    EXPECT_EQ(AdConfig::ParserParams(GetParam().text), GetParam().pairs);
}

// Neither spaces nor repeats are cleaned up: " a=1;a=2" gives the two keys " a" and "a", and the
// order of the text is kept.
INSTANTIATE_TEST_SUITE_P(
    Strings, OptionStringTest,
    ::testing::Values(OptionCase{"admob=1;fb=0;u3d=1", {{"admob", "1"}, {"fb", "0"}, {"u3d", "1"}}},
                      OptionCase{"admob=1;fb", {{"admob", "1"}}}, OptionCase{"a=b=c;d=e", {{"d", "e"}}},
                      OptionCase{"=1", {{"", "1"}}}, OptionCase{"a=", {{"a", ""}}}, OptionCase{"", {}},
                      OptionCase{";;a=1;;", {{"a", "1"}}}, OptionCase{" a=1;a=2", {{" a", "1"}, {"a", "2"}}}));

// Each test reads through a scripted remote settings service.
class AdConfigTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto s = std::make_unique<engine::ScriptedRemoteSettings>();
        // The service takes ownership in the next call, so this raw pointer is only a way to
        // script it and is good until TearDown replaces the service.
        settings = s.get();
        engine::RemoteSettings::SetCurrent(std::move(s));
    }
    void TearDown() override {
        engine::RemoteSettings::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    engine::ScriptedRemoteSettings* settings = nullptr;
};

// Any parsed provider item makes the config count as initialised, but only those with value 1
// enter the list. "fb=0" therefore gives isInit true with no providers, and "admob=1;fb=0;u3d=1"
// leaves admob and u3d.
TEST_F(AdConfigTest, ProviderListDecidesIsInit) {
    struct Case {
        const char* provider;
        bool isInit;
        std::vector<std::string> providers;
    } cases[] = {{"", false, {}}, {"fb=0", true, {}}, {"admob=1;fb=0;u3d=1", true, {"admob", "u3d"}}};
    for (auto& c : cases) {
        settings->Set("ad_provider", c.provider);
        AdConfig config;
        config.Init();
        EXPECT_EQ(config.isInit(), c.isInit) << c.provider;
        EXPECT_EQ(config.providers, c.providers) << c.provider;
    }
}

// A missing full_opts_extra and one with bad values are different cases: without the key the
// numbers stay 0, while an unparsable value falls back to its own default, such as 3 for times and
// 100 for video_cap.
TEST_F(AdConfigTest, ExtraOptionsTakeDefaultsWhenUnparsableAndZeroWhenAbsent) {
    settings->Set("ad_provider", "admob=1");
    AdConfig absent;
    absent.Init();
    EXPECT_EQ(absent.showInterval(), 0);
    EXPECT_EQ(absent.showVideoTimes(), 0);
    EXPECT_EQ(absent.menuVideoInterval(), 0);

    settings->Set("full_opts_extra", "times=abc;video_cap=x;video_menu=;delay=z;rewardedvideo=?");
    AdConfig bad;
    bad.Init();
    EXPECT_EQ(bad.showInterval(), 3);
    EXPECT_EQ(bad.showVideoTimes(), 100);
    EXPECT_EQ(bad.menuVideoInterval(), 10);
    EXPECT_EQ(bad.delay(), 0);
    EXPECT_EQ(bad.resumeVideo(), 0);

    settings->Set("full_opts_extra", "times=2;times=5;video_cap=4;video_menu=7;delay=3;rewardedvideo=1");
    // full_on appears twice, and the later 0 overrides the earlier 1, just as times=5 overrides
    // times=2 above.
    settings->Set("ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1;full_on=0");
    AdConfig good;
    good.Init();
    EXPECT_EQ(good.showInterval(), 5);  // the last one wins
    EXPECT_EQ(good.showVideoTimes(), 4);
    EXPECT_EQ(good.menuVideoInterval(), 7);
    EXPECT_EQ(good.delay(), 3);
    EXPECT_EQ(good.resumeVideo(), 1);
    EXPECT_TRUE(good.showBanner());
    EXPECT_FALSE(good.showInterstitial());
    EXPECT_TRUE(good.showRewardedVideo());
}

// Each plain key and its _abid partner hold different values, so a getter that read the wrong one
// would show up at once. The admob=1 in bidding_opts is what switches all four lists over.
TEST_F(AdConfigTest, BiddingSelectsTheAbidKeys) {
    settings->Set("ad_provider", "admob=1");
    settings->Set("ad_provider_abid", "admobbid=1;fb=1");
    settings->Set("banner_opts", "admob_b=1");
    settings->Set("banner_opts_abid", "admobbid_b=9");
    settings->Set("full_opts", "admob_f=1");
    settings->Set("full_opts_abid", "admobbid_f=8");
    settings->Set("video_opts", "admob_v=1");
    settings->Set("video_opts_abid", "admobbid_v=7");
    settings->Set("bidding_opts", "admob=1");
    AdConfig config;
    config.Init();
    EXPECT_TRUE(AdConfig::hasAdmobBidding);
    EXPECT_EQ(config.providers, (std::vector<std::string>{"admobbid", "fb"}));
    EXPECT_EQ(config.GetBannerOpts(), (OptionList{{"admobbid_b", "9"}}));
    EXPECT_EQ(config.GetInterstitialOpts(), (OptionList{{"admobbid_f", "8"}}));
    EXPECT_EQ(config.GetVideoOpts(), (OptionList{{"admobbid_v", "7"}}));
}

TEST_F(AdConfigTest, EveryReadIsAnnouncedWithTheConfig) {
    int seen = 0;
    AdConfig* announced = nullptr;
    OndrelSDK::Action<AdConfig*> handler([&](AdConfig* c) {
        ++seen;
        announced = c;
    });
    // The handler captures locals by reference and the listener list outlives this test, so it
    // must be removed before the function returns.
    OndrelSDK::PubSub::AddListener(AdConfig::AD_CONFIG_INITED, handler);
    AdConfig config;
    config.Init();  // no provider list yet: still announced
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(announced, &config);
    EXPECT_FALSE(config.isInit());
    OndrelSDK::PubSub::RemoveListener(AdConfig::AD_CONFIG_INITED, handler);
}

TEST(ConfigTest, InitReadsTheLocalResourceOverTheShippedOne) {
    testsupport::LogCapture log;
    OndrelSDK::Config::Init();  // the shipped resource
    EXPECT_TRUE(log.Contains("[OndrelSDK]:OndrelSDK Version:1.2.0"));
    EXPECT_TRUE(log.Contains("[OndrelSDK]:OndrelSDK configObject:1...0"));  // banners at the top

    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "OndrelSDKConfig");
    // The unnamed stream closes at the end of this statement, so the JSON is fully on disk before
    // Init reads it.
    std::ofstream(dir.path() / "OndrelSDKConfig" / "config.json") << "{\"BannerPosition\":0,\"AdOrientation\":1}";
    engine::Paths::AddAssetOverlay(dir.str());
    OndrelSDK::Config::Init();
    // The overlay is taken away while its directory still exists; the values checked below were
    // already copied into Config by Init.
    engine::Paths::ClearAssetOverlays();
    EXPECT_EQ(OndrelSDK::Config::BANNER_POSITION, 0);
    EXPECT_EQ(OndrelSDK::Config::AD_ORIENTATION, 1);
    EXPECT_TRUE(log.Contains("[OndrelSDK]:OndrelSDK configObject:0...1"));
}

// A missing member is harmless and reads as 0, but cut-off JSON, a root that is not an object and
// a string where a number belongs all throw.
TEST(ConfigTest, MissingMembersAreZeroAndBadJsonThrows) {
    EXPECT_EQ(OndrelSDK::Config::Parse("{\"AdOrientation\":1}").BannerPosition, 0);
    EXPECT_EQ(OndrelSDK::Config::Parse("{\"BannerPosition\":2}").BannerPosition, 2);
    EXPECT_THROW(OndrelSDK::Config::Parse("{\"BannerPosition\":"), std::exception);
    EXPECT_THROW(OndrelSDK::Config::Parse("[1]"), std::exception);
    EXPECT_THROW(OndrelSDK::Config::Parse("{\"BannerPosition\":\"top\"}"), std::exception);
}

}  // namespace
