/*
 * Switches an on/off state, by click or by call, through Set, which asks the group for leave,
 * shows the graphic, turns the group's other toggles off and only then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    // The last toggle of a group that does not allow all-off stays on.
    if (!on && isOn_ && g && !g->allowSwitchOff() && !g->AnyOtherOn(this)) return;
    bool changed = on != isOn_;
    // Must come before TurnOthersOff: each toggle turned off there asks AnyOtherOn, and has to
    // find this one already on or it would refuse.
    isOn_ = on;
    if (changed) ShowGraphic();
    if (on && g) g->TurnOthersOff(this);
    if (changed && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic_.Get()) {
        glm::vec4 t = g->tint();
        t.a = isOn_ ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        // Joining while already on wins over the toggles that are on in the group, and their
        // listeners run.
        if (isOn_) g->TurnOthersOff(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

}  // namespace engine
