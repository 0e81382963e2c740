/*
 * Sorts by the object's transform position unless a subclass overrides it.
 */
#include "engine/render/Renderable.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 Renderable::sortPosition() const { return transform()->position(); }

}  // namespace engine
