#pragma once
// Base of the controls a player presses (buttons, toggles, input fields): the interactable flag,
// the graphic that shows the pressed and disabled states by a colour tint.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable here and not switched off by a canvas group above.
    bool IsInteractable() const;
    // The graphic tinted by state; the first graphic on this object unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    bool isPressed() const { return pressed_; }

    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint() const;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    mutable Ref<Graphic> target_;
    mutable bool targetSet_ = false;
};

}  // namespace engine
