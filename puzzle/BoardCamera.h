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
    // The picture on the board, in world units, as the board world lays it out: its corners, and
    // how far above the view's middle its middle stands at zoom 1 (clear of the tray below).
    glm::vec2 pictureMin{-256, -192}, pictureMax{256, 320};
    float pictureRaise = 64;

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
    // Called every step of a game. When the view has changed shape since the last call (the
    // window was resized, the phone turned), the zoom stays and the picture is put back in the
    // view along each side: where it fits at this zoom it lies as at zoom 1 (centred across,
    // raised above the tray), else it is moved only as far as it takes to reach both edges, so
    // no empty strip shows beside a picture cut off on the other side.
    void KeepPictureInView();
    // The camera's transform, or none without a camera.
    engine::Transform* transform() const;

private:
    float lastAspect_ = 0;  // width over height of the view at the last KeepPictureInView
};
