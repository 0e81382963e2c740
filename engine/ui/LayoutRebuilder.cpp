/*
 * Finds out which layouts are out of date and runs them. LayoutSettings objects register
 * themselves on construction; Rebuild compares each one's settings hash with the last one seen and
 * marks its transform when they differ. Run then walks down from the root, skips nodes with no
 * pending mark, lays out children before their parent and revisits those the parent resized.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasWidthFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Never freed: components destroyed during static teardown still unregister safely.
std::vector<LayoutSettings*>& Watched() {
    static auto* all = new std::vector<LayoutSettings*>();
    return *all;
}

void Run(Transform* node, bool forced) {
    forced = forced || node->layoutBranchPending();
    if (!forced && !node->layoutPending()) return;
    // Cleared before any work, so a mark set on this node during the layout below is not wiped by
    // this call.
    node->ClearLayoutMarks();
    GameObject* go = node->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    // Children go first because this node's fitters and groups may read their sizes.
    for (int i = 0; i < node->childCount(); ++i) Run(node->GetChild(i), forced);
    // Taken after the children have run, so the comparison at the end sees only what this node's
    // own fitters and groups changed.
    std::vector<glm::vec2> before;
    before.reserve(static_cast<size_t>(node->childCount()));
    for (int i = 0; i < node->childCount(); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(node->GetChild(i));
        before.push_back(rt ? rt->rect().size() : glm::vec2(0));
    }
    // Fitters run before groups, since a group places children inside this rectangle and needs its
    // final size.
    for (auto* f : go->GetComponents<CanvasWidthFitter>())
        if (f->enabled()) f->Fit();
    for (auto* f : go->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->Fit();
    for (auto* g : go->GetComponents<LayoutGroup>())
        if (g->enabled()) g->SetLayout();
    // A child whose size changed here (fitted parent, sizes set by the group) lays out its own branch again.
    for (int i = 0; i < node->childCount() && i < static_cast<int>(before.size()); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(node->GetChild(i));
        if (rt && rt->rect().size() != before[i]) Run(rt, true);
    }
}

}  // namespace

LayoutSettings::LayoutSettings() { Watched().push_back(this); }

LayoutSettings::~LayoutSettings() { std::erase(Watched(), this); }

uint64_t LayoutSettings::Mix(uint64_t key, const void* data, int bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Hashes raw bytes, so a type with padding bytes could give different keys for equal values.
    for (int i = 0; i < bytes; ++i) key = (key ^ p[i]) * 1099511628211ull;
    return key;
}

void LayoutRebuilder::Rebuild(Transform* root) {
    for (LayoutSettings* s : Watched()) {
        const uint64_t key = s->SettingsKey();
        // The first pass marks the transform whatever the hash is, as there is no earlier key to
        // compare with.
        if (s->seenOnce_ && key == s->seen_) continue;
        s->seen_ = key;
        s->seenOnce_ = true;
        if (Transform* t = s->SettingsTransform()) t->MarkLayoutDirty(true);
    }
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    // A rectangle above that changed shape reaches into this branch too.
    bool forced = false;
    for (Transform* t = root; t && !forced; t = t->parent()) forced = t->layoutBranchPending();
    Run(root, forced);
}

}  // namespace engine
