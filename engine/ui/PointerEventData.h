#pragma once
// What the event system tells a handler about one pointer (a finger or the mouse).
// Positions are screen pixels, origin bottom-left, y up.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

struct PointerEventData {
    static constexpr int kMouseId = -1;

    int pointerId = kMouseId;     // the finger id of a touch, kMouseId for the mouse
    bool isMouse = true;          // a mouse, also when it stands in for touch 0; false for a finger
    glm::vec2 position{0};        // where the pointer is now
    glm::vec2 delta{0};           // movement since the previous frame
    glm::vec2 pressPosition{0};   // where it went down
    glm::vec2 scrollDelta{0};     // wheel movement (scroll events)
    double pressTime = 0;         // Time::time() of the press
    Ref<GameObject> pointerCurrentRaycast;  // the topmost target under the pointer
    Ref<GameObject> rawPointerPress;        // the target hit by the press
    Ref<GameObject> pointerPress;           // the object that took the press (or its click)
    Ref<GameObject> pointerDrag;            // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a handler of the potential drag may turn it off
};

}  // namespace engine
