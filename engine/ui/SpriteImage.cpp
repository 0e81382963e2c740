/*
 * Builds the mesh of a sprite, whole or partly filled. PopulateMesh() draws a simple or full image
 * as one rectangle, cuts a linear fill along one axis, and hands a radial fill to
 * PopulateRadial(), which builds a triangle fan around the centre. Texture coordinates are cut
 * along with the shape, so a partial fill crops the picture and does not squeeze it.
 */
#include "engine/ui/SpriteImage.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/ui/RectTransform.h"

namespace engine {

void SpriteImage::SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

void SpriteImage::PopulateMesh(UiMesh& mesh, float alpha) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Without a sprite the rectangle is still drawn, with no texture and just the colour.
    mesh.texture = sprite_ ? sprite_->texture : nullptr;
    Rect r = rt->rect();
    glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0, 0, 1, 1);
    glm::vec4 color = DrawColor(alpha);
    // A full fill ends here whatever its method, so the code below handles only shares under 1.
    if (type_ == Type::Simple || fillAmount_ >= 1.0f) {
        mesh.AddRect(r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod_ == FillMethod::Radial360) {
        PopulateRadial(mesh, r, uv, color);
        return;
    }
    // A linear share: cut the rectangle (and its texture coordinates) along one axis.
    int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 min = r.min(), max = r.max();
    glm::vec2 uvMin{uv.x, uv.y}, uvMax{uv.z, uv.w};
    float f = fillAmount_;
    // Origin 0 keeps the low end, other values the high end. A quarter of a span from 0 to 200
    // keeps 0 to 50, or 150 to 200.
    if (fillOrigin_ == 0) {
        max[axis] = min[axis] + (max[axis] - min[axis]) * f;
        uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * f;
    } else {
        min[axis] = max[axis] - (max[axis] - min[axis]) * f;
        uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * f;
    }
    mesh.AddRect(min, max, uvMin, uvMax, color);
}

namespace {
// Where a ray from the centre at `angle` leaves the rectangle.
glm::vec2 RayToEdge(const Rect& r, float angle) {
    glm::vec2 c = r.center();
    glm::vec2 d(std::cos(angle), std::sin(angle));
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // The nearer side is the one the ray meets first. A ray parallel to a pair of sides never
    // reaches them, so it gets a huge distance in place of a division by zero.
    float tx = std::abs(d.x) > 1e-6f ? hx / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? hy / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}
}  // namespace

void SpriteImage::PopulateRadial(UiMesh& mesh, const Rect& r, glm::vec4 uv, glm::vec4 color) const {
    // A fan from the centre: the start edge point, every rectangle corner inside the slice, the
    // end edge point. Angles run counter-clockwise from the +x axis.
    const float pi = glm::pi<float>();
    static const float kOriginAngle[4] = {-0.5f, 0.0f, 0.5f, 1.0f};  // bottom, right, top, left
    float start = kOriginAngle[std::clamp(fillOrigin_, 0, 3)] * pi;
    float sweep = fillAmount_ * 2.0f * pi * (fillClockwise_ ? -1.0f : 1.0f);
    glm::vec2 c = r.center();

    std::vector<glm::vec2> points{RayToEdge(r, start)};
    const glm::vec2 corners[4] = {{r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}, {r.x, r.y}, {r.x + r.width, r.y}};
    std::vector<std::pair<float, glm::vec2>> inside;
    for (const auto& k : corners) {
        float a = std::atan2(k.y - c.y, k.x - c.x);
        // Distance travelled from `start` in the sweep direction, in 0 .. 2 pi.
        float along = fillClockwise_ ? start - a : a - start;
        // fmod keeps the sign of its input, so a full turn is added and wrapped again: -pi/4
        // becomes 7 pi/4.
        along = std::fmod(std::fmod(along, 2 * pi) + 2 * pi, 2 * pi);
        if (along < std::abs(sweep)) inside.push_back({along, k});
    }
    // The fan joins neighbouring points, so corners must follow the sweep. Half a square clockwise
    // from the top gives top middle, top right, bottom right, bottom middle.
    std::sort(inside.begin(), inside.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [a, k] : inside) points.push_back(k);
    points.push_back(RayToEdge(r, start + sweep));

    auto toUv = [&](glm::vec2 p) {
        // A rectangle without area maps to the first texture corner, avoiding a division by zero.
        glm::vec2 t = r.width > 0 && r.height > 0 ? (p - r.min()) / r.size() : glm::vec2(0);
        return glm::vec2(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y);
    };
    // The mesh may already hold vertices, so the indices count from its current end.
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({glm::vec3(c, 0), toUv(c), color});
    for (auto& p : points) mesh.vertices.push_back({glm::vec3(p, 0), toUv(p), color});
    // Each triangle joins the centre to two successive points: 4 points give 3 triangles, wound in
    // the sweep's direction.
    for (uint32_t i = 1; i + 1 < points.size() + 1; ++i) mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
}

}  // namespace engine
