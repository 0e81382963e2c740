/*
 * Lays children out in a row or a column with the same code: axis_ indexes the vector component
 * along the line and 1 - axis_ the one across it. SetLayout measures the children, decides how
 * leftover room is used, then moves a cursor from slot to slot. PreferredSize sums lengths along
 * the line and takes the largest across it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

uint64_t HorizontalOrVerticalLayoutGroup::SettingsKey() const {
    uint64_t key = Mix(LayoutGroup::SettingsKey(), spacing);
    // A new flag belongs in this array too, or changing it would not trigger a layout.
    const bool flags[] = {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight,
                          reverseArrangement};
    return Mix(key, flags);
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto children = LayoutChildren();
    float along = 0, across = 0;
    for (auto* c : children) {
        glm::vec2 s = ChildPreferredSize(c);
        along += s[axis_];
        across = std::max(across, s[1 - axis_]);
    }
    // The check matters because size() - 1 is unsigned and would wrap around for an empty list.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    glm::vec2 out;
    out[axis_] = along + (axis_ == 0 ? padding.horizontal() : padding.vertical());
    out[1 - axis_] = across + (axis_ == 0 ? padding.vertical() : padding.horizontal());
    return out;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    if (children.empty()) return;

    const bool controlAlong = axis_ == 0 ? childControlWidth : childControlHeight;
    const bool controlAcross = axis_ == 0 ? childControlHeight : childControlWidth;
    const bool expandAlong = axis_ == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandAcross = axis_ == 0 ? childForceExpandHeight : childForceExpandWidth;
    const glm::vec2 inner(rt->rect().width - padding.horizontal(), rt->rect().height - padding.vertical());
    const int across = 1 - axis_;

    std::vector<glm::vec2> sizes;
    float total = 0;
    for (auto* c : children) {
        glm::vec2 s = controlAlong || controlAcross ? ChildPreferredSize(c) : c->rect().size();
        // An axis the group does not control falls back to the child's current size, so widths can
        // be driven while heights stay as they are.
        if (!controlAlong) s[axis_] = c->rect().size()[axis_];
        if (!controlAcross) s[across] = c->rect().size()[across];
        sizes.push_back(s);
        total += s[axis_];
    }
    total += spacing * static_cast<float>(children.size() - 1);

    // Room left over is shared by the slots when expanding, otherwise it moves the whole row.
    float extraPerSlot = 0;
    float pos;
    if (expandAlong && inner[axis_] > total) {
        // With 300 inside, three children of 60 and spacing 15 total 210, so each slot grows by 90
        // / 3 = 30.
        extraPerSlot = (inner[axis_] - total) / static_cast<float>(children.size());
        pos = axis_ == 0 ? padding.left : padding.top;
    } else {
        // Content that is too long also lands here, even when expanding; its surplus is then
        // negative.
        pos = StartOffset(axis_, total);
    }
    const float alignAlong = axis_ == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        float slot = sizes[i][axis_] + extraPerSlot;
        if (controlAlong) {
            SetChildAlongAxis(c, axis_, pos, slot);
        } else {
            // The child keeps its size and is aligned within its slot: 60 wide in a slot of 90, it
            // starts 15 in at a fraction of 0.5.
            SetChildAlongAxis(c, axis_, pos + (slot - sizes[i][axis_]) * alignAlong);
        }
        float acrossSize = sizes[i][across];
        if (controlAcross && expandAcross) acrossSize = inner[across];
        // Passing -1 places the child without resizing it.
        SetChildAlongAxis(c, across, StartOffset(across, acrossSize), controlAcross ? acrossSize : -1.0f);
        pos += slot + spacing;
    }
}

}  // namespace engine
