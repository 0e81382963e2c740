/*
 * Ties the mask to the pop-up's showing and closing; the callback checks its reference again
 * because the mask may be gone by then.
 */
#include "screens/UIPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void UIPopup::BeforeShow() {
    if (!mMask) return;
    mMask->gameObject()->SetActive(true);
    engine::Ref<engine::Graphic> mask(mMask);
    afterCloseCallback = [mask] {
        if (engine::Graphic* m = mask.Get()) m->gameObject()->SetActive(false);
    };
}
