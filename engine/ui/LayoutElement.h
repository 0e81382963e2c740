#pragma once
// Per-child settings for layout groups: leave the child out, or give it a preferred size other
// than its current one (negative = not set).
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace engine
