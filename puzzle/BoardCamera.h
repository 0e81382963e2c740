#pragma once
// The game camera as the board moves it: a perspective camera looking along +z at the board, whose
// zoom is its distance. The board owns one; the screen controller's camera methods forward to it.
#include <glm/glm.hpp>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class BoardCamera {
public:
    engine::Camera* camera = nullptr;  // the game camera, given by the scene builder
    float originFocalDist = 0;         // camera z for zoom 1, taken by Init

    // The z at which 1280 units fill the view height at `scale` (negative: the camera sits in
    // front of the board). Without a camera the field of view is taken as 60 degrees.
    float GetCameraDistanceByScale(float scale) const;
    void Zoom(float scale);
    // Moves by the drag delta `posDiff` (world units at zoom 1), scaled so the picture follows the
    // finger at every zoom.
    void Move(const glm::vec3& posDiff);
    // Back over the centre at zoom 1.
    void Reset();
    // Zoom 1 and the home distance taken from it.
    void Init();
    // The camera's transform, or none without a camera.
    engine::Transform* transform() const;
};
