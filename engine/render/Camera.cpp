/*
 * Keeps the list of live cameras, converts points between world, viewport and screen, and runs the
 * drawing hooks. The conversions all rest on pixelRect(), through aspect() and the two matrices,
 * which are computed afresh on each call, so a moved transform or resized target takes effect at
 * once. Hooks wait in two lists that share one id counter, and removal takes effect in two steps:
 * emptied first, erased after a pass.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Never freed: cameras still alive when the process exits must not reach a destroyed list.
std::vector<Camera*>& Registry() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }

// Erasing keeps the others in creation order, which main() relies on for its fallback.
Camera::~Camera() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// This is the live list, not a copy: creating or destroying a camera while iterating over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        // Cameras register in their constructor, so one without a game object can be listed; it
        // must be skipped before tag() is reached.
        if (!c->gameObject() || c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

glm::ivec4 Camera::pixelRect() const {
    int w = target_ ? target_->width() : Screen::width();
    int h = target_ ? target_->height() : Screen::height();
    // Both edges are rounded, not the width, so neighbouring rects meet exactly: on a 101-pixel
    // target two halves become 0..51 and 51..101, with no gap or overlap.
    int x0 = static_cast<int>(std::lround(rect_.x * w)), y0 = static_cast<int>(std::lround(rect_.y * h));
    int x1 = static_cast<int>(std::lround((rect_.x + rect_.z) * w)), y1 = static_cast<int>(std::lround((rect_.y + rect_.w) * h));
    x0 = std::clamp(x0, 0, w);
    x1 = std::clamp(x1, 0, w);
    y0 = std::clamp(y0, 0, h);
    y1 = std::clamp(y1, 0, h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

float Camera::aspect() const {
    glm::ivec4 r = pixelRect();
    return r.w > 0 ? static_cast<float>(r.z) / static_cast<float>(r.w) : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // The camera looks along its +z; GL cameras look along -z, so mirror z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic_)
        return glm::ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_, near_, far_);
    return glm::perspective(glm::radians(fieldOfView_), a, near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has w = 0 in perspective; the tiny divisor avoids 0/0.
    glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0.0f ? clip.w : 1e-20f);
    // View space looks along -z, so -view.z is positive in front. In perspective, x and y come out
    // mirrored for points behind, so check z first.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::ivec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::ivec4 r = pixelRect();
    // Maps pixels to -1..1: x = 600 in an 800-wide rect starting at 0 gives 0.5.
    const float nx = r.z > 0 ? (screen.x - r.x) / r.z * 2.0f - 1.0f : 0.0f;
    const float ny = r.w > 0 ? (screen.y - r.y) / r.w * 2.0f - 1.0f : 0.0f;
    const float d = screen.z;
    const float a = aspect();
    glm::vec4 view;
    if (orthographic_) {
        view = glm::vec4(nx * orthographicSize_ * a, ny * orthographicSize_, -d, 1.0f);
    } else {
        // Half the view height at distance 1; at 60 degrees and d = 10 the half height is about
        // 5.77.
        const float t = std::tan(glm::radians(fieldOfView_) * 0.5f);
        view = glm::vec4(nx * d * t * a, ny * d * t, -d, 1.0f);
    }
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * view);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // The ray starts on the near plane, not at the camera, and near and far must differ or its
    // direction has no length.
    glm::vec3 a = ScreenToWorldPoint(glm::vec3(screen, near_));
    glm::vec3 b = ScreenToWorldPoint(glm::vec3(screen, far_));
    return {a, glm::normalize(b - a)};
}

void Camera::Render() { Renderer::RenderCamera(*this); }

int Camera::AddDrawInterface(Hook hook) {
    interfaceHooks_.emplace_back(nextHook_, std::move(hook));
    return nextHook_++;
}

int Camera::AddPostRender(Hook hook) {
    postHooks_.emplace_back(nextHook_, std::move(hook));
    return nextHook_++;
}

void Camera::RemoveHook(int id) {
    for (auto* list : {&interfaceHooks_, &postHooks_})
        for (auto& h : *list)
            if (h.first == id) h.second = nullptr;  // emptied, not erased: a hook may remove itself
}

void Camera::RunHooks(std::vector<std::pair<int, Hook>>& hooks, SpriteBatch& batch) {
    // The size is read again each round, so a hook added during the pass still runs in it.
    for (size_t i = 0; i < hooks.size(); ++i) {
        Hook h = hooks[i].second;  // a copy: the hook may add or remove hooks
        if (h) h(*this, batch);
    }
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](auto& h) { return !h.second; }), hooks.end());
}

void Camera::RunInterfaceHooks(SpriteBatch& batch) { RunHooks(interfaceHooks_, batch); }
void Camera::RunPostRenderHooks(SpriteBatch& batch) { RunHooks(postHooks_, batch); }

}  // namespace engine
