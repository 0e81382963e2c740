/*
 * Copies a mesh into the shared batch, moved to world space and multiplied by the material's
 * effective colour. Emit leaves before allocating when there is nothing to show, then fills the
 * vertices and indices it was given. The mesh itself is only read, so several renderers can draw
 * the same one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

MeshRenderer::MeshRenderer() : material_(Material::Create()) {}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : Material::Create();
}

void MeshRenderer::Emit(SpriteBatch& batch) {
    if (!mesh_ || mesh_->indices.empty()) return;
    const Mesh& m = *mesh_;
    const glm::vec4 tint = material_->EffectiveColor();
    if (tint.a <= 0.0f && material_->blend() == BlendMode::Alpha) return;  // fully faded: nothing to draw
    BatchState state;
    state.shader = material_->shader();
    // A texture set on a Color material is left out of the batch state.
    state.texture = state.shader == ShaderKind::Color ? nullptr : material_->texture().get();
    state.blend = material_->blend();
    auto a = batch.Allocate(state, m.positions.size(), m.indices.size());
    const glm::mat4 world = transform()->localToWorldMatrix();
    // A colour or uv array whose size differs from the positions is ignored whole, which keeps the
    // loop from reading past its end.
    const bool hasColors = m.colors.size() == m.positions.size();
    const bool hasUvs = m.uvs.size() == m.positions.size();
    const glm::u8vec4 plain = PackColor(tint);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vertex& v = a.vertices[i];
        v.position = glm::vec3(world * glm::vec4(m.positions[i], 1.0f));
        v.color = hasColors ? PackColor(m.colors[i] * tint) : plain;
        v.uv = hasUvs ? m.uvs[i] : glm::vec2(0);
    }
    const uint32_t n = static_cast<uint32_t>(m.positions.size());
    // Mesh indices count from 0, so base moves them to this mesh's place in the batch; one that is
    // out of range falls back to the first vertex.
    for (size_t i = 0; i < m.indices.size(); ++i) a.indices[i] = a.base + (m.indices[i] < n ? m.indices[i] : 0);
}

}  // namespace engine
