#pragma once
// A scroll view: the content rectangle moves inside the viewport under drags, keeps moving with
// inertia after the finger lifts (slowing by decelerationRate per second), and is pulled back
// (elastic) or held (clamped) at its edges. Normalized position 0 shows the left/bottom end of the
// content, 1 the right/top end. Drag events may come from the event system or be forwarded by
// other components (a button inside the list that decides a drag is a scroll).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UiEvent<glm::vec2> onValueChanged;  // the normalized position, after every change

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* c);
    RectTransform* viewport() const;  // this object's rectangle unless set
    void SetViewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool h) { horizontal_ = h; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool i) { inertia_ = i; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    bool isDragging() const { return dragging_; }

    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    void StopMovement() { velocity_ = glm::vec2(0); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // The per-frame movement (inertia, elastic return, value-changed); the frame loop runs it in
    // LateUpdate.
    void UpdateMovement(float dt);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0}, max{0};
        glm::vec2 size() const { return max - min; }
        glm::vec2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds& o) const { return min == o.min && max == o.max; }
    };
    void UpdateBounds();
    Bounds ContentBoundsInView() const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 p);
    void SetNormalizedAxis(float value, int axis);
    float NormalizedAxis(int axis);
    bool ScreenToView(glm::vec2 screen, glm::vec2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;

    glm::vec2 velocity_{0};
    bool dragging_ = false;
    glm::vec2 pointerStartLocal_{0};
    glm::vec2 contentStartPosition_{0};
    Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    glm::vec2 prevPosition_{0};
    bool hasPrev_ = false;
};

}  // namespace engine
