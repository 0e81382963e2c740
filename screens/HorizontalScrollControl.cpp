/*
 * Hands a drag on the row to one of two scroll views. The row's own sideways scrolling is off
 * until the first movement, which turns it on when it is wider than tall, and DragTarget reads
 * that switch until the drag ends.
 */
#include "screens/HorizontalScrollControl.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/VerticalScrollControl.h"

engine::ScrollRect* HorizontalScrollControl::DragTarget() const {
    if (mScrollRect && mScrollRect->horizontal()) return mScrollRect;
    return verticalScroll_ ? verticalScroll_->mScrollRect : nullptr;
}

void HorizontalScrollControl::OnBeginDrag(engine::PointerEventData& data) {
    isReady = false;
    beginDragPosition = data.position;
    if (mScrollRect) mScrollRect->SetHorizontal(false);
}

void HorizontalScrollControl::OnDrag(engine::PointerEventData& data) {
    currentDragPosition = data.position;
    if (!isReady && currentDragPosition != beginDragPosition) {
        const glm::vec2 d = currentDragPosition - beginDragPosition;
        if (std::abs(d.x) > std::abs(d.y) && mScrollRect) mScrollRect->SetHorizontal(true);
        isReady = true;
        // The begin comes late because the first movement picks its receiver; a tie, such as 3
        // across and 3 up, goes to the list.
        if (auto* target = DragTarget()) target->OnBeginDrag(data);
    }
    if (isReady)
        if (auto* target = DragTarget()) target->OnDrag(data);
}

void HorizontalScrollControl::OnEndDrag(engine::PointerEventData& data) {
    if (isReady)
        if (auto* target = DragTarget()) target->OnEndDrag(data);
    beginDragPosition = glm::vec2(0);
    currentDragPosition = glm::vec2(0);
}
