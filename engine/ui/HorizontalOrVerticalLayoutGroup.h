#pragma once
// Children side by side along one axis with spacing. With childControlWidth/Height the group
// sets the children's sizes (their preferred size, or all the room with childForceExpand);
// otherwise children keep their sizes and forceExpand only spreads their slots.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void SetLayout() override;
    glm::vec2 PreferredSize() const override;

protected:
    uint64_t SettingsKey() const override;
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0: horizontal row, 1: vertical column
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace engine
