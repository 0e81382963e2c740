/*
 * Tracks the pressed and interactable state of a control and shows it by tinting one graphic.
 * State changes made here end in ApplyTint(), where disabled wins over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    if (!v) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(transform()); }

Graphic* Selectable::targetGraphic() const {
    if (!targetSet_) {
        target_ = gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
        // A failed search is not remembered, so a graphic added later is still found. After
        // SetTargetGraphic(nullptr) no search is made and nothing is tinted.
        targetSet_ = target_ != nullptr;
    }
    return target_.Get();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    targetSet_ = true;
    ApplyTint();
}

void Selectable::ApplyTint() const {
    Graphic* g = targetGraphic();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

// Does not ask IsInteractable(), so a control disabled during a press is still released.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic()) g->SetTint(normalColor);
}

}  // namespace engine
