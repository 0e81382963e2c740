/*
 * Sizes a window over a scrolled list and switches entry contents on or off as it moves. Awake
 * counts the window and may subscribe to the scroll view; each change then restarts the pass from
 * the first entry.
 */
#include "screens/ScrollWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void ScrollWindow::Awake() {
    const bool vertical = axis_ == Axis::Vertical;
    if (mScrollRect) {
        if (vertical)
            mScrollRect->SetHorizontal(false);
        else
            mScrollRect->SetVertical(false);
        if (addVisibleListener) {
            listened_ = mScrollRect;
            mScrollRect->onValueChanged.AddListener(
                engine::Delegate<glm::vec2>(this, &ScrollWindow::OnScrollValueChanged));
        }
    }
    const float unit = ItemSize() + ItemSpacing();
    const float extent = viewPort ? (vertical ? viewPort->rect().height : viewPort->rect().width) : 0;
    // A viewport of 1000 with entries of 190 and spacing 10 gives 5 + 2 = 7. Without a viewport or
    // a positive unit the count is 2.
    SetShownCount((unit > 0 ? static_cast<int>(extent / unit) : 0) + 2);
}

void ScrollWindow::OnDestroy() {
    // The Ref is empty if the scroll view was destroyed first.
    if (auto* scroll = listened_.Get())
        scroll->onValueChanged.RemoveListener(
            engine::Delegate<glm::vec2>(this, &ScrollWindow::OnScrollValueChanged));
}

void ScrollWindow::OnScrollValueChanged(glm::vec2) {
    SetItemsVisible();
}

void ScrollWindow::SetItemsVisible() {
    if (pass_.IsRunning()) pass_.Stop();
    if (!gameObject()->activeInHierarchy()) return;
    pass_ = StartRoutine(VisibleRoutine());
}

engine::Routine ScrollWindow::VisibleRoutine() {
    if (!itemsParent) co_return;
    engine::Ref<engine::RectTransform> parent(itemsParent);
    // Positions along the way the entries run: rightwards for a row, downwards for a list.
    const int along = axis_ == Axis::Vertical ? 1 : 0;
    const float sign = axis_ == Axis::Vertical ? -1.0f : 1.0f;
    // Both bounds are exclusive. With size 100, spacing 10 and count 5 they are -50 and 500.
    const float first = -0.5f * ItemSize();
    const float last = (ItemSize() + ItemSpacing()) * ShownCount() - 0.5f * ItemSize();
    // The parent and its child count are checked on every turn, as either may change between
    // frames.
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        auto* child = static_cast<engine::RectTransform*>(parent->GetChild(i));
        const float at = sign * (child->anchoredPosition()[along] + parent->anchoredPosition()[along]);
        if (child->childCount() > 0) child->GetChild(0)->gameObject()->SetActive(first < at && at < last);
        if (i % 2 == 1) co_await engine::NextFrame{};
    }
}
