#pragma once
// The game's five-star rating pop-up, offered after a finished picture.
#include <vector>

#include "common/UIFloatDialog.h"
#include "engine/core/Routine.h"

namespace engine {
class Toggle;
}

class UITipRate : public UIFloatDialog {
public:
    std::vector<engine::Toggle*> mStars;  // stars 1 to 5, in order
    bool init = false;

    // Hooks the stars up, only when there are exactly five of them.
    void Init();
    void StarOne(bool on) {
        if (on) StarMark(1);
    }
    void StarTow(bool on) {
        if (on) StarMark(2);
    }
    void StarThree(bool on) {
        if (on) StarMark(3);
    }
    void StarFour(bool on) {
        if (on) StarMark(4);
    }
    void StarFive(bool on) {
        if (on) StarMark(5);
    }
    void StarMark(int num);
    void BeforeShow() override;
    void BeforeClose() override;
    void ClickClose() { Close(true); }

private:
    engine::Routine RateLater(int num);
};
