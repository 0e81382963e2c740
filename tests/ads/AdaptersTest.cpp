/*
 * Checks the retry timing, the choice of adapter by name, and how the AdMob, Facebook and video
 * network adapters behave on scripted clients. Most tests follow one path: make an adapter, cause
 * a load, answer it, show the ad, then compare the reports in `events` or the calls the client
 * counted. The video network differs from the others in that its loads begin with OnInit and not
 * with a request, hence the branches on "u3d".
 */
#include <gtest/gtest.h>

#include "ads/AdAdmob.h"
#include "ads/AdFacebook.h"
#include "ads/AdRetry.h"
#include "ads/AdVideoNetwork.h"
#include "engine/audio/AudioListener.h"
#include "AdapterFixture.h"

using Strings = std::vector<std::string>;

// The wait is 5 * 2^(failures - 1) seconds, capped at 300. Six failures give 5 * 32 = 160, seven
// would give 320 and are cut to 300, and 100 failures must still give 300 without overflowing.
TEST(AdRetryTest, WaitsDoubleFromFiveSecondsUpToFiveMinutes) {
    struct Case {
        int failures;
        double wait;
    };
    for (Case c : {Case{1, 5}, {2, 10}, {3, 20}, {4, 40}, {6, 160}, {7, 300}, {12, 300}, {100, 300}})
        EXPECT_DOUBLE_EQ(AdRetry::DelayAfter(c.failures), c.wait) << c.failures;

    AdRetry retry;
    // Entry 1 has failed twice at time 100, so it waits 10 seconds and is due at exactly 110, not
    // at 109.9.
    retry.Schedule(1, 2, 100.0);
    EXPECT_TRUE(retry.TakeDue(109.9).empty());
    EXPECT_EQ(retry.TakeDue(110.0), std::vector<int>{1});
    EXPECT_TRUE(retry.TakeDue(1000.0).empty()) << "a retry runs once";

    // Seven failures at time 0 would be due at 300; DueNow moves that to 3.
    retry.Schedule(0, 7, 0.0);
    retry.DueNow(3.0);
    EXPECT_EQ(retry.TakeDue(3.0), std::vector<int>{0}) << "coming back makes a waiting retry due at once";
}

TEST(AdapterNamesTest, BiddingModeChoosesTheAdmobAdapter) {
    struct Case {
        const char* name;
        bool bidding;
        const char* made;  // "" = none
    };
    // The plain AdMob names exist only without bidding and "admobbid" only with it, so the two
    // modes never both get an adapter for the same name. Facebook is made with bidding on as well.
    // An unknown name gives a null adapter, which is compared as an empty string.
    for (Case c : {Case{"admob", false, "admob"}, {"admob", true, ""}, {"admob2", false, "admob2"}, {"admob2", true, ""},
                   {"admobbid", true, "admobbid"}, {"admobbid", false, ""}, {"fb", true, "fb"}, {"fb2", false, "fb2"},
                   {"u3d", false, "u3d"}, {"own", false, ""}, {"other", false, ""}}) {
        auto ad = AdInit::MakeAdapter(c.name, c.bidding);
        EXPECT_EQ(ad ? ad->ToString() : std::string(), c.made) << c.name << " bidding " << c.bidding;
    }
}

using AdaptersTest = AdapterFixture;

// Each failure in a row waits longer before the next load; a load resets the count; coming back
// from the background tries again at once. Three failures no longer end the retries for the run.
TEST_F(AdaptersTest, FailedLoadsRetryWithGrowingWaits) {
    for (const char* name : {"admob", "fb", "u3d"}) {
        for (Kind kind : {Kind::Banner, Kind::Interstitial, Kind::Rewarded}) {
            if (std::string(name) == "u3d" && kind == Kind::Banner) continue;  // no banners there
            SCOPED_TRACE(std::string(name) + " " + engine::AdNetworkClient::KindName(kind));
            Make(name);
            auto& client = Client();
            // OnInit already asks for the loads here; a further Request would spoil the exact
            // count of one below.
            if (std::string(name) == "u3d") adapter->OnInit();
            else Request(kind);
            const std::string load = std::string("load ") + engine::AdNetworkClient::KindName(kind);
            ASSERT_EQ(client.Count(load), 1u);
            // The clock stands still at t0: every failure happens then, and its wait counts from it.
            const double t0 = engine::Time::time();
            // For the third failure the wait is 20 seconds: a tick at t0 + 19.99 must leave three
            // loads, a tick at t0 + 20 must bring the fourth. The time is passed to Tick, so
            // nothing really waits.
            for (int failure = 1; failure <= 5; ++failure) {
                client.Answer(kind, false);
                adapter->Tick(t0 + AdRetry::DelayAfter(failure) - 0.01);
                EXPECT_EQ(client.Count(load), static_cast<size_t>(failure)) << "no load before the wait is over";
                adapter->Tick(t0 + AdRetry::DelayAfter(failure));
                EXPECT_EQ(client.Count(load), static_cast<size_t>(failure + 1)) << "failure " << failure;
            }
            // The loop leaves six loads, the first and five retries. Resuming at t0 + 1 brings the
            // seventh although 159 seconds of the wait remain.
            client.Answer(kind, false);  // the sixth, waiting 160 s now
            adapter->OnAppResume(t0 + 1);
            EXPECT_EQ(client.Count(load), 7u) << "back from the background: at once";
            client.Answer(kind, true);
            EXPECT_TRUE(Loaded(kind));
            // 1000 seconds is beyond the longest wait of 300, so a retry still scheduled would
            // show up here.
            adapter->Tick(t0 + 1000);
            EXPECT_EQ(client.Count(load), 7u) << "nothing left to retry";
            // The list is shared by all adapters of the loop, as Make does not empty it.
            events.clear();
        }
    }
}

