/*
 * Drives the AdSdk singleton through scripted adapters, a settable remote configuration and frames
 * stepped by hand, and checks what it loads, shows, refuses and reports. Most tests start the SDK
 * with kAllOn or a changed copy, mark adapters as ready, ask for an ad, step frames and read the
 * adapters' counters beside the recorded events, cancels and log lines. Stepping matters: an
 * interstitial is shown, and a finished video reported, only on a later frame. The records add up
 * during a test, so a test clears them where only the later part counts.
 */
#include "../SdkFixture.h"

#include "adsdk/RateController.h"
#include "adsdk/GameSaveData.h"

using OndrelSDK::AdSdk;

namespace {

// Two zeros matter to many tests: admob_f=0 bars admob from interstitials, leaving fb (10) as the
// one network for them, and u3d has zero for all three kinds, so it starts but loads nothing. With
// admob_v=1 against zeros, rewarded videos come from admob.
const std::map<std::string, std::string> kAllOn = {
    {"ad_provider", "admob=1;fb=1;u3d=1"},
    {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
    {"full_opts_extra", "times=3;video_cap=2;video_menu=10;delay=0;rewardedvideo=1"},
    {"banner_opts", "admob_b=5;fb_b=5;u3d_b=0"},
    {"full_opts", "admob_f=0;fb_f=10;u3d_f=0"},
    {"video_opts", "admob_v=1;fb_v=0;u3d_v=0"},
    {"admob_ids", "admob_b=b1;admob_f=;admob_f=f1;admob_v=v1;app_key=k1"},
};

// Takes base by value, so kAllOn stays as it is. A change replaces the whole string under its key,
// not single items: passing full_opts_extra as "times=3;delay=2" also drops video_cap, video_menu
// and rewardedvideo. A key that base lacks, such as app_opts, is added.
std::map<std::string, std::string> With(std::map<std::string, std::string> base,
                                        const std::map<std::string, std::string>& changes) {
    for (auto& [k, v] : changes) base[k] = v;
    return base;
}

using AdSdkTest = SdkFixture;

TEST_F(AdSdkTest, NetworksAreAnnouncedOnePerFrameInProviderOrder) {
    AdSdk* sdk = StartSdk(kAllOn);
    // Fatal on a mismatch, because the next lines index the frame list and would read past its end
    // if fewer networks were announced.
    ASSERT_EQ(announced, (std::vector<std::string>{"admob", "fb", "u3d"}));
    EXPECT_EQ(announcedAtFrame[1], announcedAtFrame[0] + 1);
    EXPECT_EQ(announcedAtFrame[2], announcedAtFrame[1] + 1);
    EXPECT_EQ(sdk->adList.size(), 3u);
    // Adapter start: weights, ids (empty values ignored), and only kinds with weight > 0 load.
    EXPECT_EQ(Ad("admob").priorityBanner, 5);
    EXPECT_EQ(Ad("admob").idInterstitail, "f1");
    EXPECT_EQ(Ad("admob").appKey, "k1");
    EXPECT_EQ(Ad("admob").bannerRequests, 1);
    // admob has an interstitial id but weight 0, so an id alone must not cause a request.
    EXPECT_EQ(Ad("admob").interstitialRequests, 0);
    EXPECT_EQ(Ad("admob").videoRequests, 1);
    // u3d was announced above all the same: zero weights stop its loading, not its start.
    EXPECT_EQ(Ad("u3d").bannerRequests + Ad("u3d").interstitialRequests + Ad("u3d").videoRequests, 0);
}

TEST_F(AdSdkTest, ConfigurationIsPolledEveryTenthOfASecond) {
    AdSdk* sdk = AdSdk::Instance();
    OndrelSDK::WatchDog::Instance()->ForceSetNoDog();
    // Started by hand, since the provider list must still be empty when polling begins.
    sdk->InitAds(engine::GameObject::Create("Canvas"));
    ASSERT_TRUE(sdk->adConfig);
    Frames(60);  // a second with an empty provider list
    EXPECT_FALSE(sdk->IsAdConfInited());
    // Polled ten times, said once; the answer that changes is said again.
    EXPECT_EQ(log.Count("PlatformRemoteConfig GetValue key = ad_provider, value = , ready = True"), 1u);
    remote->Set("ad_provider", "fb=1");
    // At 60 frames a second a poll falls every 6 frames, so 7 are enough to pick up the new value
    // and announce its single network.
    Frames(7);
    EXPECT_TRUE(sdk->IsAdConfInited());
    EXPECT_EQ(log.Count("PlatformRemoteConfig GetValue key = ad_provider, value = fb=1, ready = True"), 1u);
    EXPECT_EQ(announced, (std::vector<std::string>{"fb"}));
}

// Initialisation still completes here, only without a configuration or networks. A video request
// is answered with a cancel, so a caller waiting for an outcome gets one.
TEST_F(AdSdkTest, NoAdsOffThePhonePlatforms) {
    engine::Application::SetPlatform(engine::PlatformKind::Other);
    AdSdk* sdk = StartSdk(kAllOn);
    EXPECT_TRUE(sdk->isAdInited);
    EXPECT_FALSE(sdk->adConfig);
    EXPECT_TRUE(announced.empty());
    sdk->ShowRewardedVideo();
    EXPECT_EQ(cancels, 1);
}

TEST_F(AdSdkTest, SecondInitOnlyMovesAdaptersToTheNewCanvas) {
    AdSdk* sdk = StartSdk(kAllOn);
    auto* other = engine::GameObject::Create("Canvas2");
    sdk->InitAds(other);
    // Leaves a second start time to announce networks again; the count staying at 3 shows that
    // none took place.
    Frames(10);
    EXPECT_TRUE(log.Contains("AdSdk Already init ads!"));
    EXPECT_EQ(announced.size(), 3u);
    EXPECT_EQ(Ad("fb").goParent.Get(), other);
}

TEST_F(AdSdkTest, BannerGoesToTheHighestPriorityEarlierOnTies) {
    struct Case {
        int admob, fb;
        const char* shown;
    } cases[] = {{5, 5, "admob"}, {3, 5, "fb"}, {5, 3, "admob"}};
    // One SDK serves all the cases, so from the second on each begins with the previous winner on
    // screen: the 3/5 case must take the banner from admob and the last must give it back. The 5/5
    // tie goes to admob, listed first in ad_provider.
    AdSdk* sdk = StartSdk(kAllOn);
    for (auto& c : cases) {
        Ad("admob").priorityBanner = c.admob;
        Ad("fb").priorityBanner = c.fb;
        Ad("admob").bannerReady = Ad("fb").bannerReady = true;
        sdk->ShowBanner();
        ASSERT_TRUE(sdk->currentBanner);
        EXPECT_EQ(sdk->currentBanner->ToString(), c.shown) << c.admob << "/" << c.fb;
    }
    // From admob (current) to fb: admob is hidden first.
    Ad("admob").priorityBanner = 3;
    Ad("fb").priorityBanner = 5;
    // Compared with a saved count, because the cases above have already switched away from admob.
    int hidesBefore = Ad("admob").bannerHides;
    sdk->ShowBanner();
    EXPECT_EQ(sdk->currentBanner->ToString(), "fb");
    EXPECT_EQ(Ad("admob").bannerHides, hidesBefore + 1);
    sdk->HideBanner();
    EXPECT_EQ(sdk->currentBanner, nullptr);
    // Both banners are still ready, so only the withdrawn wish keeps them away. A pause, by
    // contrast, keeps the wish.
    sdk->OnResume();  // the game no longer wants a banner
    EXPECT_EQ(sdk->currentBanner, nullptr);
}

TEST_F(AdSdkTest, InterstitialWeightZeroIsNeverDrawn) {
    AdSdk* sdk = StartSdk(kAllOn);
    Ad("admob").interstitialReady = Ad("fb").interstitialReady = true;
    // Both networks are ready and the pick goes by weight, so a single round could come out right
    // by luck; twenty make that unlikely. Each round needs its frame, as the show follows the
    // request by one.
    for (int i = 0; i < 20; ++i) {
        sdk->ShowInterstitial();
        Frames(1);
    }
    EXPECT_EQ(Ad("admob").interstitialShows, 0);
    EXPECT_EQ(Ad("fb").interstitialShows, 20);
    EXPECT_EQ(cancels, 0);

    // Now both weights are 0 although both ads are ready: nothing can be picked, so the request
    // ends in one cancel and no opened event. The events of the twenty shows are cleared first;
    // cancels was just checked to be 0.
    Ad("fb").priorityInterstitial = 0;
    events.clear();
    sdk->ShowInterstitial();
    Frames(2);
    EXPECT_EQ(Ad("fb").interstitialShows, 20);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(AdSdkTest, InterstitialOpenedIsBroadcastBeforeTheShowAfterOneFrame) {
    AdSdk* sdk = StartSdk(kAllOn);
    Ad("fb").interstitialReady = true;
    sdk->SetMute();
    sdk->ShowInterstitial();
    // The request only schedules the show, so nothing has reached the adapter yet. The mute set
    // earlier must have reached it by the time it shows.
    EXPECT_EQ(Ad("fb").interstitialShows, 0);
    Frames(1);
    EXPECT_EQ(Ad("fb").interstitialShows, 1);
    EXPECT_EQ(Ad("fb").muted, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"fb:interstitial_opened"}));
}

TEST_F(AdSdkTest, RandomDelayHoldsTheInterstitialBack) {
    AdSdk* sdk = StartSdk(With(kAllOn, {{"full_opts_extra", "times=3;delay=2"}}));
    Ad("fb").interstitialReady = true;
    sdk->ShowInterstitial();
    int frames = 0;
    // The limit of 200 ends the loop if the show never comes, so the test fails instead of
    // hanging.
    while (Ad("fb").interstitialShows == 0 && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Ad("fb").interstitialShows, 1);
    // The wait is random, so only its upper end can be checked: delay=2 is at most 2 seconds, or
    // 120 frames, with 2 more for starting and showing.
    EXPECT_LE(frames, 2 * 60 + 2);
}

TEST_F(AdSdkTest, SmartInterstitialCadence) {
    AdSdk* sdk = StartSdk(kAllOn);
    Ad("fb").interstitialReady = true;
    // With times=3, 6 is a multiple and passes; 7 leaves a remainder of 1 and is refused.
    sdk->ShowSmartInterstitial(6);
    Frames(1);
    EXPECT_EQ(Ad("fb").interstitialShows, 1);
    EXPECT_EQ(cancels, 0);
    sdk->ShowSmartInterstitial(7);
    Frames(1);
    EXPECT_EQ(Ad("fb").interstitialShows, 1);
    EXPECT_EQ(cancels, 2);  // the gate's and the caller's
    EXPECT_TRUE(log.Contains("[OndrelSDK]:AdSdk times not match"));
}

// Each case spoils one condition and names the log line of the check that must refuse. The
// argument 3 fits times=3, so the cadence check refuses only where times is 0.
TEST_F(AdSdkTest, InterstitialGateRefusalsInOrder) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> changes;
        bool emptyList;
        const char* line;
    } cases[] = {
        {"interstitials off", {{"ad_opts", "full_on=0"}}, false, "[OndrelSDK]:AdSdk IsAdConfInited false"},
        {"no cadence", {{"full_opts_extra", "times=0"}}, false, "[OndrelSDK]:AdSdk times not match"},
        {"not rated", {{"app_opts", "ad_after_rate=1"}}, false, "[OndrelSDK]:AdSdk RateController false"},
        {"no adapters", {}, true, "[OndrelSDK]:AdSdk adList.Count is zero"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Run by hand to give each case a fresh SDK. The framework's own SetUp before the first
        // case and TearDown after the last keep the calls paired.
        TearDown();
        SetUp();
        AdSdk* sdk = StartSdk(With(kAllOn, c.changes));
        if (c.emptyList) sdk->adList.clear();
        // Drops the lines logged during the start, so a match below can come only from the gate.
        log.Clear();
        EXPECT_FALSE(sdk->CanShowInterstitial(3));
        EXPECT_TRUE(log.Contains(c.line));
        // Asking the gate is not a silent query: a refusal already sends a cancel, even though no
        // show was requested.
        EXPECT_EQ(cancels, 1);
    }
}

