// The one rule for rewards behind a rewarded video, per platform kind and video state.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "screens/RewardRule.h"
#include "support/TestApp.h"

namespace {

using RewardRule::Way;

TEST(RewardRuleTest, WhoDecides) {
    struct Case {
        bool videoReady, adNetworksCanRun, isDebug;
        Way way;
    };
    const Case cases[] = {
        {true, true, false, Way::ShowVideo},          // a phone with a video loaded
        {true, true, true, Way::ShowVideo},           // the video is shown even on a developer's phone
        {false, true, false, Way::Unavailable},       // a phone, no video loaded
        {false, true, true, Way::GrantDebug},         // a developer's phone, no video loaded
        {false, false, false, Way::GrantNoAdNetwork}, // the desktop: no video can ever load
        {false, false, true, Way::GrantNoAdNetwork},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardRule::Decide(c.videoReady, c.adNetworksCanRun, c.isDebug), c.way)
            << c.videoReady << c.adNetworksCanRun << c.isDebug;
}

class RewardRuleEarnTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        engine::Application::SetPlatform(engine::PlatformKind::Other);
        EngineTest::TearDown();
    }
};

TEST_F(RewardRuleEarnTest, PlatformsWithoutAdNetworksGrantAtOnceAndSaySo) {
    struct Case {
        engine::PlatformKind platform;
        bool isDebug;
        Way way;
        bool granted;
        std::string line;
    };
    const Case cases[] = {
        {engine::PlatformKind::Other, false, Way::GrantNoAdNetwork, true,
         "mosalo: hints granted without a video: no ad network runs on this platform"},
        {engine::PlatformKind::Android, false, Way::Unavailable, false, ""},
        {engine::PlatformKind::IOS, false, Way::Unavailable, false, ""},
        {engine::PlatformKind::Android, true, Way::GrantDebug, true, "mosalo: hints granted without a video: IS_DEBUG is on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        engine::Application::SetPlatform(c.platform);
        log.Clear();
        int granted = 0, unavailable = 0;
        EXPECT_EQ(RewardRule::Earn("hints", c.isDebug, [&] { ++granted; }, [&] { ++unavailable; }), c.way);
        EXPECT_EQ(granted, c.granted ? 1 : 0);
        EXPECT_EQ(unavailable, c.granted ? 0 : 1);
        if (!c.line.empty()) EXPECT_TRUE(log.Contains(c.line));
    }
}

}  // namespace
