#pragma once
// The visibility window of a horizontal row that sits inside a vertical list. Only the entries
// near the visible part of the row keep their content active. A drag on the row is locked to the
// direction it first moves in: sideways it scrolls the row, up or down it is handed to the
// enclosing list, so the list still scrolls when the finger starts on the row.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine
class VerticalScrollControl;

class HorizontalScrollControl : public engine::Component,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
    bool addVisibleListener = false;
    engine::ScrollRect* mScrollRect = nullptr;
    engine::RectTransform* viewPort = nullptr;
    int canShowHorizontalItemNum = 0;
    engine::RectTransform* itemsParent = nullptr;
    float horizontalItemwidth = 0;
    float horizontalItemSpacing = 0;
    bool isReady = false;
    glm::vec2 beginDragPosition{0};
    glm::vec2 currentDragPosition{0};

    VerticalScrollControl* verticalScroll() const { return verticalScroll_; }
    void setVerticalScroll(VerticalScrollControl* v) { verticalScroll_ = v; }

    void SetItemsVisible();

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnScrollValueChanged(glm::vec2);
    engine::Routine VisibleRoutine();
    // Its own scroll view while that scrolls sideways, else the enclosing list's.
    engine::ScrollRect* DragTarget() const;

    VerticalScrollControl* verticalScroll_ = nullptr;
    engine::RoutineHandle pass_;
    engine::Ref<engine::ScrollRect> listened_;  // the scroll view whose changes it follows
};