// With no adapter a request is refused once: one line, one cancel event, nothing shown.
TEST_F(AdSdkTest, ShowWithNoAdaptersCancelsOnce) {
    const struct {
        const char* name;
        void (*show)(AdSdk*);
    } cases[] = {
        {"interstitial", [](AdSdk* sdk) { sdk->ShowInterstitial(); }},
        {"rewarded video", [](AdSdk* sdk) { sdk->ShowRewardedVideo([] {}); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        AdSdk* sdk = StartSdk(kAllOn);
        sdk->adList.clear();
        log.Clear();
        c.show(sdk);
        Frames(2);
        EXPECT_EQ(cancels, 1);
        EXPECT_TRUE(log.Contains("[OndrelSDK]:AdSdk adList.Count is zero"));
        EXPECT_TRUE(events.empty());
        // A refused request must not use up any of the video cap.
        EXPECT_EQ(sdk->PopVideoTimes, 0);
    }
}

TEST_F(AdSdkTest, RatedPlayerPassesTheRateGate) {
    AdSdk* sdk = StartSdk(With(kAllOn, {{"app_opts", "ad_after_rate=1"}}));
    EXPECT_TRUE(sdk->GetAdAfterRated());
    EXPECT_FALSE(sdk->CanShowInterstitial(3));
    // Three stars are enough: any answer counts as rated, good or not. The question before and
    // after is the same, so only the rating can change the result.
    OndrelSDK::RateController::Instance()->Rate(3);
    EXPECT_TRUE(sdk->CanShowInterstitial(3));
}

TEST_F(AdSdkTest, VideoCapAllowsCapPlusOneVideos) {
    AdSdk* sdk = StartSdk(kAllOn);  // video_cap=2
    Ad("admob").videoReady = true;
    // The cap is exceeded by one: with video_cap=2, requests pass at counts 0, 1 and 2, and the
    // fourth is cancelled at 3. No frames are stepped, since a video, unlike an interstitial, is
    // shown within the call.
    for (int i = 0; i < 4; ++i) sdk->ShowRewardedVideo();
    EXPECT_EQ(Ad("admob").videoShows, 3);
    EXPECT_EQ(sdk->PopVideoTimes, 3);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(sdk->canWatchVideo());
}

TEST_F(AdSdkTest, RewardCallbackRunsOneFrameAfterTheFinish) {
    AdSdk* sdk = StartSdk(kAllOn);
    Ad("admob").videoReady = true;
    int rewards = 0;
    sdk->ShowRewardedVideo([&] { ++rewards; });
    EXPECT_EQ(events, (std::vector<std::string>{"admob:rewardvideo_opened"}));
    events.clear();
    // The network's report is held until the next frame, so neither the reward nor an event may
    // appear inside this call.
    Ad("admob").FinishVideo();
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"admob:rewardvideo_finished", "admob:rewardvideo_closed",
                                                "admob:ad_closed"}));
    // A reward callback replaces the general video-complete broadcast.
    EXPECT_EQ(videoCompletes, 0);
    // The callback was used up by the first finish, so this one must not reward again and falls
    // through to the broadcast.
    Ad("admob").SafeCallback(SdkFixture::AdEvent::rewardvideo_finished);  // a stray second finish
    Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(videoCompletes, 1);
}

