#pragma once
// Clips everything under this rectangle to it, for drawing (a scissor rectangle) and for pointer
// hits. The graphic on the mask's own object is drawn only when showMaskGraphic is set.
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
