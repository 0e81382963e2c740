/*
 * Builds and maintains the page strip: which pages exist, where they sit, which are shown, and the
 * titles and dots that go with them. Pages, titles and dots are lists matched by index, and
 * pageNum says how many leading entries are in use. Adding or removing a page reorders the list
 * first, then runs PlacePages, SetPageNum and UpdateTitlesAndToggles, so positions, visibility and
 * marks follow the new order. Awake measures the sample and the viewport, so both must be set by
 * then for the visible counts to be filled in.
 */
#include "screens/UIScrollRectController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

void UIScrollRectController::Awake() {
    if (containVerticalMove && mScrollRect) {
        // Remembered separately so that OnDestroy unsubscribes from this same scroll view, even if
        // mScrollRect has been pointed elsewhere since.
        listened_ = mScrollRect;
        mScrollRect->onValueChanged.AddListener(
            engine::Delegate<glm::vec2>(this, &UIScrollRectController::OnScrollValueChanged));
    }
    // The sample's own column spacing replaces the configured one. This must come before the row
    // count below, which uses it.
    if (pageSample)
        if (auto* column = pageSample->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>())
            VerticalitemSpacing = column->spacing;
    if (viewPort) {
        const float unit = verticalItemHeight + VerticalitemSpacing;
        // Two more than the whole rows that fit, for the rows cut off at the top and bottom. A
        // 1000 high viewport with 210 per row gives 4 + 2 = 6; scrolled by 100 it shows parts of
        // rows 0 to 5, which is six.
        canShowVerticalItemNum = (unit > 0 ? static_cast<int>(viewPort->rect().height / unit) : 0) + 2;
        const float w = PageWidth();
        canShowHorizontalPageNum = (w > 0 ? static_cast<int>(viewPort->rect().width / w) : 0) + 2;
    }
    hasTitle = titleSample != nullptr;
    hasToggle = toggleSample != nullptr;
}

void UIScrollRectController::OnDestroy() {
    if (auto* scroll = listened_.Get())
        scroll->onValueChanged.RemoveListener(
            engine::Delegate<glm::vec2>(this, &UIScrollRectController::OnScrollValueChanged));
}

void UIScrollRectController::OnScrollValueChanged(glm::vec2) { SetPageItemsVisible(); }

float UIScrollRectController::PageWidth() const { return pageSample ? pageSample->rect().width : 0; }

float UIScrollRectController::PageX(int index) const { return eageSpace + index * (PageWidth() + pageSpace); }

// `num` pages have one gap fewer than pages, hence the subtracted pageSpace. With pages 300 wide,
// gaps of 10 and edges of 20, three pages need 3 * 310 + 40 - 10 = 960; the last one starts at
// PageX(2) = 640 and ends at 940, one edge before the end.
float UIScrollRectController::AreaWidth(int num) const {
    return num * (PageWidth() + pageSpace) + 2 * eageSpace - pageSpace;
}

// Positions follow the order of the list, hidden pages included. The zero y also puts each page's
// vertical list back to its top.
void UIScrollRectController::PlacePages() {
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i]->SetAnchoredPosition({PageX(static_cast<int>(i)), 0});
}

void UIScrollRectController::SetMaxPageNum(int num) {
    // A screen may build its strip while coming up, before this component has woken.
    hasTitle = titleSample != nullptr;
    hasToggle = toggleSample != nullptr;
    pageNum = num;
    // The sample serves as page 0, so only num - 1 clones are made. Pages from an earlier call are
    // kept and counted, and without a maker the strip stays at what it has.
    if (pages.empty() && pageSample) pages.push_back(pageSample);
    for (int i = static_cast<int>(pages.size()); i < num && clonePage; ++i)
        pages.push_back(clonePage(pageSample->parent()));
    // A strip without pages keeps its sample out of sight.
    if (num <= 0 && pageSample) pageSample->gameObject()->SetActive(false);
    PlacePages();
    SizeStripAndMarks(num);
    UpdateTitlesAndToggles();
}

// The strip's width for `num` pages, and a title and a dot for each page.
void UIScrollRectController::SizeStripAndMarks(int num) {
    if (horizontalScrollArea)
        horizontalScrollArea->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, AreaWidth(num));
    if (hasTitle) {
        // As with the pages, the sample is the first title, and a later call only adds what is
        // missing.
        if (titles.empty()) titles.push_back(titleSample);
        for (int i = static_cast<int>(titles.size()); i < num && cloneTitle; ++i)
            titles.push_back(cloneTitle(titleSample->transform()->parent()));
    }
    if (hasToggle) {
        if (toggles.empty()) toggles.push_back(toggleSample);
        for (int i = static_cast<int>(toggles.size()); i < num && cloneToggle; ++i)
            toggles.push_back(cloneToggle(toggleSample->transform()->parent()));
        UpdateTogglesLayout(num);
    }
}