TEST_F(AdSdkTest, FinishWithoutCallbackBroadcastsVideoComplete) {
    AdSdk* sdk = StartSdk(kAllOn);
    Ad("admob").videoReady = true;
    sdk->ShowRewardedVideo();
    Ad("admob").FinishVideo();
    Frames(1);
    EXPECT_EQ(videoCompletes, 1);
}

TEST_F(AdSdkTest, ResumeOffersAnAdOnlyAfterTheInterval) {
    AdSdk* sdk = StartSdk(kAllOn);  // video_menu=10, rewardedvideo=1
    Ad("admob").videoReady = true;
    // The limit is inclusive here: 9.5 minutes offers nothing and exactly 10.0 does. The menu
    // video, in the next test, needs more than 10.
    struct Case {
        double minutes;
        bool offered;
    } cases[] = {{9.5, false}, {10.0, true}};
    for (auto& c : cases) {
        resumeOffers.clear();
        sdk->OnPause();
        AdvanceMinutes(c.minutes);
        sdk->OnResume();
        // Offered once, with the configured kind (1 = rewarded video).
        EXPECT_EQ(resumeOffers, c.offered ? std::vector<int32_t>{1} : std::vector<int32_t>{}) << c.minutes;
    }
    // The time of the offer is kept in memory and also saved as local-time text, which later runs
    // can read.
    EXPECT_EQ(sdk->lastDT, now);
    EXPECT_EQ(OndrelSDK::GameSaveData::Instance()->Load<std::string>("lastDT"), AdSdk::FormatLocalDateTime(now));
}

