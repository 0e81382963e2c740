/*
 * Gives layout groups their shared tools: picking the children that take part, measuring them, and
 * placing them in coordinates that run right and down from the top-left corner. A group gets its
 * list from LayoutChildren, asks StartOffset where its content begins, then calls
 * SetChildAlongAxis for each axis of each child.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

uint64_t LayoutGroup::SettingsKey() const {
    uint64_t key = Mix(1469598103934665603ull, padding);
    key = Mix(key, childAlignment);
    // Hashed as well, so that switching the group off or removing it counts as a change.
    key = Mix(key, enabled());
    return Mix(key, IsDestroyRequested());
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(t->GetChild(i));
        if (!rt || !rt->gameObject()->activeSelf() || rt->gameObject()->IsDestroyRequested()) continue;
        auto* le = rt->gameObject()->GetComponent<LayoutElement>();
        if (le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

glm::vec2 LayoutGroup::ChildPreferredSize(RectTransform* child) {
    glm::vec2 size = child->rect().size();
    // Later sources override earlier ones: the current size, then a nested group's PreferredSize,
    // then a LayoutElement for each axis it sets. A nested group of 80x40 with preferredWidth 120
    // gives 120x40.
    if (auto* g = child->gameObject()->GetComponent<LayoutGroup>(); g && g->enabled()) size = g->PreferredSize();
    if (auto* le = child->gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    return size;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (child->anchorMin() != glm::vec2(0, 1) || child->anchorMax() != glm::vec2(0, 1)) {
        // Read before the anchors move, because under stretched anchors the size depends on the
        // parent.
        glm::vec2 keep = child->rect().size();  // keep the size the child had under its old anchors
        child->SetAnchors(glm::vec2(0, 1), glm::vec2(0, 1));
        child->SetSizeDelta(keep);
    }
    if (size >= 0) {
        glm::vec2 sd = child->sizeDelta();
        sd[axis] = size;
        child->SetSizeDelta(sd);
    } else {
        size = child->sizeDelta()[axis];
    }
    glm::vec2 p = child->anchoredPosition();
    glm::vec2 pivot = child->pivot();
    // The anchored position refers to the pivot, and its y points up. For pos 10, size 50 and a
    // pivot of 0.5, x is 10 + 25 = 35 and y is -10 - 25 = -35.
    p[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
    if (p != child->anchoredPosition()) child->SetAnchoredPosition(p);
}

float LayoutGroup::StartOffset(int axis, float required) const {
    RectTransform* rt = rectTransform();
    float available = (axis == 0 ? rt->rect().width - padding.horizontal() : rt->rect().height - padding.vertical());
    float surplus = available - required;
    float frac = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    // A surplus of 100 at a fraction of 0.5 starts the content 50 past the padding.
    return (axis == 0 ? padding.left : padding.top) + surplus * frac;
}

}  // namespace engine
