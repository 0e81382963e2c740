// The moving parts of the page strip: direction-locked drags, going to a page or an entry with
// fixed-step animations, the visibility pass of a page, and automatic paging.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/UIScrollRectController.h"

// A new drag starts undecided: the scroll view hears nothing until OnDrag has picked a direction.
void UIScrollRectController::OnBeginDrag(engine::PointerEventData& data) {
    isReady = false;
    beginDragPosition = data.position;
    // Until the first drag step the pointer is where it began, so a drag that never moves ends
    // on the page it started on.
    currentDragPosition = data.position;
    // Only the routine ends here. `autoScroll` stays true, and that is how OnEndDrag knows to
    // start the paging again.
    StopAutoScroll();
}

void UIScrollRectController::OnDrag(engine::PointerEventData& data) {
    currentDragPosition = data.position;
    if (!mScrollRect) return;
    // The first step away from the start decides for the whole drag: (8, -5) locks to horizontal,
    // while an even (3, 3) counts as vertical because the comparison is strict.
    if (!isReady && currentDragPosition != beginDragPosition) {
        const glm::vec2 d = currentDragPosition - beginDragPosition;
        if (std::abs(d.x) > std::abs(d.y)) {
            if (!mScrollRect->horizontal() || mScrollRect->vertical()) {
                mScrollRect->SetHorizontal(true);
                mScrollRect->SetVertical(false);
                mScrollRect->SetContent(horizontalScrollArea);
            }
        } else if (!mScrollRect->vertical() || mScrollRect->horizontal()) {
            mScrollRect->SetHorizontal(false);
            mScrollRect->SetVertical(true);
            if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(pages.size()))
                mScrollRect->SetContent(pages[currentPageIndex]);
        }
        // The scroll view gets its begin only now, when its direction and content are set. The
        // deceleration rate has to be put back first, since the last page snap or automatic turn
        // left it at 0.
        isReady = true;
        mScrollRect->SetDecelerationRate(decelerationRate);
        mScrollRect->OnBeginDrag(data);
    }
    if (isReady) mScrollRect->OnDrag(data);
}

void UIScrollRectController::OnEndDrag(engine::PointerEventData& data) {
    if (mScrollRect) {
        if (isReady) mScrollRect->OnEndDrag(data);
        // This asks for the scroll view's direction, not for `isReady`, so a press without
        // movement also snaps, with step 0, back onto the current page.
        if (mScrollRect->horizontal() && horizontalMovePage) {
            // The release may have left the strip gliding; rate and speed are cleared so that only
            // the animation below moves it.
            mScrollRect->SetDecelerationRate(0);
            mScrollRect->StopMovement();
            const float dx = currentDragPosition.x - beginDragPosition.x;
            // Pulling left (dx below 0) brings the next page, and any distance is enough: from
            // page 2, a dx of -40 goes to page 3.
            const int step = dx < 0 ? 1 : (dx > 0 ? -1 : 0);
            LocateTargetHorizontalItem(currentPageIndex + step, 0, true, false);
            if (autoScroll) StartAutoScroll(autoScrollTime);
        }
    }
    beginDragPosition = glm::vec2(0);
    currentDragPosition = glm::vec2(0);
    AfterDrag();
}

// Works out how far the strip must shift left and applies it as a negative x. With pages 600 wide,
// `pageSpace` 20, `eageSpace` 10, a view of 700 and a strip of 3100, page 2 of 5 starts at 1240,
// loses 40 for centring and puts the strip at -1200.
void UIScrollRectController::LocateTargetHorizontalItem(int index, float space, bool playAnim, bool longer) {
    // Callers may step past either end; the clamp turns that into the first or last page, and into
    // 0 when there are no pages.
    index = std::clamp(index, 0, std::max(0, pageNum - 1));
    const float w = PageWidth();
    float x = index * (w + pageSpace);
    // `space` is counted in pages: index 2 with 0.5 stops at one and a half page widths.
    if (space != 0 && index > 0) x = (index - space) * (w + pageSpace);
    const float areaWidth = horizontalScrollArea ? horizontalScrollArea->rect().width : 0;
    const float viewWidth = viewPort ? viewPort->rect().width : 0;
    // The strip's right end is not pulled further in than the view's right edge.
    x = std::min(areaWidth - viewWidth, x);
    // Inner pages are centred in the view; the first and last stay at their ends.
    if (index > 0 && index < pageNum - 1) x -= (viewWidth - w - 2 * eageSpace) * 0.5f;
    if (horizontalScrollArea) {
        if (playAnim) {
            StartMove(horizontalScrollArea, 0, -x, longer);
        } else {
            glm::vec2 p = horizontalScrollArea->anchoredPosition();
            horizontalScrollArea->SetAnchoredPosition({-x, p.y});
        }
    }
    // The index changes at once, not when the animation ends, so a drag or automatic turn that
    // comes in between counts from the page being moved to.
    currentPageIndex = index;
    UpdateTitlesAndToggles();
}