TEST_F(AdSdkTest, MenuVideoNeedsStrictlyMoreThanTheInterval) {
    AdSdk* sdk = StartSdk(kAllOn);
    Ad("admob").videoReady = true;
    AdvanceMinutes(10);
    sdk->ShowSwitchMenuVideo();
    EXPECT_EQ(Ad("admob").videoShows, 0);
    // One second more, which takes the wait just past the 10 minutes.
    AdvanceMinutes(1.0 / 60);
    sdk->ShowSwitchMenuVideo();
    EXPECT_EQ(Ad("admob").videoShows, 1);
    EXPECT_EQ(sdk->lastDT, now);
    // The stored time is read back on the next try: right after a video, none comes.
    sdk->ShowSwitchMenuVideo();
    EXPECT_EQ(Ad("admob").videoShows, 1);
}

TEST_F(AdSdkTest, UnreadableStoredLastDTKeepsTheRunsTime) {
    AdSdk* sdk = StartSdk(kAllOn);
    Ad("admob").videoReady = true;
    engine::Prefs::SetString("lastDT", "not json");
    AdvanceMinutes(11);
    sdk->ShowSwitchMenuVideo();
    EXPECT_EQ(Ad("admob").videoShows, 1);
    // This is valid JSON but no valid date (month 13, day 45, hour 99), so it gets past the first
    // parsing step and must fail at the second. The time in memory is then used, and 11 minutes
    // since the last video is enough.
    engine::Prefs::SetString("lastDT", "\"13/45/2020 99:00:00\"");
    AdvanceMinutes(11);
    sdk->ShowSwitchMenuVideo();
    EXPECT_EQ(Ad("admob").videoShows, 2);
}