// The reports at the end of a rewarded video: the reward only when it was earned, then the
// network's close, then the SDK's.
TEST_F(AdaptersTest, EndOfAVideoReportsInOrder) {
    struct Case {
        const char* name;
        bool earned;
        Strings events;
    };
    // The networks differ in what they report. AdMob gives both the opening and the close of the
    // video, Facebook gives the close only, and the video network gives neither, so just the SDK's
    // own "ad_will_open" and "ad_closed" frame its reward. The finished report appears only in
    // rows marked as earned.
    const Case cases[] = {
        {"admob", true, {"ad_will_open", "rewardvideo_opened", "rewardvideo_finished", "rewardvideo_closed", "ad_closed"}},
        {"admob", false, {"ad_will_open", "rewardvideo_opened", "rewardvideo_closed", "ad_closed"}},
        {"admob2", true, {"ad_will_open", "rewardvideo_opened", "rewardvideo_finished", "rewardvideo_closed", "ad_closed"}},
        {"fb", true, {"ad_will_open", "rewardvideo_finished", "rewardvideo_closed", "ad_closed"}},
        {"fb2", false, {"ad_will_open", "rewardvideo_closed", "ad_closed"}},
        {"u3d", true, {"ad_will_open", "rewardvideo_finished", "ad_closed"}},
        {"u3d", false, {"ad_will_open", "ad_closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.earned ? " earned" : " closed early"));
        Make(c.name);
        auto& client = Client();
        if (std::string(c.name) == "u3d") adapter->OnInit();
        else adapter->RequestVideo();
        client.Answer(Kind::Rewarded, true);
        ASSERT_TRUE(adapter->IsVideoLoaded());
        // Load reports are dropped here so that the comparison starts with the show.
        events.clear();
        adapter->ShowRewardedVideo();
        EXPECT_EQ(client.Count("show rewarded"), 1u);
        // The client signals the opening for every network; whether it turns into a report is up
        // to the adapter.
        client.Open(Kind::Rewarded);
        // The reward has to arrive before the close, since that order is what the expected lists
        // describe.
        if (c.earned) client.Reward();
        client.Close(Kind::Rewarded);
        EXPECT_EQ(events, c.events);
        EXPECT_GE(client.Count("load rewarded"), 2u) << "the next video is on its way";
    }
}

TEST_F(AdaptersTest, AnInterstitialEndsWithItsCloseAndTheSdksClose) {
    struct Case {
        const char* name;
        Strings events;
    };
    // The same differences as for videos: AdMob reports opening and close, Facebook the close, the
    // video network neither. The SDK's close is last in every row.
    const Case cases[] = {
        {"admob", {"ad_will_open", "interstitial_opened", "interstitial_closed", "ad_closed"}},
        {"fb", {"ad_will_open", "interstitial_closed", "ad_closed"}},
        {"u3d", {"ad_will_open", "ad_closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.name);
        auto& client = Client();
        if (std::string(c.name) == "u3d") adapter->OnInit();
        else adapter->RequestInterstitial();
        client.Answer(Kind::Interstitial, true);
        events.clear();
        adapter->ShowInterstitial();
        client.Open(Kind::Interstitial);
        client.Close(Kind::Interstitial);
        EXPECT_EQ(events, c.events);
        // One load came from the request or OnInit, the second from the close.
        EXPECT_EQ(client.Count("load interstitial"), 2u) << "the next one is asked for after the close";
    }
}

TEST_F(AdaptersTest, AdmobRequestsCarryConsentTestDeviceAndTestUnits) {
    Make("admob", /*consent=*/false);
    adapter->AddTestDevice("device-7");
    adapter->RequestInterstitial();
    auto& client = Client();
    ASSERT_EQ(client.requests.size(), 1u);
    EXPECT_TRUE(client.requests[0].nonPersonalized) << "no consent: \"npa\" = \"1\"";
    EXPECT_EQ(client.requests[0].testDevice, "device-7");
    EXPECT_EQ(client.requests[0].unit, "f-unit");

    // Test mode is switched on after the first request, which shows that the unit is chosen when a
    // request is made. The requests are kept in order: interstitial at 0, banner at 1, rewarded at
    // 2.
    AdInit::forTest = true;
    adapter->RequestBanner();
    adapter->RequestVideo();
    EXPECT_EQ(client.requests[1].unit, AdAdmob::TestUnit("banner"));
    EXPECT_EQ(client.requests[2].unit, AdAdmob::TestUnit("rewarded"));
    EXPECT_EQ(adapter->idVideo, AdAdmob::TestUnit("rewarded")) << "the remote ids are overwritten";
}

// Hiding means two things. AdMob keeps the loaded banner, so show, hide, show counts two shows on
// one load. Facebook destroys it and loads another, so a show right after hiding has no effect
// until the new banner is answered.
TEST_F(AdaptersTest, BannersAdmobHidesInPlaceFacebookAsksAgain) {
    Make("admob");
    auto& admob = Client();
    adapter->RequestBanner();
    admob.Answer(Kind::Banner, true);
    EXPECT_EQ(events.back(), "banner_loaded");
    EXPECT_EQ(admob.calls.back(), "hide banner") << "a loaded banner waits hidden for the SDK";
    adapter->ShowBanner();
    adapter->HideBanner();
    adapter->ShowBanner();
    EXPECT_EQ(admob.Count("show banner"), 2u);
    EXPECT_EQ(admob.Count("load banner"), 1u);

    Make("fb");
    auto& fb = Client();
    adapter->RequestBanner();
    fb.Answer(Kind::Banner, true);
    adapter->ShowBanner();
    adapter->HideBanner();
    EXPECT_EQ(fb.Count("destroy banner"), 1u);
    EXPECT_EQ(fb.Count("load banner"), 2u) << "a fresh banner is asked for at once";
    adapter->ShowBanner();
    EXPECT_EQ(fb.Count("show banner"), 1u) << "nothing to show until the new one has loaded";
    // Only this answer makes the second banner showable, which is why the show count moves from 1
    // to 2 below.
    fb.Answer(Kind::Banner, true);
    adapter->ShowBanner();
    EXPECT_EQ(fb.Count("show banner"), 2u);
}

TEST_F(AdaptersTest, FacebookSkipsKindsWithoutUnitsAndRegistersTheTestDevice) {
    // Set before Make, so the hash is already there when the adapter and its client are set up.
    AdInit::testDeviceHash = "hash-1";
    Make("fb");
    adapter->idBanner.clear();
    adapter->idInterstitail.clear();
    adapter->RequestBanner();
    adapter->RequestInterstitial();
    auto& client = Client();
    // Requests without a unit reach no client call at all. Registering the test device is kept in
    // a separate list and does not count as a call.
    EXPECT_TRUE(client.calls.empty());
    EXPECT_EQ(client.testDevices, Strings{"hash-1"});
    EXPECT_TRUE(log.Contains("AdSdk Facebook RequestBanner banner id = null"));
}

TEST_F(AdaptersTest, VideoNetworkMutesAndGivesTheVolumeBack) {
    engine::AudioListener::SetVolume(0.8f);
    Make("u3d");
    auto& client = Client();
    adapter->OnInit();
    client.Answer(Kind::Rewarded, true);
    // Muting is asked for before the show. The volume goes from 0.8 to 0 while the video runs and
    // must be back at 0.8 after the close, not at some fixed default.
    adapter->SetMute();
    adapter->ShowRewardedVideo();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    client.Reward();
    client.Close(Kind::Rewarded);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.8f);

    client.isSupported = false;
    Make("u3d");
    // Has to be set on the client of the newly made adapter and before OnInit, because OnInit is
    // what would start the loads.
    Client().isSupported = false;
    adapter->OnInit();
    EXPECT_TRUE(Client().calls.empty()) << "an unsupported platform starts nothing";
    EXPECT_FALSE(adapter->IsVideoLoaded());
}
