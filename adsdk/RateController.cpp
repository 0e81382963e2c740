/*
 * Counts prompt requests in a saved record and decides from that count whether to ask for a
 * rating. IsShowRate refuses until AdSdk allows it, and Rate ends the prompting by storing
 * isRated.
 */
#include "adsdk/RateController.h"

#include <string>

#include "adsdk/AdSdk.h"
#include "adsdk/GameSaveData.h"
#include "adsdk/OndrelUtils.h"
#include "engine/core/Log.h"

namespace OndrelSDK {

void RateController::Awake() {
    // An unreadable record is set aside and the prompt starts afresh rather than failing the game.
    saveData = engine::JsonRecords::LoadOrSetAside<RateCtrlSaveDate>(SAVE_KEY).value_or(RateCtrlSaveDate{});
}

bool RateController::IsShowRate() {
    AdSdk* sdk = AdSdk::Instance();
    if (!sdk || !sdk->IsShowSelfAd() || saveData.isRated) {
        OndrelUtils::Log("RateController not allow to rate or already rated!");
        return false;
    }
    // Counted and stored only past the checks above, so refused requests do not advance the cycle.
    ++saveData.askedRateTime;
    Store();
    const int p = sdk->GetRatePopTimes();
    // With p at 3, counts 3, 6 and 9 prompt. Testing p > 0 first avoids a modulo by zero and turns
    // the prompt off.
    const bool show = p > 0 && saveData.askedRateTime % p == 0;
    OndrelUtils::Log(std::string("RateController IsShowRate show = ") + engine::BoolText(show) +
                     ", saveData.askedRateTime = " + std::to_string(saveData.askedRateTime) +
                     ", rate_pop: " + std::to_string(p));
    return show;
}

void RateController::Rate(int stars) {
    if (stars > 3) ShowRate();
    engine::Log::Info("RateController Rate star = " + std::to_string(stars));
    SetIsRated(true);
}

void RateController::ShowRate() {
    if (AdSdk* sdk = AdSdk::Instance()) sdk->ShowRate();
}

void RateController::SetIsRated(bool rated) {
    saveData.isRated = rated;
    Store();
}

void RateController::Store() { GameSaveData::Instance()->Save(SAVE_KEY, saveData); }

}  // namespace OndrelSDK
