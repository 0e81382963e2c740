#pragma once
// Widens its rectangle sideways, evenly about its parent, to the full width of its root canvas.
// Portrait layouts stand in a 720-unit column in the middle of a wide canvas; what lies on a
// fitted rectangle (a screen's backdrop, the strip under a bar) reaches the window's edges while
// the buttons and texts of the column stay where the portrait layout put them. Where the parent
// already spans the canvas the rectangle is simply its parent's width. The vertical placement is
// left as it was set.
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class CanvasWidthFitter : public Component, public LayoutSettings {
public:
    void Fit();

protected:
    uint64_t SettingsKey() const override;
    Transform* SettingsTransform() const override { return transform(); }
};

}  // namespace engine
