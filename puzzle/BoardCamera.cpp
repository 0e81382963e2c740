/*
 * Places the game camera by its position alone. Init has to run first: it stores the z of zoom 1
 * in originFocalDist, and while that is 0 Move and KeepPictureInView do nothing. Both use the
 * ratio of the current z to that home z to adapt to the zoom.
 */
#include "puzzle/BoardCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "puzzle/PlayMath.h"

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

void BoardCamera::Move(const glm::vec3& posDiff) {
    if (!camera || originFocalDist == 0) return;
    engine::Transform* t = camera->transform();
    const glm::vec3 p = t->position();
    // At zoom 2 the ratio is 0.5, so a drag of 10 moves the camera 5 the opposite way.
    t->SetPosition(p - posDiff * (p.z / originFocalDist));
}

void BoardCamera::Reset() {
    if (!camera) return;
    camera->transform()->SetPosition({0, 0, originFocalDist});
    Zoom(1);
}

void BoardCamera::Init() {
    if (!camera) return;
    Zoom(1);
    originFocalDist = camera->transform()->position().z;
}

void BoardCamera::KeepPictureInView() {
    if (!camera || originFocalDist == 0) return;
    const float aspect = camera->aspect();
    if (aspect == lastAspect_) return;
    const bool first = lastAspect_ == 0;
    lastAspect_ = aspect;
    // The first call only records the shape.
    if (first) return;
    engine::Transform* t = camera->transform();
    glm::vec3 p = t->position();
    // Half the view on the board, at the camera's distance in front of it.
    const float halfHeight = std::abs(p.z) * std::tan(camera->fieldOfView() * play::kPi / 180.0f * 0.5f);
    const glm::vec2 half(halfHeight * aspect, halfHeight);
    // The picture's middle stands pictureRaise above the view's at zoom 1: the same share of the
    // view at any zoom.
    const glm::vec2 raise(0, pictureRaise * p.z / originFocalDist);
    for (int axis = 0; axis < 2; ++axis) {
        // This test also keeps the clamp's lower bound below its upper one. With a picture from
        // -256 to 256 and half 200, p stays within -56 to 56.
        if (pictureMax[axis] - pictureMin[axis] <= 2 * half[axis])
            p[axis] = (pictureMin[axis] + pictureMax[axis]) * 0.5f - raise[axis];
        else
            p[axis] = std::clamp(p[axis], pictureMin[axis] + half[axis], pictureMax[axis] - half[axis]);
    }
    t->SetPosition(p);
}

engine::Transform* BoardCamera::transform() const { return camera ? camera->transform() : nullptr; }
