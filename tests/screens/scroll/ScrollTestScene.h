#pragma once
// A page strip like the library's banner strip, built the way the scene builders build it: the
// controller on a touchable frame, the scroll view on a child of its own (so drags reach the
// controller first), and a masked viewport holding the horizontal area with the pages.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"
#include "screens/UIScrollRectController.h"

namespace scrolltest {

inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, glm::vec2 size,
                                       glm::vec2 anchor = {0, 1}, glm::vec2 pivot = {0, 1}) {
    auto* rt = static_cast<engine::RectTransform*>(engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// A page of `entries` rows of 100 units, each row a slot whose first child is its content.
inline engine::RectTransform* MakePage(engine::Transform* parent, int entries) {
    engine::RectTransform* page = MakeRect("Page", parent, {600, 300});
    page->gameObject()->AddComponent<engine::SpriteImage>();
    auto* column = page->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 10;
    for (int i = 0; i < entries; ++i) {
        engine::RectTransform* slot = MakeRect("Slot" + std::to_string(i), page, {600, 100});
        MakeRect("Content", slot, {600, 100});
    }
    return page;
}

struct Strip {
    engine::GameObject* root = nullptr;
    UIScrollRectController* controller = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* area = nullptr;
};

// The controller is left inactive until `configure` has set its fields, since it reads them
// when it wakes.
template <class Controller = UIScrollRectController, class Configure>
Strip MakeStrip(engine::Transform* canvas, int entriesPerPage, Configure configure) {
    Strip s;
    engine::RectTransform* frame = MakeRect("Strip", canvas, {720, 300}, {0, 1}, {0, 1});
    frame->SetAnchoredPosition({0, -100});
    s.root = frame->gameObject();
    s.root->SetActive(false);
    frame->gameObject()->AddComponent<engine::SpriteImage>();
    s.scroll = MakeRect("Scroll", frame, {720, 300})->gameObject()->AddComponent<engine::ScrollRect>();
    s.viewport = MakeRect("Viewport", frame, {720, 300});
    s.area = MakeRect("Area", s.viewport, {600, 300});
    s.scroll->SetViewport(s.viewport);
    s.scroll->SetContent(s.area);
    s.scroll->SetVertical(false);
    auto* c = s.root->AddComponent<Controller>();
    c->mScrollRect = s.scroll;
    c->viewPort = s.viewport;
    c->horizontalScrollArea = s.area;
    c->pageSample = MakePage(s.area, entriesPerPage);
    c->verticalItemHeight = 100;
    c->clonePage = [entriesPerPage](engine::Transform* parent) { return MakePage(parent, entriesPerPage); };
    configure(*c);
    s.controller = c;
    s.root->SetActive(true);
    return s;
}

}  // namespace scrolltest