TEST_F(AdSdkTest, SkipAdReadsSwitchesButStartsNoNetwork) {
    // Set before the start, because skip_ad applies when it equals the running version.
    engine::Application::SetVersion("3.1.4");
    AdSdk* sdk = StartSdk(With(kAllOn, {{"app_opts", "skip_ad=3.1.4;switch_menu=0;switch_menu=x;contact_email=a@b.c"}}));
    EXPECT_TRUE(sdk->IsAdConfInited());
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(sdk->GetVideoSwitch());
    EXPECT_EQ(sdk->GetContactEmail(), "a@b.c");
    EXPECT_TRUE(log.Contains("AdSdk Application.version = 3.1.4, skip_ad version = 3.1.4"));
}

TEST_F(AdSdkTest, ForcedRedirectOpensTheUnescapedUrl) {
    StartSdk(With(kAllOn, {{"app_opts", "force_redirect=2;redirect_url=https%3A%2F%2Fexample.com%2Fnew%3Fa%3D1"}}));
    // The page opens during the start itself, with no call from the game, and only once. Escapes
    // are decoded first: %3A gives a colon, %2F a slash, %3F a question mark and %3D an equals
    // sign.
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.com/new?a=1"}));
    EXPECT_EQ(AdSdk::Instance()->GetRedirectType(), 2);
}

