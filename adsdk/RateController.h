#pragma once
// Decides when the player is asked for a store rating and keeps the answer: a prompt every
// "rate_pop"-th finished picture while self-promotion can show, never again once the player has
// answered or dismissed it.
#include <cstdint>

#include "adsdk/Singleton.h"
#include "engine/io/JsonRecords.h"

namespace OndrelSDK {

class RateController : public Singleton<RateController> {
public:
    struct RateCtrlSaveDate {
        int32_t askedRateTime = 0;  // how often the game has asked whether to prompt
        bool isRated = false;       // the player has answered or dismissed the prompt
        ENGINE_JSON_RECORD(RateCtrlSaveDate, askedRateTime, isRated)
    };
    static constexpr const char* SAVE_KEY = "RateCtrlSaveDate";

    // Counts the question and answers whether the prompt is due now.
    bool IsShowRate();
    // The player's stars: 4 or 5 open the store page; any answer counts as rated.
    void Rate(int stars);
    // Opens the store page.
    void ShowRate();
    void SetIsRated(bool rated);
    bool rated() const { return saveData.isRated; }

    RateCtrlSaveDate saveData;

protected:
    void Awake() override;

private:
    void Store();
};

}  // namespace OndrelSDK
