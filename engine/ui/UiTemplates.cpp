/*
 * Instantiates a template without a parent, attaches it, then resets its local placement, which
 * must follow SetParent to be relative to the new parent. Local rotation is not reset here.
 */
#include "engine/ui/UiTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* InstantiateUi(const std::string& path, Transform* parent) {
    GameObject* go = Templates::Instantiate(path, nullptr);
    Transform* t = go->transform();
    t->SetParent(parent, true);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->SetSizeDelta({0, 0});
    return go;
}

}  // namespace engine
