/*
 * Draws a mesh through the shared sprite batch, moving its vertices to world space and baking the
 * material's colour into them on the CPU. Emit writes the geometry, WorldBounds gives a world box
 * around it, and contentKey condenses what Emit reads into one number that can be compared between
 * frames. All three take the object's transform afresh on each call.
 */
#include "engine/render/MeshRenderer.h"

#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

MeshRenderer::MeshRenderer() : material_(Material::Create()) {}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    // A null material becomes a new default one, because contentKey and Emit use material_ without
    // checking it.
    material_ = material ? std::move(material) : Material::Create();
}

uint64_t MeshRenderer::contentKey() const {
    uint64_t h = KeyMix(0x4d657368ull, reinterpret_cast<uintptr_t>(mesh_.get()));
    if (mesh_) {
        const Mesh& m = *mesh_;
        h = KeyMix(h, reinterpret_cast<uintptr_t>(m.positions.data()));
        h = KeyMix(h, m.positions.size());
        h = KeyMix(h, reinterpret_cast<uintptr_t>(m.indices.data()));
        h = KeyMix(h, m.indices.size());
        h = KeyMix(h, reinterpret_cast<uintptr_t>(m.colors.data()));
        h = KeyMix(h, reinterpret_cast<uintptr_t>(m.uvs.data()));
        // Edits in place leave the addresses and counts above as they were, so only the version
        // shows them, and only if MarkChanged was called.
        h = KeyMix(h, m.version());
    }
    const glm::u8vec4 tint = PackColor(material_->EffectiveColor());
    h = KeyMix(h, uint64_t(tint.r) | uint64_t(tint.g) << 8 | uint64_t(tint.b) << 16 | uint64_t(tint.a) << 24);
    // The shift keeps the two values in separate bits: Textured (1) with Additive (1) gives 257.
    h = KeyMix(h, static_cast<uint64_t>(material_->shader()) | static_cast<uint64_t>(material_->blend()) << 8);
    h = KeyMix(h, reinterpret_cast<uintptr_t>(material_->texture().get()));
    const glm::mat4 world = transform()->localToWorldMatrix();
    // Setting the lowest bit means the key is never 0.
    return KeyMixFloats(h, &world[0][0], 16) | 1;
}

// Returns false and leaves lo and hi untouched when there are no positions. A rotation can make
// any corner the outermost, so all eight are transformed; the box may be larger than the mesh
// needs.
bool MeshRenderer::WorldBounds(glm::vec3& lo, glm::vec3& hi) const {
    if (!mesh_ || mesh_->positions.empty()) return false;
    const auto [a, b] = mesh_->Bounds();
    const glm::mat4 world = transform()->localToWorldMatrix();
    lo = glm::vec3(std::numeric_limits<float>::max());
    hi = glm::vec3(std::numeric_limits<float>::lowest());
    for (int k = 0; k < 8; ++k) {
        // The bits of k pick the side on each axis: k = 5 takes b.x, a.y and b.z.
        const glm::vec3 c(k & 1 ? b.x : a.x, k & 2 ? b.y : a.y, k & 4 ? b.z : a.z);
        const glm::vec3 w(world * glm::vec4(c, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return true;
}

void MeshRenderer::Emit(SpriteBatch& batch) {
    if (!mesh_ || mesh_->indices.empty()) return;
    const Mesh& m = *mesh_;
    const glm::vec4 tint = material_->EffectiveColor();
    if (tint.a <= 0.0f && material_->blend() == BlendMode::Alpha) return;  // fully faded: nothing to draw
    BatchState state;
    state.shader = material_->shader();
    state.texture = state.shader == ShaderKind::Color ? nullptr : material_->texture().get();
    state.blend = material_->blend();
    auto a = batch.Allocate(state, m.positions.size(), m.indices.size());
    const glm::mat4 world = transform()->localToWorldMatrix();
    // An array whose length differs from the positions is ignored whole, so the loop never reads
    // past its end.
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
    // Indices are shifted to where this mesh's vertices start in the batch. One out of range falls
    // back to the mesh's first vertex instead of reaching another object's: with base 100 and 4
    // vertices, index 7 becomes 100.
    for (size_t i = 0; i < m.indices.size(); ++i) a.indices[i] = a.base + (m.indices[i] < n ? m.indices[i] : 0);
}

}  // namespace engine
