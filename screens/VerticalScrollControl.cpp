/*
 * Switches the content of list entries on and off by comparing their position with a window sized
 * in Awake. Scroll changes lead to SetItemsVisible, which replaces the running pass with a new
 * one, so an old pass cannot keep applying outdated positions.
 */
#include "screens/VerticalScrollControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void VerticalScrollControl::Awake() {
    if (mScrollRect) {
        mScrollRect->SetHorizontal(false);
        if (addVisibleListener) {
            listened_ = mScrollRect;
            mScrollRect->onValueChanged.AddListener(
                engine::Delegate<glm::vec2>(this, &VerticalScrollControl::OnScrollValueChanged));
        }
    }
    // With a height of 90, spacing 10 and a viewport of 500 this gives 500 / 100 + 2 = 7 entries;
    // VisibleRoutine then keeps y between 45 - 700 = -655 and 45.
    const float unit = verticalItemHeight + VerticalItemSpacing;
    canShowVerticalItemNum = (viewPort && unit > 0 ? static_cast<int>(viewPort->rect().height / unit) : 0) + 2;
}

void VerticalScrollControl::OnDestroy() {
    if (auto* scroll = listened_.Get())
        scroll->onValueChanged.RemoveListener(
            engine::Delegate<glm::vec2>(this, &VerticalScrollControl::OnScrollValueChanged));
}

void VerticalScrollControl::OnScrollValueChanged(glm::vec2) { SetItemsVisible(); }

void VerticalScrollControl::SetItemsVisible() {
    if (pass_.IsRunning()) pass_.Stop();
    if (!gameObject()->activeInHierarchy()) return;
    pass_ = StartRoutine(VisibleRoutine());
}

engine::Routine VerticalScrollControl::VisibleRoutine() {
    if (!itemsParent) co_return;
    engine::Ref<engine::RectTransform> parent(itemsParent);
    const float maxY = 0.5f * verticalItemHeight;
    const float minY = maxY - (verticalItemHeight + VerticalItemSpacing) * canShowVerticalItemNum;
    // The list can change while the routine waits for a frame, so parent and child count are read
    // again on each turn.
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        auto* child = static_cast<engine::RectTransform*>(parent->GetChild(i));
        const float y = child->anchoredPosition().y + parent->anchoredPosition().y;
        if (child->childCount() > 0) child->GetChild(0)->gameObject()->SetActive(minY < y && y < maxY);
        if (i % 2 == 1) co_await engine::NextFrame{};
    }
}
