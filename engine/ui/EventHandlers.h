#pragma once
// The pointer handler interfaces. A component implements the ones it wants; the event system sends
// each event to the first object up the hierarchy (from the target under the pointer) that has an
// active, enabled component implementing it.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
};

class IPointerDownHandler : public virtual IEventHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Sent on press to the object that would take a drag (scroll views stop their inertia there).
class IInitializePotentialDragHandler : public virtual IEventHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventHandler {
public:
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
