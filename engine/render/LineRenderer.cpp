/*
 * Builds a camera-facing ribbon from a list of points and writes it into a sprite batch. Emit
 * brings the points into world space, measures the length along them, then gives each point two
 * vertices pushed apart sideways. Width, colour and the u coordinate all follow the fraction of
 * length covered, so uneven point spacing does not distort them.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

LineRenderer::LineRenderer() : material_(Material::Create()) {}

glm::vec3 LineRenderer::sortPosition() const {
    if (points_.empty() || !worldSpace_) return transform()->position();
    glm::vec3 sum(0);
    for (auto& p : points_) sum += p;
    return sum / static_cast<float>(points_.size());
}

void LineRenderer::Emit(SpriteBatch& batch) {
    const size_t n = points_.size();
    if (n < 2) return;
    const glm::vec4 tint = material_->EffectiveColor();
    if (tint.a <= 0.0f) return;

    std::vector<glm::vec3> pts(points_);
    if (!worldSpace_) {
        const glm::mat4 m = transform()->localToWorldMatrix();
        for (auto& p : pts) p = glm::vec3(m * glm::vec4(p, 1.0f));
    }
    // Repeating the first point turns the closing segment into an ordinary one; n points then make
    // n segments.
    if (loop_) pts.push_back(pts.front());
    const size_t count = pts.size();

    // The strip spreads across the segment and the viewing direction.
    glm::vec3 forward(0, 0, 1);
    // The w of 0 drops the camera's position and keeps its rotation. Without a camera the line
    // faces along z.
    if (const Camera* cam = batch.camera()) forward = glm::vec3(glm::inverse(cam->worldToCameraMatrix()) * glm::vec4(0, 0, -1, 0));

    std::vector<float> along(count, 0.0f);
    for (size_t i = 1; i < count; ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    // Points that all coincide have no length; 1 avoids dividing by zero.
    const float total = along.back() > 0 ? along.back() : 1.0f;

    auto segSide = [&](size_t a) -> glm::vec3 {  // side of segment a -> a+1
        glm::vec3 s = glm::cross(pts[a + 1] - pts[a], forward);
        float len = glm::length(s);
        // Repeated points, or a segment seen end on, have no side direction and give zero instead
        // of NaN.
        return len > 1e-12f ? s / len : glm::vec3(0);
    };

    BatchState state;
    state.shader = material_->shader() == ShaderKind::Text ? ShaderKind::Color : material_->shader();
    state.texture = state.shader == ShaderKind::Color ? nullptr : material_->texture().get();
    state.blend = material_->blend();
    auto a = batch.Allocate(state, count * 2, (count - 1) * 6);
    for (size_t i = 0; i < count; ++i) {
        const float t = along[i] / total;
        const float half = 0.5f * glm::mix(startWidth_, endWidth_, t);
        glm::vec3 offset(0);
        const bool closedJoint = loop_ && (i == 0 || i == count - 1);
        if (i > 0 && i < count - 1) {
            offset = segSide(i);
            glm::vec3 s0 = segSide(i - 1), s1 = segSide(i);
            glm::vec3 miter = s0 + s1;
            float ml = glm::length(miter);
            if (ml > 1e-6f) {
                miter /= ml;
                // c is the cosine of half the turn: a right angle gives 0.707 and a mitre of 1.41,
                // which keeps the edges parallel. The limit of 2 is met at a turn of 120 degrees.
                float c = glm::dot(miter, s0);
                // Mitres longer than twice the width are cut back, so sharp corners stay tidy.
                offset = miter * (c > 0.5f ? 1.0f / c : 2.0f);
            }
        } else if (closedJoint) {
            // The first and last points take the same two segments, so their offsets match and the
            // ring closes without a gap.
            glm::vec3 s0 = segSide(count - 2), s1 = segSide(0);
            glm::vec3 miter = s0 + s1;
            float ml = glm::length(miter);
            offset = ml > 1e-6f ? miter / ml : s1;
            float c = glm::dot(offset, s1);
            offset *= c > 0.5f ? 1.0f / c : 2.0f;
        } else {
            offset = segSide(i == 0 ? 0 : count - 2);
        }
        const glm::u8vec4 col = PackColor(glm::mix(startColor_, endColor_, t) * tint);
        a.vertices[i * 2] = {pts[i] + offset * half, col, {t, 0.0f}};
        a.vertices[i * 2 + 1] = {pts[i] - offset * half, col, {t, 1.0f}};
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        // Each segment joins its two vertex pairs with triangles b, b+1, b+3 and b, b+3, b+2.
        const uint32_t b = a.base + static_cast<uint32_t>(i * 2);
        uint32_t* q = a.indices + i * 6;
        q[0] = b; q[1] = b + 1; q[2] = b + 3; q[3] = b; q[4] = b + 3; q[5] = b + 2;
    }
}

}  // namespace engine
