#pragma once
// A light pager for a horizontal scroll view: the pages are the active children of the content,
// each at an even share of the normalized position; after a drag the view eases to the page the
// drag leaned towards, and one dot per page shows where it rests.
#include <vector>

#include "common/Messenger.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

class ScrollPage : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    engine::ScrollRect* rect = nullptr;  // its own scroll view, taken on the first frame
    std::vector<float> pages;            // normalized position of each page
    engine::GameObject* ui_Point = nullptr;
    float smooting = 8;
    float targethorizontal = 0;
    bool isDrag = false;
    float startime = 0;
    float delay = 0.1f;
    std::vector<engine::GameObject*> ui_Toggle;  // one dot per page
    Callback<> mLastPageCallback;
    Callback<> mNextPageCallback;

    void GoBackToZero();
    void SetCurrentPage(int index);
    // False on the last page (the target stays).
    bool NextPage();

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // The page whose position is the target (0 when none is).
    int TargetPageIndex() const;

protected:
    void Start() override;
    void Update() override;

private:
    void UpdatePages();
    void SnapToNearPage();
};
