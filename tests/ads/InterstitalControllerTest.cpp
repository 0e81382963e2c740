/*
 * Tests the waiting sequence that puts an overlay up, asks the SDK for an interstitial and calls
 * back when the ad is over. Start brings up the SDK with one network, Wait launches a sequence,
 * and Seconds moves the engine clock by running frames. A sequence can end through the ad's close,
 * a refusal, a time-out, a cancel message or a return from the background, and the tests look at
 * the callback flag, the overlay and the show count around each of these.
 */
#include <gtest/gtest.h>

#include "AdInitFixture.h"
#include "ads/InterstitalController.h"

using Strings = std::vector<std::string>;

class PacingTest : public AdInitFixture {
protected:
    // The SDK with AdMob and a loaded interstitial; "ad_loading" and the SDK's delay as given.
    InterstitalController* Start(const std::string& adLoading, int delay = 0, bool loaded = true) {
        auto values = Networks("admob=1", delay);
        // Must be replaced before StartAdInit, which hands the map to the remote settings.
        values["app_opts"] = "ad_loading=" + adLoading;
        StartAdInit(values);
        if (loaded) ClientOf("admob").Answer(Kind::Interstitial, true);
        Frames(2);
        return InterstitalController::Instance();
    }
    // Starts a waiting sequence; `done` turns true when its callback has run.
    void Wait(InterstitalController* c, bool& done) {
        done = false;
        // The callback writes to `done` by reference, so the caller's variable has to live until
        // the sequence has ended.
        c->StartRoutine(c->WaitForInterstitial([&done] { done = true; }));
    }
    // Whole frames are run, so the clock may pass the target slightly; the tests leave margins of
    // some tenths of a second for that.
    void Seconds(double s) {
        const double until = engine::Time::time() + s;
        while (engine::Time::time() < until) Frames(1);
    }
    bool OverlayUp(InterstitalController* c) { return c->uiLoadingAds && c->uiLoadingAds->GetDialogActiveSelf(); }
    size_t Shows() { return ClientOf("admob").Count("show interstitial"); }
};

TEST_F(PacingTest, WithoutLoadingWaitTheSdkIsAskedAtOnceAndTheCloseEndsTheWait) {
    auto* c = Start("0");
    bool done = false;
    Wait(c, done);
    EXPECT_TRUE(OverlayUp(c));
    Frames(2);
    EXPECT_EQ(Shows(), 1u);
    // The ad is on screen by now, so the sequence must go on waiting until the close arrives.
    EXPECT_FALSE(done);
    ClientOf("admob").Close(Kind::Interstitial);
    Seconds(0.3);
    EXPECT_TRUE(done);
    EXPECT_FALSE(OverlayUp(c));
    EXPECT_EQ(c->times, 1);
}

TEST_F(PacingTest, TheLoadingWaitComesBeforeTheAsk) {
    auto* c = Start("3");
    bool done = false;
    Wait(c, done);
    // The loading wait is 3 seconds: nothing is asked at 2.9, and by 3.2 the show has been
    // requested.
    Seconds(2.9);
    EXPECT_EQ(Shows(), 0u);
    EXPECT_TRUE(OverlayUp(c));
    Seconds(0.3);
    EXPECT_EQ(Shows(), 1u);
    ClientOf("admob").Close(Kind::Interstitial);
    Seconds(0.3);
    EXPECT_TRUE(done);
}

TEST_F(PacingTest, ARefusalEndsTheWaitWithinFrames) {
    auto* c = Start("0", 0, /*loaded=*/false);
    bool done = false;
    Wait(c, done);
    // A quarter of a second is far below the shortest time-out of 5 seconds, so only the refusal
    // can have ended the wait.
    Seconds(0.25);
    EXPECT_TRUE(done);
    EXPECT_FALSE(OverlayUp(c));
}

