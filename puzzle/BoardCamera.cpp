#include "puzzle/BoardCamera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "puzzle/PlayMath.h"

float BoardCamera::GetCameraDistanceByScale(float scale) const {
    const float fov = camera ? camera->fieldOfView() : 60.0f;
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

engine::Transform* BoardCamera::transform() const { return camera ? camera->transform() : nullptr; }
