#pragma once
// The SDK's five-star rating prompt. Marking k stars rates k (a good rating opens the store page)
// a moment later and closes; any close counts as an answer, so the prompt does not come back.
#include <vector>

#include "adsdk/UIDialog.h"
#include "engine/core/Routine.h"

namespace engine {
class Toggle;
}

namespace OndrelSDK {

class UITipRate : public UIDialog {
public:
    static constexpr float RATE_DELAY = 0.05f;

    std::vector<engine::Toggle*> mStars;  // stars 1 to 5, set by the template
    bool init = false;

    // Marks `stars` (1 to 5): rates after RATE_DELAY seconds, then closes. A second star marked
    // in that moment changes nothing (one rating, one store page).
    void StarMark(int stars);
    void OnCloseClick() { Close(); }

    void BeforeShow() override;
    void BeforeClose() override;

private:
    engine::Routine RateLater(int stars);
    bool rating_ = false;  // a star was marked and its rating is on its way
};

}  // namespace OndrelSDK