// The SDK may hold the ad back up to its "delay"; the time-out counts from after that.
TEST_F(PacingTest, TheTimeOutCoversLoadingWaitAndTheSdksDelay) {
    // The time-out is 5 seconds plus both waits: 5 + 0 + 0 = 5 and 5 + 1 + 6 = 12.
    EXPECT_FLOAT_EQ(InterstitalController::TimeOutFor(0, 0), 5.0f);
    EXPECT_FLOAT_EQ(InterstitalController::TimeOutFor(1, 6), 12.0f);
    // With no loading wait and a delay of 6 the time-out is 11 seconds. At 5.5 the ad is still
    // held back, at 6.1 it has been shown, and at 11.3 the sequence has given up on a close that
    // never came.
    auto* c = Start("0", /*delay=*/6);
    bool done = false;
    Wait(c, done);
    Seconds(5.5);
    EXPECT_FALSE(done) << "the ad may still be on its way";
    EXPECT_TRUE(OverlayUp(c));
    Seconds(0.6);
    EXPECT_EQ(Shows(), 1u);
    Seconds(5.2);
    EXPECT_TRUE(done) << "an ad that never closes ends with the time-out";
    EXPECT_FALSE(OverlayUp(c));
}

// Each sequence ends on its own time-out; one ending does not end or hang the other.
TEST_F(PacingTest, TwoSequencesEachKeepTheirOwnEnd) {
    // Each sequence lasts 5 + 1 = 6 seconds. The first runs from 0 to 6 and the second from 2 to
    // 8, so the check at 6.2 finds only the first one done and the check at 8.4 finds both. The
    // overlay is shared and may go down only when the last one has ended.
    auto* c = Start("0", /*delay=*/1);
    bool first = false, second = false;
    Wait(c, first);
    Seconds(2);
    ASSERT_EQ(Shows(), 1u);
    ClientOf("admob").Answer(Kind::Interstitial, true);  // the next ad has loaded meanwhile
    Wait(c, second);
    Seconds(4.2);  // past the first's 6 s
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(OverlayUp(c)) << "the second still waits";
    EXPECT_EQ(Shows(), 2u);
    Seconds(2.2);
    EXPECT_TRUE(second);
    EXPECT_FALSE(OverlayUp(c));
}

TEST_F(PacingTest, CancelFromElsewhereOrComingBackEndsTheWait) {
    // The loading wait of 3 seconds keeps the sequence from asking for an ad, so ending within
    // 0.25 seconds can only come from the cancel or the resume.
    auto* c = Start("3");
    bool done = false;
    Wait(c, done);
    Frames(2);
    OndrelSDK::PubSub::Broadcast(OndrelSDK::AdSdk::MESSAGE_ADSDK_CANCEL_EVENT);
    Seconds(0.25);
    EXPECT_TRUE(done);
    EXPECT_FALSE(OverlayUp(c));

    Wait(c, done);
    Frames(2);
    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);
    Seconds(0.25);
    EXPECT_TRUE(done);
}

TEST_F(PacingTest, CadenceCountsTheSequences) {
    auto values = Networks("admob=1");
    // This replaces the fixture's whole string, so the other options have to be repeated next to
    // times=2.
    values["full_opts_extra"] = "times=2;video_cap=100;video_menu=1000;delay=0";
    StartAdInit(values);
    ClientOf("admob").Answer(Kind::Interstitial, true);
    Frames(2);
    auto* c = InterstitalController::Instance();
    bool done = false;
    Wait(c, done);
    Seconds(0.25);
    EXPECT_TRUE(done) << "count 1 is refused";
    EXPECT_EQ(Shows(), 0u);
    Wait(c, done);
    Frames(3);
    EXPECT_EQ(Shows(), 1u) << "count 2 asks";
    // The refused sequence was counted too; otherwise the second one would have been number 1 and
    // refused as well.
    EXPECT_EQ(c->times, 2);
}

TEST_F(PacingTest, InitTwiceMakesOneOverlay) {
    auto* c = Start("0");
    auto* first = c->uiLoadingAds.Get();
    // The controller was already initialised by the start, so this is the second call.
    c->Init(init->transform());
    EXPECT_EQ(c->uiLoadingAds.Get(), first);
    bool done = false;
    Wait(c, done);
    Frames(2);
    ClientOf("admob").Close(Kind::Interstitial);
    Seconds(0.3);
    // A second set of listeners would write this line twice for the single close above.
    EXPECT_TRUE(log.Count("AdSdk AdEvent ad_closed") == 1) << "one set of listeners";
}
