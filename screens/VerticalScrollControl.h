#pragma once
// The visibility window of a long vertical list: every entry keeps its slot (so the layout and
// the scroll extent stay right), but only the entries near the visible area keep their content
// active. A pass looks at two entries per frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class VerticalScrollControl : public engine::Component {
public:
    bool addVisibleListener = false;
    engine::ScrollRect* mScrollRect = nullptr;
    engine::RectTransform* viewPort = nullptr;
    int canShowVerticalItemNum = 0;
    engine::RectTransform* itemsParent = nullptr;  // the content whose children are the entries
    float verticalItemHeight = 0;
    float VerticalItemSpacing = 0;

    // Stops the pass that is running and starts a new one.
    void SetItemsVisible();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnScrollValueChanged(glm::vec2);
    engine::Routine VisibleRoutine();
    engine::RoutineHandle pass_;
    engine::Ref<engine::ScrollRect> listened_;  // the scroll view whose changes it follows
};
