#pragma once
// The root of an interface tree. A root canvas fills the screen: its rectangle is the screen size
// divided by the scale factor, and its world space is screen pixels (origin bottom-left). Layouts
// are written for a 720 x 1280 portrait screen; the scale factor is the shorter fit of that frame
// in the window, so the whole frame always shows and the canvas is at least 720 x 1280 units, the
// spare going to the longer side (a wide window gets a wide canvas, a tall phone a tall one).
// Canvases draw after the scene's cameras, in sorting order (lower first); a canvas under another
// canvas is part of it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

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
    // Screen pixels per reference pixel on the current screen (ScaleFor the screen size).
    static float ScreenScale();
    // The shorter fit of the 720 x 1280 reference frame in a screen of that size: the smaller of
    // width / 720 and height / 1280 (1 for an empty size).
    static float ScaleFor(glm::ivec2 screen);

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
