#pragma once
// One button of the piece tray. A horizontal swipe scrolls the tray; a long press in place or a
// vertical pull lifts the piece, which then sits under a mouse pointer, or floats 170 pixels above
// a finger so that the finger does not hide it. Released inside
// the match area around its target (the board piece with the same index) it snaps in and is
// painted; released over the hint button it is placed by a hint; anywhere else it flies back.
//
// The interface's world space is screen pixels (origin bottom-left), so positions move between the
// screen and the tray without a camera.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class UIBoard;
class UIGame;
class UIPoly;

class UIPolyButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UIPolyButton";
    static constexpr float POLY_LAYER_1 = -1;
    static constexpr float POLY_LAYER_2 = -2;
    // How far above a finger the lifted piece floats, in pixels (a mouse pointer hides nothing).
    static constexpr float FLOAT_HEIGHT = 170;
    // Where the lifted piece's centre goes for a pointer at `pointer`.
    glm::vec2 LiftedPieceAt(glm::vec2 pointer, bool isMouse) const {
        return {pointer.x, pointer.y + dragOffsetY + (isMouse ? 0.0f : FLOAT_HEIGHT)};
    }

    UIPoly* mPoly = nullptr;
    engine::RectTransform* mPolyParent = nullptr;
    engine::Text* mIndex = nullptr;
    engine::Transform* mParent = nullptr;
    UIPoly* targetPoly = nullptr;
    UIGame* uiGame = nullptr;
    UIBoard* uiBoard = nullptr;
    bool isPointDown = false;
    bool isDragging = false;
    float pointTime = 0;
    glm::vec2 mBeginTouchPosition{0};
    UIPolyButton* dummyPoly = nullptr;
    glm::vec3 originPosition{0};
    float originDrawFactor = 1;
    float polyButtonScale = 1;
    glm::vec4 matchArea{0};
    bool isUseHint = false;
    bool areaHints = false;
    std::vector<UIPoly*> relativePolys;
    engine::RoutineHandle relativePolyRoutine;
    float dragOffsetY = 0;

    static UIPolyButton* Create(engine::Transform* parent, UIGame* game, UIBoard* board);
    void SetPoly(UIPoly* poly);
    void SetNumberShow(bool isShow);
    float GetPolyButtonScale() const;
    void SetButtonScale() { polyButtonScale = GetPolyButtonScale(); }
    void SetMatchArea();
    bool IsInMatchArea(glm::vec2 screenPos) const;
    bool CanDrag(float x, float y) const;
    bool IsUseHint(glm::vec2 p) const;
    void ReturnToBottom();

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void SetRelativePoly();
    void ShowRelativePoly();
    void RevertRelativePoly();

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void DuplicatePoly();
    engine::Routine DestroyDummyLater();
    engine::Routine RevertRelativeLater();
    engine::Routine PlayMatch();
    engine::Routine PlayNotMatch();
    engine::Routine SnapAndPaint(float delay);
    engine::Routine FlyBack();
    void PaintAndRest();
    float BoardScale() const;

    int slotIndex_ = 0;
    glm::vec3 slotLocalPosition_{0};
};
