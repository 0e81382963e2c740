#pragma once
// The root of an interface tree. A root canvas fills the screen: its rectangle is the screen size
// divided by the scale factor (screen width / 720, so layouts are written for a 720-pixel-wide
// screen), and its world space is screen pixels (origin bottom-left). Canvases draw after the
// scene's cameras, in sorting order (lower first); a canvas under another canvas is part of it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;

    Canvas();
    ~Canvas() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;
    // Screen pixels per reference pixel.
    float scaleFactor() const;

    // Matches a root canvas to the current screen; done on creation and every frame.
    void FitToScreen();

    // The screen size in pixels (engine::Screen).
    static glm::ivec2 ScreenSize();
    // Screen width / 720.
    static float ScreenScale();

    // Active root canvases, lowest sorting order first (ties: creation order).
    static std::vector<Canvas*> ActiveRootCanvases();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    friend class CanvasRenderer;
    int sortingOrder_ = 0;
    std::shared_ptr<CanvasRenderer::DrawList> drawList_;  // the flattened tree drawn last
    uint64_t serial_ = 0;
};

}  // namespace engine
