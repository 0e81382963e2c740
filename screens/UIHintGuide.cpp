/*
 * Plays the animation's first clip, if any, once the dialog has shown.
 */
#include "screens/UIHintGuide.h"

#include "engine/anim/Animation.h"

void UIHintGuide::AfterShow() {
    if (!mAnimation || mAnimation->GetClipCount() == 0) return;
    PlayAnimationByIndex(mAnimation, 0, {});
}
