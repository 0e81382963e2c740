#include "puzzle/BoardCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "puzzle/PlayMath.h"

namespace {

// The share of a portrait view's width the whole picture takes (512 of 720 columns): no view
// shows it wider than that.
constexpr float kWidthShare = 512.0f / 720.0f;
// The gap kept between the whole picture and the view's edge or the tray, in interface units.
constexpr float kMargin = 6;

}  // namespace

float BoardCamera::GetCameraDistanceByScale(float scale) const {
    const float fov = camera ? camera->fieldOfView() : 60.0f;
    // With a field of view of 60 degrees, scale 1 gives about -1108.5 and scale 2 half of that,
    // -554.3. The scale must not be 0.
    return -1280.0f / scale * 0.5f / std::tan(fov * play::kPi / 180.0f * 0.5f);
}

void BoardCamera::Zoom(float scale) {
    if (!camera) return;
    engine::Transform* t = camera->transform();
    glm::vec3 p = t->position();
    p.z = GetCameraDistanceByScale(scale);
    t->SetPosition(p);
}

float BoardCamera::CurrentScale() const {
    if (!camera || originFocalDist == 0) return 1;
    const float z = camera->transform()->position().z;
    return z == 0 ? 1 : originFocalDist / z;
}

void BoardCamera::Move(const glm::vec3& posDiff) {
    if (!camera || originFocalDist == 0) return;
    engine::Transform* t = camera->transform();
    const glm::vec3 p = t->position();
    t->SetPosition(p - posDiff * (p.z / originFocalDist));
    KeepFocusOnPicture();
}

void BoardCamera::Reset() {
    if (!camera) return;
    const glm::vec2 home = HomePosition();
    camera->transform()->SetPosition({home.x, home.y, originFocalDist});
    Zoom(HomeScale());
}

void BoardCamera::Init() {
    if (!camera) return;
    Zoom(1);
    originFocalDist = camera->transform()->position().z;
}

glm::vec2 BoardCamera::ViewSize() const {
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0)
        return {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
    return {camera->pixelWidth(), camera->pixelHeight()};
}

float BoardCamera::HomeScaleFor(glm::vec2 view) const {
    const float u = engine::Canvas::ScaleFor(glm::ivec2(view));
    const float margin = kMargin * u;
    const glm::vec2 picture = (pictureMax - pictureMin) * (view.y / 1280.0f);  // pixels at zoom 1
    const float widest = kWidthShare * view.x / picture.x;
    // Between the switch column and the hint target's, from the top edge down to the tray...
    const float beside = std::min({(view.x - 2 * cover.toolsWidth * u) / picture.x, widest,
                                   (view.y - cover.tray * u - 2 * margin) / picture.y});
    // ...or above the switches.
    const float above =
        std::min(widest, (view.y - std::max(cover.toolsTop, cover.tray) * u - 2 * margin) / picture.y);
    return std::max({1.0f, beside, above});
}

float BoardCamera::HomeScale() const { return HomeScaleFor(ViewSize()); }

float BoardCamera::HomeRaisePixels(glm::vec2 view, float home) const {
    const float u = engine::Canvas::ScaleFor(glm::ivec2(view));
    const float margin = kMargin * u;
    const glm::vec2 half = (pictureMax - pictureMin) * (view.y / 1280.0f) * home * 0.5f;
    // A picture clear of the switch column may reach down to the tray; else it stays above the switches.
    const bool besideTools = half.x <= view.x * 0.5f - cover.toolsWidth * u;
    const float bottom = (besideTools ? cover.tray : std::max(cover.toolsTop, cover.tray)) * u;
    const float lo = -view.y * 0.5f + bottom + margin, hi = view.y * 0.5f - margin;
    const float raise = pictureRaise * view.y / 1280.0f;  // as at zoom 1 in a portrait view
    if (2 * half.y >= hi - lo) return (lo + hi) * 0.5f;
    return std::clamp(raise, lo + half.y, hi - half.y);
}

glm::vec2 BoardCamera::FocusOffset(float scale) const {
    // The focus is a fixed point of the view: where a portrait view's whole picture has its middle.
    return {0, pictureRaise / scale};
}

glm::vec2 BoardCamera::HomePosition() const { return HomePositionFor(ViewSize()); }

glm::vec2 BoardCamera::HomePositionFor(glm::vec2 view) const {
    const float home = HomeScaleFor(view);
    const glm::vec2 middle = (pictureMin + pictureMax) * 0.5f;
    return middle - glm::vec2(0, HomeRaisePixels(view, home) * 1280.0f / (view.y * home));
}

glm::vec2 BoardCamera::Focus() const {
    if (!camera) return (pictureMin + pictureMax) * 0.5f;
    return glm::vec2(camera->transform()->position()) + FocusOffset(CurrentScale());
}

glm::vec2 BoardCamera::PositionFocusing(glm::vec2 point, float scale) const {
    return point - FocusOffset(scale);
}

void BoardCamera::KeepFocusOnPicture() {
    if (!camera || originFocalDist == 0) return;
    const glm::vec2 focus = Focus();
    const glm::vec2 kept = glm::clamp(focus, pictureMin, pictureMax);
    if (kept == focus) return;
    engine::Transform* t = camera->transform();
    t->SetPosition(t->position() + glm::vec3(kept - focus, 0));
}

bool BoardCamera::FollowViewShape(float& scale, const glm::vec2* keep) {
    if (!camera || originFocalDist == 0) return false;
    const glm::vec2 view = ViewSize();
    if (view == lastView_) return false;
    const glm::vec2 before = lastView_;
    lastView_ = view;
    if (before == glm::vec2(0)) return false;
    const float now = CurrentScale();
    const glm::vec2 focus = glm::vec2(camera->transform()->position()) + FocusOffset(now);
    const float oldHome = HomeScaleFor(before), newHome = HomeScaleFor(view);
    const bool atHome = std::abs(now - oldHome) <= 0.01f * oldHome;
    scale = atHome ? newHome : std::max(now, newHome);
    // The whole view stays whole; closer in, the point looked at stays.
    const glm::vec2 p = keep ? PositionFocusing(*keep, scale) : atHome ? HomePositionFor(view) : PositionFocusing(focus, scale);
    camera->transform()->SetPosition({p.x, p.y, GetCameraDistanceByScale(scale)});
    KeepFocusOnPicture();
    return true;
}

engine::Transform* BoardCamera::transform() const { return camera ? camera->transform() : nullptr; }