void UIScrollRectController::RemovePage(engine::RectTransform* page) {
    auto it = std::find(pages.begin(), pages.end(), page);
    if (it == pages.end()) return;
    page->gameObject()->SetActive(false);
    // The page is kept as a hidden spare at the end, because SetPageNum shows the leading pages.
    // Removing B from A, B, C gives A, C, B, and a count of 2 then shows A and C. The count drops
    // by one whichever page is passed, so it should be one in use.
    pages.erase(it);
    pages.push_back(page);
    PlacePages();
    SetPageNum(pageNum - 1);
    UpdateTitlesAndToggles();
}

engine::RectTransform* UIScrollRectController::AddPage(int index) {
    if (!clonePage || !pageSample) return nullptr;
    // An index out of range adds at the nearest end. A new page is cloned even when hidden spares
    // exist.
    index = std::clamp(index, 0, static_cast<int>(pages.size()));
    engine::RectTransform* page = clonePage(pageSample->parent());
    pages.insert(pages.begin() + index, page);
    if (hasTitle && cloneTitle)
        titles.insert(titles.begin() + std::min<size_t>(index, titles.size()), cloneTitle(titleSample->transform()->parent()));
    if (hasToggle && cloneToggle) {
        engine::GameObject* dot = cloneToggle(toggleSample->transform()->parent());
        toggles.insert(toggles.begin() + std::min<size_t>(index, toggles.size()), dot);
        // The dots stand side by side in their parent's child order, so the new one must be moved
        // there as well as in the list. Titles need no such move, as only the current one is
        // shown.
        dot->transform()->SetSiblingIndex(std::min(index, dot->transform()->parent()->childCount() - 1));
    }
    PlacePages();
    SetPageNum(pageNum + 1);
    UpdateTitlesAndToggles();
    return page;
}

// Shows the first `num` pages and hides the others without creating or destroying any;
// SetMaxPageNum is the one that makes pages up to a count.
void UIScrollRectController::SetPageNum(int num) {
    pageNum = num;
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->gameObject()->SetActive(static_cast<int>(i) < num);
    if (horizontalScrollArea)
        horizontalScrollArea->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, AreaWidth(num));
    if (hasToggle) UpdateTogglesLayout(num);
    if (containVerticalMove) SetPageItemsVisible();
}

void UIScrollRectController::UpdateTitlesAndToggles() {
    if (hasTitle && !titles.empty()) {
        for (auto* t : titles) t->gameObject()->SetActive(false);
        // The index can lie beyond the list when no maker was set to clone further titles; then no
        // title is shown.
        if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(titles.size()))
            titles[currentPageIndex]->gameObject()->SetActive(true);
    }
    if (hasToggle && !toggles.empty()) {
        for (auto* dot : toggles) {
            dot->SetActive(false);
            if (dot->transform()->childCount() > 0) dot->transform()->GetChild(0)->gameObject()->SetActive(false);
        }
        // Dots follow pageNum, not the list's length, so dots left over from removed pages stay
        // hidden.
        for (int i = 0; i < pageNum && i < static_cast<int>(toggles.size()); ++i) toggles[i]->SetActive(true);
        if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(toggles.size())) {
            engine::Transform* dot = toggles[currentPageIndex]->transform();
            if (dot->childCount() > 0) dot->GetChild(0)->gameObject()->SetActive(true);
        }
    }
}

void UIScrollRectController::UpdateTogglesLayout(int num) {
    for (size_t i = 0; i < toggles.size(); ++i) {
        const bool on = static_cast<int>(i) < num;
        toggles[i]->SetActive(on);
        if (!on && toggles[i]->transform()->childCount() > 0)
            toggles[i]->transform()->GetChild(0)->gameObject()->SetActive(false);
    }
    if (!togglesLayout || !toggleSample) return;
    const float d = static_cast<engine::RectTransform*>(toggleSample->transform())->rect().width;
    const float rowWidth = togglesLayout->rectTransform()->rect().width;
    // Centres the row by equal padding, counting 1.5 dot widths for each dot and 0.2 for each gap.
    // Three dots of 20 in a row of 200 take 90 + 8 = 98, leaving 102, so 51 on each side. The
    // remainder is cut to a whole number before it is halved.
    const int padding = static_cast<int>(rowWidth - (num * 1.5f * d + (num - 1) * 0.2f * d)) / 2;
    togglesLayout->padding.left = static_cast<float>(padding);
    togglesLayout->padding.right = static_cast<float>(padding);
}
