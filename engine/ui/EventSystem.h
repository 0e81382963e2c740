#pragma once
// Turns the mouse and touches into pointer events on the interface. For each pointer: on press,
// the topmost graphic under it is the target; press goes to the first handler up the hierarchy
// from it, and the first drag handler up the hierarchy takes the drag once the pointer has moved
// `pixelDragThreshold` reference pixels from where it went down. Release goes to the object that
// took the press; a click follows when the pointer is released over that same object and no
// other object took a drag. One event system runs per scene (the first enabled one).
#include <glm/glm.hpp>
#include <map>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem : public Component {
public:
    ~EventSystem() override;

    static EventSystem* current();

    // Drag threshold in reference pixels (scaled by screen width / 720).
    float pixelDragThreshold = 10.0f;
    float DragThresholdPixels() const;

    // Whether a pointer (a finger id, or PointerEventData::kMouseId) is over an interface target.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseId) const;

    // Reads Input and sends the events of this frame (the frame loop runs it in Update).
    void Process();

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
    };
    void Press(Pointer& p, glm::vec2 pos);
    void Move(Pointer& p, glm::vec2 pos);
    void Release(Pointer& p, glm::vec2 pos);
    void ProcessTouches();
    void ProcessMouse();

    std::map<int, Pointer> pointers_;
};

}  // namespace engine
