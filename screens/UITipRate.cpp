#include "screens/UITipRate.h"

#include "adsdk/RateController.h"
#include "catalog/DataUser.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"

void UITipRate::Init() {
    if (mStars.size() != 5) return;
    mStars[0]->onValueChanged.AddListener([this](bool on) { StarOne(on); });
    mStars[1]->onValueChanged.AddListener([this](bool on) { StarTow(on); });
    mStars[2]->onValueChanged.AddListener([this](bool on) { StarThree(on); });
    mStars[3]->onValueChanged.AddListener([this](bool on) { StarFour(on); });
    mStars[4]->onValueChanged.AddListener([this](bool on) { StarFive(on); });
    init = true;
}

void UITipRate::BeforeShow() {
    if (!init) Init();
    for (engine::Toggle* star : mStars)
        if (star) star->SetIsOnWithoutNotify(false);
}

void UITipRate::StarMark(int num) {
    engine::Log::Info("Starnum: " + std::to_string(num));
    DataUser::Instance()->AddCoins(5);
    StartRoutine(RateLater(num));
}

engine::Routine UITipRate::RateLater(int num) {
    co_await engine::WaitSeconds{0.05f};
    // The SDK's rate prompt decides what the stars lead to (the store page for a good rating).
    OndrelSDK::RateController::Instance()->Rate(num);
    Close(true);
}

// Every close counts as rated, also without a star, so the prompt is not offered again.
void UITipRate::BeforeClose() { OndrelSDK::RateController::Instance()->SetIsRated(true); }
