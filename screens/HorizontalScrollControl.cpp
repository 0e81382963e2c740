/*
 * Switches the content of a row's cells on and off as the row scrolls, and routes each drag to one
 * of two scroll views. Awake sizes the window in cells and, when asked, subscribes to scroll
 * changes; each change restarts a routine that walks the cells over several frames. The drag
 * handlers share isReady, which is false from the press until the first real movement picks a
 * direction. DragTarget then reads that choice back from the row's own horizontal flag.
 */
#include "screens/HorizontalScrollControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/VerticalScrollControl.h"

void HorizontalScrollControl::Awake() {
    if (mScrollRect) {
        mScrollRect->SetVertical(false);
        if (addVisibleListener) {
            listened_ = mScrollRect;
            mScrollRect->onValueChanged.AddListener(
                engine::Delegate<glm::vec2>(this, &HorizontalScrollControl::OnScrollValueChanged));
        }
    }
    const float unit = horizontalItemwidth + horizontalItemSpacing;
    // The 2 extra cells cover partly visible ones at the edges: a viewport 700 wide with a unit of
    // 200 gives 3 + 2 = 5.
    canShowHorizontalItemNum = (viewPort && unit > 0 ? static_cast<int>(viewPort->rect().width / unit) : 0) + 2;
}

// Unsubscribes from the view remembered in Awake, because the public mScrollRect may have been
// reassigned since.
void HorizontalScrollControl::OnDestroy() {
    if (auto* scroll = listened_.Get())
        scroll->onValueChanged.RemoveListener(
            engine::Delegate<glm::vec2>(this, &HorizontalScrollControl::OnScrollValueChanged));
}

void HorizontalScrollControl::OnScrollValueChanged(glm::vec2) { SetItemsVisible(); }

void HorizontalScrollControl::SetItemsVisible() {
    if (pass_.IsRunning()) pass_.Stop();
    if (!gameObject()->activeInHierarchy()) return;
    pass_ = StartRoutine(VisibleRoutine());
}

engine::Routine HorizontalScrollControl::VisibleRoutine() {
    if (!itemsParent) co_return;
    engine::Ref<engine::RectTransform> parent(itemsParent);
    const float minX = -0.5f * horizontalItemwidth;
    // With width 180, spacing 20 and 5 cells the window runs from -90 to 910, both ends excluded.
    const float maxX = (horizontalItemwidth + horizontalItemSpacing) * canShowHorizontalItemNum - 0.5f * horizontalItemwidth;
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        auto* child = static_cast<engine::RectTransform*>(parent->GetChild(i));
        const float x = child->anchoredPosition().x + parent->anchoredPosition().x;
        if (child->childCount() > 0) child->GetChild(0)->gameObject()->SetActive(minX < x && x < maxX);
        // Pauses after every second cell to spread the work; the loop then tests parent again, as
        // the row may be gone by then.
        if (i % 2 == 1) co_await engine::NextFrame{};
    }
}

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
        // A tie goes to the list: a first move of (5, 5) leaves horizontal off, (6, 5) turns it
        // on.
        if (std::abs(d.x) > std::abs(d.y) && mScrollRect) mScrollRect->SetHorizontal(true);
        isReady = true;
        // The begin event is passed on only now, since the target was unknown at the press, and it
        // must precede the first OnDrag.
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
