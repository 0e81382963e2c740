// The rate prompt: asked every "rate_pop"-th time while self-promotion can show, never after an
// answer; only a good rating opens the store page; the record lives across runs.
#include "../SdkFixture.h"

#include "../PromotionReplies.h"
#include "adsdk/SelfAd.h"
#include "adsdk/RateController.h"
#include "engine/io/Prefs.h"

using OndrelSDK::RateController;

namespace {

const std::map<std::string, std::string> kOwnOn = {
    {"ad_provider", "own=1;admob=1"},
    {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
    {"app_opts", "rate_pop=2"},
};

class RateControllerTest : public SdkFixture {
protected:
    // With `selfAdReady` the promotion file and its pictures are served, and the SDK runs until
    // self-promotion can show; without, the server has no promotion file.
    RateController* Start(const std::map<std::string, std::string>& config, bool selfAdReady = true) {
        if (selfAdReady) ServeOnePromotion(server);
        else OndrelSDK::SdkSettings::Get().contentServerUrl = server.Base();
        OndrelSDK::AdSdk* sdk = StartSdk(config);
        if (selfAdReady && sdk->showSelfAd) EXPECT_TRUE(FramesUntil([] { return OndrelSDK::SelfAd::Instance()->IsShowAd(); }));
        else FramesUntil([this] { return QueueIdle(); }, 3);
        return RateController::Instance();
    }
    SdkTestServer server;
};

TEST_F(RateControllerTest, AsksEveryRatePopthTimeUntilThePlayerAnswers) {
    RateController* rate = Start(kOwnOn);
    std::vector<bool> answers;
    for (int i = 0; i < 4; ++i) answers.push_back(rate->IsShowRate());
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(rate->saveData.askedRateTime, 4);
    EXPECT_TRUE(log.ContainsSubstring("RateController IsShowRate show = True, saveData.askedRateTime = 4, rate_pop: 2"));
    rate->Rate(2);
    EXPECT_FALSE(rate->IsShowRate());
    EXPECT_FALSE(rate->IsShowRate());
    EXPECT_EQ(rate->saveData.askedRateTime, 4);  // not counted once rated
    EXPECT_TRUE(log.ContainsSubstring("RateController not allow to rate or already rated!"));
}

// One SDK start per test: the SDK's singletons live for the run.
void ExpectNeverAsked(RateController* rate) {
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(rate->IsShowRate()) << i;
}

TEST_F(RateControllerTest, NoPromptWithoutRatePop) {
    auto config = kOwnOn;
    config.erase("app_opts");
    ExpectNeverAsked(Start(config));
}

TEST_F(RateControllerTest, NoPromptWhenOwnPromotionIsNotEnabled) {
    auto config = kOwnOn;
    config["ad_provider"] = "admob=1";
    ExpectNeverAsked(Start(config));
}

TEST_F(RateControllerTest, NoPromptWhileSelfPromotionIsNotReady) { ExpectNeverAsked(Start(kOwnOn, false)); }

TEST_F(RateControllerTest, OnlyAGoodRatingOpensTheStorePageAndTheAnswerIsKept) {
    RateController* rate = Start(kOwnOn);
    rate->Rate(3);
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_TRUE(rate->rated());
    rate->SetIsRated(false);
    rate->Rate(4);
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0].rfind("market://details?id=", 0), 0u);
    EXPECT_TRUE(log.Contains("RateController Rate star = 4"));
    EXPECT_EQ(engine::Prefs::GetString(RateController::SAVE_KEY, ""), R"({"askedRateTime":0,"isRated":true})");
}

}  // namespace
