#pragma once
// Fades and blocks a whole branch of the interface: every graphic under it is drawn with its
// alpha multiplied by the group's, and the branch takes no pointer events while blocksRaycasts
// or interactable is off.
#include "engine/core/Component.h"

namespace engine {

class Transform;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

    static bool InteractableAt(const Transform* t);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
