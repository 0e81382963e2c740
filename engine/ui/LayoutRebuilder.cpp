#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::Rebuild(Transform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    for (int i = 0; i < root->childCount(); ++i) Rebuild(root->GetChild(i));
    GameObject* go = root->gameObject();
    std::vector<glm::vec2> before;
    for (int i = 0; i < root->childCount(); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(root->GetChild(i));
        before.push_back(rt ? rt->rect().size() : glm::vec2(0));
    }
    for (auto* f : go->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->Fit();
    auto groups = go->GetComponents<LayoutGroup>();
    for (auto* g : groups)
        if (g->enabled()) g->SetLayout();
    // A child whose size changed here (fitted parent, sizes set by the group) lays out its own branch again.
    for (int i = 0; i < root->childCount() && i < static_cast<int>(before.size()); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(root->GetChild(i));
        if (rt && rt->rect().size() != before[i]) Rebuild(rt);
    }
}

}  // namespace engine