void UIScrollRectController::LocateTargetVerticalItem(int index, float space, bool playAnim, bool longer) {
    if (currentPageIndex < 0 || currentPageIndex >= static_cast<int>(pages.size())) return;
    engine::RectTransform* page = pages[currentPageIndex];
    // `space` counts entries here: index 5 with space 1, height 200 and spacing 10 gives 840.
    float y = (std::max(index, 0) - (index > 0 ? space : 0)) * (verticalItemHeight + VerticalitemSpacing);
    const float overflow = page->rect().height - (viewPort ? viewPort->rect().height : 0);
    // A page taller than the view stops with its last entries at the bottom: 2000 in a view of
    // 1300 scrolls 700 at most.
    if (overflow > 0 && overflow < y) y = overflow;
    if (playAnim) {
        StartMove(page, 1, y, longer);
    } else {
        page->SetAnchoredPosition({page->anchoredPosition().x, y});
        SetPageItemsVisible();
    }
}

void UIScrollRectController::StartMove(engine::RectTransform* target, int axis, float to, bool longer) {
    // A new move replaces the one still running, so two moves never fight over the strip.
    if (moveRoutine_.IsRunning()) moveRoutine_.Stop();
    moveRoutine_ = StartRoutine(MoveRoutine(target, axis, target->anchoredPosition()[axis], to, longer));
}

engine::Routine UIScrollRectController::MoveRoutine(engine::RectTransform* target, int axis, float from, float to,
                                                    bool longer) {
    engine::Ref<engine::RectTransform> ref(target);
    // Two steps are taken per frame, so 10 steps spread over about 5 frames and 25 over about 12.
    const int steps = longer ? 25 : 10;
    const float diff = to - from;
    for (int i = 1; i <= steps; ++i) {
        // The target can be destroyed while the routine waits for a frame, so it is checked again
        // before each step.
        if (!ref) co_return;
        glm::vec2 p = ref->anchoredPosition();
        // Counted from the fixed start, not from the present position, so outside changes do not
        // add up: from 0 to -1200 in 10 steps, step 3 is -360.
        p[axis] = from + i * (diff / steps);
        ref->SetAnchoredPosition(p);
        // The move owns the strip: a strip that started outside the scroll view's bounds (its
        // pages just replaced by fewer) must not keep the speed of the view's pull back and
        // drift past the page it was sent to.
        if (mScrollRect) mScrollRect->StopMovement();
        if (axis == 1) SetPageItemsVisible();
        if (i % 2 == 0) co_await engine::NextFrame{};
    }
}

void UIScrollRectController::SetPageItemsVisible() {
    if (verticalItemVisibleRoutine.IsRunning()) verticalItemVisibleRoutine.Stop();
    // On an inactive object no pass starts, and the entries keep the state they have.
    if (!gameObject()->activeInHierarchy()) return;
    verticalItemVisibleRoutine = StartRoutine(PageItemsVisibleRoutine());
}

engine::Routine UIScrollRectController::PageItemsVisibleRoutine() {
    if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(pages.size())) {
        engine::RectTransform* page = pages[currentPageIndex];
        float unit = VerticalitemSpacing + verticalItemHeight;
        // Without an entry size set, the division below would be by zero.
        if (unit <= 0) unit = 210;
        // With a unit of 210 and the page at 500, the first slot is 2; a page pulled below its top
        // gives a negative value, held at 0.
        const int first = std::max(0, static_cast<int>(page->anchoredPosition().y / unit));
        for (int slot = 0; slot < page->childCount(); ++slot) {
            engine::Transform* entry = page->GetChild(slot);
            if (entry->childCount() == 0) continue;
            // The entry's first child is switched, not the entry, which stays active itself.
            entry->GetChild(0)->gameObject()->SetActive(slot >= first && slot < first + canShowVerticalItemNum);
        }
    }
    co_await engine::NextFrame{};
}

void UIScrollRectController::StartAutoScroll(float time) {
    autoScroll = true;
    autoScrollTime = time;
    // Each start goes forward first, also the restart after a drag.
    autoScrollOrder = true;
    StopAutoScroll();
    if (gameObject()->activeInHierarchy()) autoScrollRoutine = StartRoutine(AutoScrollRoutine());
}

void UIScrollRectController::StopAutoScroll() {
    if (autoScrollRoutine.IsRunning()) autoScrollRoutine.Stop();
}

engine::Routine UIScrollRectController::AutoScrollRoutine() {
    for (;;) {
        co_await engine::WaitSeconds{autoScrollTime};
        // The order flips at the ends: three pages go 0, 1, 2, 1, 0, 1. A single page flips every
        // time and is clamped back to 0.
        if (autoScrollOrder && currentPageIndex + 1 >= pageNum)
            autoScrollOrder = false;
        else if (!autoScrollOrder && currentPageIndex - 1 < 0)
            autoScrollOrder = true;
        if (mScrollRect) mScrollRect->SetDecelerationRate(0);
        LocateTargetHorizontalItem(currentPageIndex + (autoScrollOrder ? 1 : -1), 0, true, true);
    }
}
