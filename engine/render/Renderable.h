#pragma once
// Base of every scene component that draws (meshes, lines, text meshes, particles). A camera
// draws the active renderables whose object layer is in its culling mask, ordered by sorting
// order, then far to near along the camera's axis, then by render queue (material kind), then
// in hierarchy order. Grouping by queue at equal depth is what lets a board of thousands of
// fills and labels go out in a couple of draw calls.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class SpriteBatch;


class Renderable : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Appends this object's geometry, in world space, to the batch.
    virtual void Emit(SpriteBatch& batch) = 0;
    // Draw order among objects of equal sorting order and depth.
    virtual int renderQueue() const { return 2000; }
    // The point whose depth sorts this object.
    virtual glm::vec3 sortPosition() const;
    // A key for what Emit would append now (its geometry, colours, state and place), changing
    // whenever that changes; zero when the object cannot tell (it is then made every frame). A
    // camera keeps a long run of objects with keys in buffers of their own while the keys stand
    // still, and draws it without calling Emit.
    virtual uint64_t contentKey() const { return 0; }
    // A box (world space, min and max) around everything Emit draws; false when unknown. A
    // camera skips an object whose box lies wholly outside its view.
    virtual bool WorldBounds(glm::vec3& lo, glm::vec3& hi) const {
        (void)lo;
        (void)hi;
        return false;
    }

protected:
    Renderable() = default;

private:
    int sortingOrder_ = 0;
};

}  // namespace engine
