#pragma once
// Base of the components that place the children of their rectangle: padding, child alignment,
// and the preferred size of the arrangement (for a ContentSizeFitter). Children that are inactive
// or marked ignoreLayout are left alone. Like the rest of the toolkit, a layout group sets its
// children's anchors to the top-left corner and places them by anchored position.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public LayoutSettings {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void SetLayout() = 0;
    // The size the arrangement needs with the current children.
    virtual glm::vec2 PreferredSize() const = 0;

    RectTransform* rectTransform() const;
    // Active children that take part in the layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // A child's preferred size: a LayoutElement's, its own layout group's, else its current size.
    static glm::vec2 ChildPreferredSize(RectTransform* child);

protected:
    uint64_t SettingsKey() const override;
    Transform* SettingsTransform() const override { return transform(); }
    // Puts a child with its top-left anchor at `pos` from this rectangle's top-left corner along
    // `axis` (x rightwards, y downwards); `size` >= 0 also sets its size on that axis.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1) const;
    // Offset of content of `required` length along `axis` inside the padded rectangle.
    float StartOffset(int axis, float required) const;
};

}  // namespace engine
