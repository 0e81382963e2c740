#pragma once
// Draws a Mesh with a Material at its object's transform. Mesh and material are shared
// pointers: objects may share them; change a shared material only when all of them should
// change (Material::Clone first otherwise).
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"

namespace engine {

class MeshRenderer : public Renderable {
public:
    MeshRenderer();

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // Never null: a white colour material until one is set.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material);

    void Emit(SpriteBatch& batch) override;
    uint64_t contentKey() const override;
    bool WorldBounds(glm::vec3& lo, glm::vec3& hi) const override;
    int renderQueue() const override { return material_->renderQueue(); }

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
