// The desktop's simulated networks as the game's start-up drives them: AdInit starts AdMob's
// library once, under the name "admob", and every AdMob adapter loads on it; the Audience Network
// needs no start; the video network starts its own.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/ads/SimulatedAdNetworkClient.h"
#include "support/TestApp.h"

namespace {

using engine::AdNetworkClient;
using engine::SimulatedAdNetworkClient;
using Kind = AdNetworkClient::Kind;

// Holds the clients a test makes, in order of creation, so that they can be found again by index.
class SimulatedClientTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // The clients go first, while the engine they run on is still up.
        clients.clear();
        engine::Settings::Clear();
        EngineTest::TearDown();
    }
    // The vector holds pointers, so a returned reference stays valid when later calls make the
    // vector grow.
    SimulatedAdNetworkClient& Make(const std::string& network) {
        clients.push_back(std::make_unique<SimulatedAdNetworkClient>(network, SimulatedAdNetworkClient::Behaviour{0.5f, 1, 1}));
        return *clients.back();
    }
    std::vector<std::unique_ptr<SimulatedAdNetworkClient>> clients;
};

// Only one client, named "admob", is initialised. Each row then gets a client of its own that is
// never initialised, so its load succeeds only if its library is already running or needs no
// start.
TEST_F(SimulatedClientTest, SecondNamesRunOnTheLibraryOfTheirFirst) {
    struct Case {
        const char* network;
        const char* library;
        bool loads;  // with only AdMob's library started
    } cases[] = {{"admob", "admob", true}, {"admob2", "admob", true}, {"admobbid", "admob", true},
                 {"fb", "fb", true},       {"fb2", "fb", true},       {"u3d", "u3d", false}};
    Make("admob").Initialize(nullptr);  // what AdInit starts
    std::vector<std::string> got;
    for (auto& c : cases) {
        auto& client = Make(c.network);
        AdNetworkClient::Listener l;
        // Each listener carries its own copy of the network name, so the shared list shows which
        // client reported and in what order.
        l.loaded = [&got, n = std::string(c.network)](Kind) { got.push_back(n + ":loaded"); };
        l.failed = [&got, n = std::string(c.network)](Kind, const std::string& m) { got.push_back(n + ":" + m); };
        client.SetListener(l);
        client.Load(Kind::Interstitial, {.unit = "unit"});
    }
    Frames(40);
    EXPECT_EQ(got, (std::vector<std::string>{"admob:loaded", "admob2:loaded", "admobbid:loaded", "fb:loaded",
                                             "fb2:loaded", "u3d:Client not initialised"}));
    for (auto& c : cases) {
        // The initialised client sits at index 0, so row i belongs to clients[i + 1]: "fb" is row
        // 3 and its client is number 4.
        EXPECT_EQ(clients[1 + (&c - cases)]->IsLoaded(Kind::Interstitial), c.loads) << c.network;
        EXPECT_EQ(SimulatedAdNetworkClient::LibraryOf(c.network), c.library);
    }
}

// Follows one video through load, show, countdown and close, comparing the whole list of reports
// at each stage so that an early or doubled one would show.
TEST_F(SimulatedClientTest, ARewardedVideoCountsDownThenRewardsAndItsCloseEndsIt) {
    auto& client = Make("u3d");
    std::vector<std::string> got;
    AdNetworkClient::Listener l;
    l.opened = [&](Kind) { got.push_back("opened"); };
    l.rewarded = [&](Kind) { got.push_back("rewarded"); };
    l.closed = [&](Kind) { got.push_back("closed"); };
    client.SetListener(l);
    client.Initialize(nullptr);
    client.Load(Kind::Rewarded, {.unit = "v"});
    Frames(40);
    ASSERT_TRUE(client.IsLoaded(Kind::Rewarded));
    client.Show(Kind::Rewarded);
    EXPECT_TRUE(client.fullScreenShown());
    EXPECT_FALSE(client.IsLoaded(Kind::Rewarded));  // one show per load
    Frames(30);  // half the 1 s countdown
    EXPECT_EQ(got, (std::vector<std::string>{"opened"}));
    // Now 70 frames have passed, more than the 60 of the countdown. The reward is in, but the
    // video stays open until it is closed by hand.
    Frames(40);
    EXPECT_EQ(got, (std::vector<std::string>{"opened", "rewarded"}));
    client.CloseFullScreen();
    // The close report is checked after a frame has run, not directly after the call.
    Frames(1);
    EXPECT_FALSE(client.fullScreenShown());
    EXPECT_EQ(got, (std::vector<std::string>{"opened", "rewarded", "closed"}));
}

}  // namespace
