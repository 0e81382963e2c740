#pragma once
// A strip of horizontal pages that snaps page by page; each page may itself be a vertical list.
// One scroll view serves both directions: a drag is locked to the direction it first moves in,
// and the scroll view is switched to that direction (the strip as content, or the current page).
// Optional titles, page dots and automatic back-and-forth paging.
//
// The controller takes the drags itself and hands them to the scroll view, so the scroll view
// component must not sit on an object the pointer passes through (the builders put it on a
// child of the controller's object with the viewport set explicitly).
//
// Samples are cloned through the makers below (the engine has no generic object copy): each
// builds one more object like its sample under the given parent.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class UIScrollRectController : public engine::Component,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
public:
    template <class T>
    using Maker = std::function<T*(engine::Transform* parent)>;

    bool containVerticalMove = false;
    bool horizontalMovePage = true;
    float pageSpace = 0;
    float eageSpace = 0;
    engine::ScrollRect* mScrollRect = nullptr;
    float decelerationRate = 0.168f;
    engine::RectTransform* viewPort = nullptr;
    int canShowVerticalItemNum = 0;
    int canShowHorizontalPageNum = 0;
    engine::Text* titleSample = nullptr;
    std::vector<engine::Text*> titles;
    engine::RectTransform* horizontalScrollArea = nullptr;
    engine::RectTransform* pageSample = nullptr;
    std::vector<engine::RectTransform*> pages;
    int pageNum = 0;
    engine::HorizontalOrVerticalLayoutGroup* togglesLayout = nullptr;
    engine::GameObject* toggleSample = nullptr;  // its first child is the "selected" mark
    std::vector<engine::GameObject*> toggles;
    float verticalItemHeight = 0;
    float VerticalitemSpacing = 0;
    engine::RoutineHandle verticalItemVisibleRoutine;
    int currentPageIndex = 0;
    bool isReady = false;
    glm::vec2 beginDragPosition{0};
    glm::vec2 currentDragPosition{0};
    bool autoScroll = false;
    float autoScrollTime = 0;
    bool autoScrollOrder = true;  // forward
    engine::RoutineHandle autoScrollRoutine;
    bool hasTitle = false;
    bool hasToggle = false;

    Maker<engine::RectTransform> clonePage;
    Maker<engine::Text> cloneTitle;
    Maker<engine::GameObject> cloneToggle;

    virtual void SetMaxPageNum(int num);
    const std::vector<engine::RectTransform*>& GetPages() const { return pages; }
    void RemovePage(engine::RectTransform* page);
    engine::RectTransform* AddPage() { return AddPage(static_cast<int>(pages.size())); }
    engine::RectTransform* AddPage(int index);
    void SetPageNum(int num);
    void LocateTargetHorizontalItem(int index, float space, bool playAnim, bool longer);
    void LocateTargetVerticalItem(int index, float space, bool playAnim, bool longer);
    void SetPageItemsVisible();
    void StartAutoScroll(float time);
    void StopAutoScroll();

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // Page geometry: where page `index` sits in the strip, and the strip's width for `num` pages.
    float PageWidth() const;
    float PageX(int index) const;
    float AreaWidth(int num) const;

protected:
    void Awake() override;
    void OnDestroy() override;

    void PlacePages();
    void UpdateTitlesAndToggles();
    void UpdateTogglesLayout(int num);
    void SizeStripAndMarks(int num);
    // Called at the end of every drag, after the drag positions are reset.
    virtual void AfterDrag() {}

private:
    void OnScrollValueChanged(glm::vec2);
    engine::Routine PageItemsVisibleRoutine();
    engine::Routine MoveRoutine(engine::RectTransform* target, int axis, float from, float to, bool longer);
    engine::Routine AutoScrollRoutine();
    void StartMove(engine::RectTransform* target, int axis, float to, bool longer);

    engine::RoutineHandle moveRoutine_;
    engine::Ref<engine::ScrollRect> listened_;  // the scroll view whose changes it follows
};
