/*
 * Fills the strip from a template instead of cloning a sample, while placing, sizing and marks
 * still come from the base class.
 */
#include "screens/UIScrollRectTemplateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void UIScrollRectTemplateController::SetMaxPageNum(int num) {
    pageNum = num;
    for (int i = 0; i < num; ++i) {
        // Each call appends `num` new pages, so a strip being refilled must go through ClearPages
        // first.
        engine::GameObject* go = engine::Templates::Instantiate(PAGE_TEMPLATE, horizontalScrollArea);
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalScale({1, 1, 1});
        pages.push_back(static_cast<engine::RectTransform*>(go->transform()));
    }
    PlacePages();
    SizeStripAndMarks(num);
    engine::Log::Info(std::string("hasToggle:") + engine::BoolText(hasToggle));
    UpdateTitlesAndToggles();
}

void UIScrollRectTemplateController::ClearPages() {
    pageNum = 0;
    currentPageIndex = 0;
    // Only pages are destroyed; titles and dots remain, and SizeStripAndMarks reuses them on the
    // next fill.
    for (auto* page : pages) engine::Destroy(page->gameObject());
    pages.clear();
}

void UIScrollRectTemplateController::AfterDrag() {
    if (pageReport) pageReport(currentPageIndex);
}