TEST_F(AdSdkTest, RemoteSwitchGetters) {
    AdSdk* sdk = AdSdk::Instance();
    // Without a configuration every getter gives its default.
    EXPECT_EQ(sdk->GetRatePopTimes(), 0);
    EXPECT_FLOAT_EQ(sdk->GetAdLoadingDuration(), 1.0f);
    EXPECT_TRUE(sdk->IsFilterIp());
    EXPECT_EQ(sdk->GetFbShareUrl(), OndrelSDK::SdkSettings::Get().fbShareUrl);
    EXPECT_EQ(sdk->GetNotificationContent(), (std::vector<int>{24, 72, 120, 360, 480, 600}));
    EXPECT_FALSE(sdk->IsForceRedirect());

    StartSdk(With(kAllOn, {{"app_opts", "rate_pop=4;rate_pop=9;ad_loading=zz;force_redirect=0;redirect_url=u"},
                           {"ip_filter", "exe=0;exe=1;check=http://c"},
                           {"fb_share", "url=first;url=last"},
                           {"notification", "exe=0;timespan=1,2;exe=1;timespan=5,6"}}));
    // Repeated keys are not all settled alike: rate_pop=4;rate_pop=9 gives the first, while two
    // url items in fb_share give the last. An unreadable number, ad_loading=zz, falls back to the
    // default 1.0.
    EXPECT_EQ(sdk->GetRatePopTimes(), 4);
    EXPECT_FLOAT_EQ(sdk->GetAdLoadingDuration(), 1.0f);
    EXPECT_FALSE(sdk->IsForceRedirect());
    EXPECT_EQ(sdk->GetRedirectUrl(), "u");
    EXPECT_FALSE(sdk->IsFilterIp());
    EXPECT_EQ(sdk->GetCheckUrl(), "http://c");
    EXPECT_EQ(sdk->GetFbShareUrl(), "last");
    EXPECT_EQ(sdk->GetNotificationContent(), (std::vector<int>{5, 6}));
    EXPECT_TRUE(sdk->IsShowProvider("fb"));
    EXPECT_FALSE(sdk->IsShowProvider("own"));
    remote->Set("notification", "exe=1;timespan=5,x");
    // Unlike ad_loading, a bad item in timespan is not replaced by a default: the exception
    // reaches the caller. The new value is read at once, without another start.
    EXPECT_THROW(sdk->GetNotificationContent(), std::invalid_argument);
}

TEST_F(AdSdkTest, QuitWithoutDialogsSendsTheAppToTheBack) {
    AdSdk* sdk = StartSdk(kAllOn);
    sdk->ShowQuit();
    EXPECT_EQ(tasks->moveToBackCount, 1);
    // On iOS the same request leaves the app where it is, so the count stays at 1.
    engine::Application::SetPlatform(engine::PlatformKind::IOS);
    sdk->ShowQuit();
    EXPECT_EQ(tasks->moveToBackCount, 1);
    sdk->ShowRate();
    // With no rate dialog to show, the store page is opened directly.
    EXPECT_EQ(opener->opened.back(), engine::Application::storeUrl() + engine::Application::identifier());
}

TEST_F(AdSdkTest, LateReportAfterTheSdkIsGoneFindsNobody) {
    AdSdk* sdk = StartSdk(kAllOn);
    // Shares ownership so the adapter outlives the SDK object and can still report, as a network's
    // own thread or callback might.
    std::shared_ptr<ScriptedAdapter> fb = adapters.at("fb");
    engine::DestroyImmediate(sdk->gameObject());
    fb->SafeCallback(SdkFixture::AdEvent::interstitial_loaded);  // a network's callback at shutdown
    // Reports are normally delivered a frame later, so the frames give a late one its chance to
    // surface.
    Frames(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(AdSdkTest, PauseHidesTheBannerAndResumeBringsItBack) {
    AdSdk* sdk = StartSdk(kAllOn);
    Ad("admob").bannerReady = true;
    sdk->ShowBanner();
    sdk->OnPause();
    EXPECT_EQ(sdk->currentBanner, nullptr);
    EXPECT_EQ(Ad("admob").bannerHides, 1);
    sdk->OnResume();
    ASSERT_TRUE(sdk->currentBanner);
    // One show from the request and one from the resume: the game does not have to ask again after
    // a pause.
    EXPECT_EQ(Ad("admob").bannerShows, 2);
}

}  // namespace
