/*
 * Turns the first star switched on into one delayed rating. BeforeShow wires the stars once and
 * clears them on each show; StarMark starts the routine that rates and closes.
 */
#include "adsdk/UITipRate.h"

#include "adsdk/RateController.h"
#include "engine/ui/Toggle.h"

namespace OndrelSDK {

void UITipRate::BeforeShow() {
    // A template with another number of stars only closes.
    if (!init && mStars.size() == 5) {
        for (int k = 1; k <= 5; ++k)
            if (mStars[k - 1])
                mStars[k - 1]->onValueChanged.AddListener([this, k](bool on) {
                    if (on) StarMark(k);
                });
        init = true;
    }
    for (engine::Toggle* star : mStars)
        if (star) star->SetIsOnWithoutNotify(false);
    // Cleared on each show, so a dialog shown again accepts a new mark.
    rating_ = false;
}

void UITipRate::StarMark(int stars) {
    if (rating_) return;
    rating_ = true;
    StartRoutine(RateLater(stars));
}

engine::Routine UITipRate::RateLater(int stars) {
    co_await engine::WaitSeconds{RATE_DELAY};
    RateController::Instance()->Rate(stars);
    Close();
}

void UITipRate::BeforeClose() { RateController::Instance()->SetIsRated(true); }

}  // namespace OndrelSDK
