/*
 * Keeps a scroll view resting on evenly spaced positions. pages holds those positions and
 * targethorizontal the chosen one; the paging methods move the target, and Update eases the view
 * towards it while no drag is on. The current page is not stored as an index but found again by
 * looking the target up in pages, so the target has to be copied from there unchanged.
 */
#include "screens/ScrollPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void ScrollPage::Start() {
    rect = GetComponent<engine::ScrollRect>();
    GoBackToZero();
    startime = static_cast<float>(engine::Time::time());
}

void ScrollPage::GoBackToZero() {
    if (rect) rect->SetHorizontalNormalizedPosition(0);
    SetCurrentPage(0);
}

void ScrollPage::UpdatePages() {
    if (!rect || !rect->content()) return;
    engine::Transform* content = rect->content();
    size_t count = 0;
    for (int i = 0; i < content->childCount(); ++i)
        if (content->GetChild(i)->gameObject()->activeSelf()) ++count;
    if (count == pages.size()) return;
    if (count != 0) {
        pages.clear();
        // Four active children give 0, 1/3, 2/3 and 1; a single one sits at 0, which avoids a
        // division by zero.
        for (size_t i = 0; i < count; ++i)
            pages.push_back(count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1));
    }
    SnapToNearPage();
}

int ScrollPage::TargetPageIndex() const {
    // Exact float comparison works here because the target is assigned from an element of pages.
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == targethorizontal) return static_cast<int>(i);
    return 0;
}

void ScrollPage::SnapToNearPage() {
    if (pages.empty() || !rect) return;
    int index = TargetPageIndex();
    const float diff = rect->horizontalNormalizedPosition() - pages[index];
    // Leaving the target by a hundredth of the page gap is enough to turn: with 5 pages the gap is
    // 0.25 and the threshold 0.0025. The step is one page, however far the drag went.
    if (pages.size() > 1 && std::abs(diff) >= 0.01f * (pages[1] - pages[0])) {
        if (diff > 0) {
            ++index;
            if (mNextPageCallback) mNextPageCallback();
        } else {
            --index;
            if (mLastPageCallback) mLastPageCallback();
        }
    }
    index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    targethorizontal = pages[index];
}

void ScrollPage::Update() {
    if (static_cast<float>(engine::Time::time()) - startime < delay) return;
    UpdatePages();
    if (!rect) return;
    float pos = rect->horizontalNormalizedPosition();
    if (!isDrag && !pages.empty()) {
        // At 60 frames per second and a smooting of 8, t is about 0.13, so each frame covers that
        // share of the remaining way. The clamp keeps a long frame from overshooting the target.
        const float t = std::clamp(engine::Time::deltaTime() * smooting, 0.0f, 1.0f);
        pos += (targethorizontal - pos) * t;
    }
    rect->SetHorizontalNormalizedPosition(std::clamp(pos, 0.0f, 1.0f));
    for (size_t i = 0; i < ui_Toggle.size(); ++i)
        if (ui_Toggle[i]) ui_Toggle[i]->SetActive(i < pages.size() && pages[i] == targethorizontal);
}

void ScrollPage::OnBeginDrag(engine::PointerEventData&) { isDrag = true; }

void ScrollPage::OnEndDrag(engine::PointerEventData&) {
    isDrag = false;
    SnapToNearPage();
}

void ScrollPage::SetCurrentPage(int index) {
    // Fetches the scroll view itself, so a page can be set before Start has run.
    if (!rect) rect = GetComponent<engine::ScrollRect>();
    UpdatePages();
    if (pages.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    targethorizontal = pages[index];
}

bool ScrollPage::NextPage() {
    UpdatePages();
    const int current = TargetPageIndex();
    if (pages.empty() || current >= static_cast<int>(pages.size()) - 1) return false;
    targethorizontal = pages[current + 1];
    return true;
}
