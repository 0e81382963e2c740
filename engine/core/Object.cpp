#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {

void Destroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    World::Get().QueueDestroy(object);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    object->destroyRequested_ = true;
    World::Get().DestroyNow(object);
}

}  // namespace engine
