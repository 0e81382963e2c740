#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// An object on its way out leaves the layout and the drawing at once.
void Leaving(Object* object) {
    Transform::HierarchyChanged();
    if (auto* go = dynamic_cast<GameObject*>(object))
        go->transform()->MarkLayoutDirty(true);
    else if (auto* c = dynamic_cast<Component*>(object); c && c->transform())
        c->transform()->MarkLayoutDirty(true);
}
}  // namespace

void Destroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    Leaving(object);
    World::Get().QueueDestroy(object);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    object->destroyRequested_ = true;
    Leaving(object);
    World::Get().DestroyNow(object);
}

}  // namespace engine
