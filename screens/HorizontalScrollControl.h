#pragma once
// The visibility window of a horizontal row that sits inside a vertical list (ScrollWindow along
// x). A drag on the row is locked to the direction it first moves in: sideways it scrolls the row,
// up or down it is handed to the enclosing list, so the list still scrolls when the finger starts
// on the row.
#include <glm/glm.hpp>

#include "engine/ui/EventHandlers.h"
#include "screens/ScrollWindow.h"

class VerticalScrollControl;

class HorizontalScrollControl : public ScrollWindow,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
    HorizontalScrollControl() : ScrollWindow(Axis::Horizontal) {}

    int canShowHorizontalItemNum = 0;  // computed when it wakes
    float horizontalItemwidth = 0;
    float horizontalItemSpacing = 0;
    bool isReady = false;
    glm::vec2 beginDragPosition{0};
    glm::vec2 currentDragPosition{0};

    VerticalScrollControl* verticalScroll() const { return verticalScroll_; }
    void setVerticalScroll(VerticalScrollControl* v) { verticalScroll_ = v; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    float ItemSize() const override { return horizontalItemwidth; }
    float ItemSpacing() const override { return horizontalItemSpacing; }
    void SetShownCount(int count) override { canShowHorizontalItemNum = count; }
    int ShownCount() const override { return canShowHorizontalItemNum; }

private:
    // Its own scroll view while that scrolls sideways, else the enclosing list's.
    engine::ScrollRect* DragTarget() const;

    VerticalScrollControl* verticalScroll_ = nullptr;
};
