/*
 * Plays the clip for the outcome and closes half a second after it ends; with no such clip the
 * length stays 0 and the notice closes after that half second alone.
 */
#include "puzzle/UITipSaved.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

void UITipSaved::AfterShow() {
    if (mSuccessText && !successText.empty()) mSuccessText->SetText(successText);
    float length = 0;
    if (mAnimation) {
        const auto states = mAnimation->states();
        const size_t pick = isShowSuccess ? 0 : 1;
        // An animation holding a single clip has none for failure.
        if (pick < states.size()) {
            engine::AnimationState* state = states[pick];
            length = PlayStateFromStart(mAnimation, state);
        }
    }
    StartRoutine(CloseLater(length + 0.5f));
}

engine::Routine UITipSaved::CloseLater(float seconds) {
    co_await engine::WaitSeconds{seconds};
    Close(true);
}
