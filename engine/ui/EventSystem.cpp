/*
 * Turns the frame's input into handler calls, with one Pointer record per finger and one for the
 * mouse. Update runs Process on the current system alone; touches go first, then the mouse where
 * touch is not supported. A pointer goes through Press, which picks the press and drag targets,
 * then Move, which starts and feeds the drag, then Release, which sends up, click and end of drag
 * in that order. The chosen targets stay in the pointer's data between frames and are cleared on
 * release.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {
Ref<EventSystem> gCurrent;

GameObject* TargetAt(glm::vec2 pos) {
    Graphic* g = UiRaycaster::RaycastTop(pos);
    return g ? g->gameObject() : nullptr;
}
}  // namespace

EventSystem::~EventSystem() {
    if (gCurrent == this) gCurrent.Reset();
}

// The cached system is kept while it is active and enabled; otherwise the world is searched, and
// the result may be null.
EventSystem* EventSystem::current() {
    EventSystem* c = gCurrent.Get();
    if (!c || !c->isActiveAndEnabled()) {
        c = World::Get().FindObjectOfType<EventSystem>();
        gCurrent = c;
    }
    return c;
}

void EventSystem::OnEnable() {
    if (!gCurrent || !gCurrent->isActiveAndEnabled()) gCurrent = this;
}

// On a 1440 x 2560 screen the scale is 2, so the default 10 becomes 20 pixels; on 1920 x 1080 the
// height decides and it is about 8.4.
float EventSystem::DragThresholdPixels() const { return pixelDragThreshold * Canvas::ScreenScale(); }

void EventSystem::Update() {
    if (current() == this) Process();
}

void EventSystem::Process() {
    ProcessTouches();
    // On the phone platforms the mouse arrives as touch 0; elsewhere the mouse is a pointer too.
    if (!Input::touchSupported()) ProcessMouse();
}

void EventSystem::ProcessTouches() {
    std::vector<int> seen;
    for (const Touch& t : Input::touches()) {
        seen.push_back(t.fingerId);
        Pointer& p = pointers_[t.fingerId];
        p.data.pointerId = t.fingerId;
        p.data.isMouse = t.type == TouchType::Mouse;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A touch that began and ended between two frames still presses and releases.
        if (t.phase == TouchPhase::Began || (!p.pressed && ended)) Press(p, t.position);
        if (!p.pressed) continue;
        // Moving before releasing delivers the last stretch of a drag before its end.
        Move(p, t.position);
        if (ended) {
            Release(p, t.position);
            pointers_.erase(t.fingerId);
        }
    }
    // Touches that vanished without an end (input reset) are released where they were.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present = false;
        for (int id : seen) present |= id == it->first;
        // The mouse entry is spared because it has no touch to match and would otherwise lose its
        // press here.
        if (it->first != PointerEventData::kMouseId && !present) {
            if (it->second.pressed) Release(it->second, it->second.data.position);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::ProcessMouse() {
    glm::vec2 pos = Input::mousePosition();
    Pointer& p = pointers_[PointerEventData::kMouseId];
    p.data.pointerId = PointerEventData::kMouseId;
    p.data.isMouse = true;
    if (Input::GetMouseButtonDown(0)) Press(p, pos);
    if (p.pressed) {
        Move(p, pos);
        // Also releases when the button is simply no longer held, so a missed button-up can't
        // leave the pointer pressed.
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) Release(p, pos);
    } else {
        p.data.position = pos;
    }
    glm::vec2 wheel = Input::mouseScrollDelta();
    if (wheel != glm::vec2(0)) {
        // Works on a copy so that the wheel delta doesn't linger in the mouse's stored data.
        PointerEventData d = p.data;
        d.position = pos;
        d.scrollDelta = wheel;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(TargetAt(pos), [&](IScrollHandler& h) { h.OnScroll(d); });
    }
}

void EventSystem::Press(Pointer& p, glm::vec2 pos) {
    PointerEventData& d = p.data;
    const int id = d.pointerId;
    const bool isMouse = d.isMouse;
    // Clears what the last press left behind, keeping just the pointer's identity.
    d = PointerEventData{};
    d.pointerId = id;
    d.isMouse = isMouse;
    d.position = d.pressPosition = pos;
    d.pressTime = Time::time();
    d.eligibleForClick = true;
    GameObject* go = TargetAt(pos);
    d.pointerCurrentRaycast = go;
    d.rawPointerPress = go;
    p.pressed = true;

    // A press outside the focused field, or on nothing, ends its editing before any press handler
    // runs.
    if (InputField* f = InputField::focused(); f && (!go || !go->transform()->IsChildOf(f->transform())))
        f->DeactivateInputField();

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(go, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a press handler, the nearest click handler holds the press, so click-only objects
    // still work. If an object that ignores clicks takes the press, no click follows, because
    // Release wants the press holder and click handler to be the same.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    d.pointerPress = press;
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(go);
    d.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p, glm::vec2 pos) {
    PointerEventData& d = p.data;
    d.delta = pos - d.position;
    d.position = pos;
    GameObject* drag = d.pointerDrag.Get();
    if (d.delta == glm::vec2(0) || !drag) return;
    if (!d.dragging) {
        float threshold = DragThresholdPixels();
        glm::vec2 moved = d.pressPosition - d.position;
        // Compares squared lengths: with a threshold of 10, a move of (6, 8) gives 100, which is
        // not below 100, so the drag starts.
        if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // Another object took the drag: the press is over for whatever took it, and no click follows.
    if (GameObject* press = d.pointerPress.Get(); press != drag) {
        if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // Read again because the handlers above were given the data and may have changed the drag
    // target.
    if ((drag = d.pointerDrag.Get())) ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, glm::vec2 pos) {
    PointerEventData& d = p.data;
    d.position = pos;
    GameObject* go = TargetAt(pos);
    d.pointerCurrentRaycast = go;
    if (GameObject* press = d.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // The click handler is looked up from what lies under the pointer now, so releasing on
        // another child of the pressed object still clicks it.
        if (d.eligibleForClick && ExecuteEvents::GetEventHandler<IPointerClickHandler>(go) == press)
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared after the handlers have run, so they can still see that a drag was under way.
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    p.pressed = false;
}

// Casts afresh at the pointer's present position, whether pressed or not; a finger id not among
// the current touches gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == PointerEventData::kMouseId) return TargetAt(Input::mousePosition()) != nullptr;
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return TargetAt(t.position) != nullptr;
    return false;
}

}  // namespace engine
