/*
 * Supplies the default look and hit area of an interface element: one quad in the draw colour over
 * its rectangle. Draw asks the virtual PopulateMesh for local-space triangles, moves them to world
 * space and hands them to the batch, so a subclass can change its shape by overriding PopulateMesh
 * alone. Hit tests use the rectangle, not the mesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::HitTest(glm::vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(screenPoint);
}

void Graphic::PopulateMesh(UiMesh& mesh, float alpha) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddRect(r.min(), r.max(), glm::vec2(0), glm::vec2(1), DrawColor(alpha));
}

void Graphic::Draw(SpriteBatch& batch, float alpha) const {
    UiMesh mesh;
    PopulateMesh(mesh, alpha);
    // Also the way out without a RectTransform, since the default PopulateMesh then adds nothing.
    if (mesh.indices.empty()) return;
    glm::mat4 m = transform()->localToWorldMatrix();
    std::vector<Vertex> verts;
    verts.reserve(mesh.vertices.size());
    for (const UiVertex& v : mesh.vertices) verts.push_back({glm::vec3(m * glm::vec4(v.position, 1.0f)), PackColor(v.color), v.uv});
    BatchState state;
    state.texture = mesh.texture.get();
    // Text shading wins even when a texture is set.
    state.shader = mesh.shading == UiMesh::Shading::Text ? ShaderKind::Text : state.texture ? ShaderKind::Textured : ShaderKind::Color;
    batch.DrawTriangles(state, verts, mesh.indices);
}

}  // namespace engine
