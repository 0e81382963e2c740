// The SDK's rate prompt: each star rates a moment after it is marked and closes the prompt; only
// a good rating opens the store page; any close counts as an answer.
#include "../SdkDialogTemplates.h"
#include "../SdkFixture.h"

#include "adsdk/RateController.h"
#include "adsdk/UITipRate.h"
#include "engine/ui/Toggle.h"

using OndrelSDK::RateController;
using OndrelSDK::UIDialog;
using OndrelSDK::UITipRate;

namespace {

using RateDialogTest = SdkFixture;

TEST_F(RateDialogTest, StarsRateAndCloseAnyCloseCountsAsAnAnswer) {
    struct Case {
        const char* what;
        int starsInTemplate;
        int marked;  // 0: the close button instead
        bool storeOpened;
    };
    const Case cases[] = {
        {"one star", 5, 1, false}, {"three stars", 5, 3, false}, {"four stars", 5, 4, true},
        {"five stars", 5, 5, true}, {"closed without a star", 5, 0, false},
        // A template with another number of stars is not wired: only closing works.
        {"four-star template", 4, 4, false},
    };
    const std::string store = "market://details?id=" + engine::Application::identifier();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        sdkdialogs::RegisterRateDialog(c.starsInTemplate);
        auto* canvas = engine::GameObject::Create<engine::RectTransform>("AdCanvas");
        auto* dialog = UIDialog::Create<UITipRate>(canvas->transform(), "UIRate");
        dialog->Show();
        ASSERT_TRUE(dialog->GetDialogActiveSelf());
        EXPECT_EQ(dialog->init, c.starsInTemplate == 5);
        if (c.marked > 0) {
            dialog->mStars[c.marked - 1]->SetIsOn(true);
            Frames(1);  // the rating waits a moment, so the star is seen lit
            EXPECT_TRUE(dialog->GetDialogActiveSelf());
            EXPECT_FALSE(RateController::Instance()->rated());
            Frames(10);
        } else {
            dialog->OnCloseClick();
        }
        const bool wired = c.starsInTemplate == 5;
        EXPECT_EQ(dialog->GetDialogActiveSelf(), !wired && c.marked > 0);
        EXPECT_EQ(RateController::Instance()->rated(), wired || c.marked == 0);
        EXPECT_EQ(!opener->opened.empty() && opener->opened.back() == store, c.storeOpened);
        EXPECT_EQ(engine::Prefs::GetString(RateController::SAVE_KEY, "").find("\"isRated\":true") != std::string::npos,
                  RateController::Instance()->rated());
        if (dialog->GetDialogActiveSelf()) {
            dialog->OnCloseClick();
            EXPECT_TRUE(RateController::Instance()->rated());
        }
    }
}

TEST_F(RateDialogTest, ShownAgainWithEveryStarOff) {
    sdkdialogs::RegisterRateDialog();
    auto* dialog = UIDialog::Create<UITipRate>(engine::GameObject::Create<engine::RectTransform>("AdCanvas")->transform(),
                                               "UIRate");
    dialog->Show();
    dialog->mStars[1]->SetIsOn(true);
    dialog->Close();  // before the rating comes: no rating of 2 later
    Frames(10);
    EXPECT_TRUE(opener->opened.empty());
    dialog->Show();
    for (engine::Toggle* star : dialog->mStars) EXPECT_FALSE(star->isOn());
    // Wired once, and a second star in the moment before the rating changes nothing: one rating.
    dialog->mStars[4]->SetIsOn(true);
    dialog->mStars[3]->SetIsOn(true);
    Frames(10);
    EXPECT_EQ(opener->opened.size(), 1u);
    EXPECT_TRUE(log.Contains("RateController Rate star = 5"));
    EXPECT_FALSE(log.ContainsSubstring("RateController Rate star = 4"));
}

}  // namespace
