#pragma once
// The visibility window of a scrolled list along one axis: every entry keeps its slot (so the
// layout and the scroll extent stay right), but only the entries near the visible part keep their
// content (the entry's first child) active. A pass looks at two entries per frame. The list's
// entries run from the content's origin downwards (a vertical list) or to the right (a row); the
// window holds as many entries as the viewport shows, plus two.
// VerticalScrollControl and HorizontalScrollControl are its two directions.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class ScrollWindow : public engine::Component {
public:
    bool addVisibleListener = false;  // a change of the scroll view starts a new pass
    engine::ScrollRect* mScrollRect = nullptr;
    engine::RectTransform* viewPort = nullptr;
    engine::RectTransform* itemsParent = nullptr;  // the content whose children are the entries

    // Stops the pass that is running and starts a new one.
    void SetItemsVisible();

protected:
    enum class Axis { Horizontal, Vertical };
    explicit ScrollWindow(Axis axis) : axis_(axis) {}
    // The entries' size and spacing along the axis, and where the window's entry count goes.
    virtual float ItemSize() const = 0;
    virtual float ItemSpacing() const = 0;
    virtual void SetShownCount(int count) = 0;
    virtual int ShownCount() const = 0;

    // Turns the scroll view's other axis off, follows its changes when asked, counts the window.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnScrollValueChanged(glm::vec2);
    engine::Routine VisibleRoutine();

    Axis axis_;
    engine::RoutineHandle pass_;
    engine::Ref<engine::ScrollRect> listened_;  // the scroll view whose changes it follows
};
