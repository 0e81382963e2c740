#pragma once
// The game camera as the board moves it: a perspective camera looking along +z at the board, whose
// zoom is its distance. The board owns one; the screen controller's camera methods forward to it.
//
// The whole picture in view (the home view) depends on the view's shape: in a portrait view the
// picture spans 512 of the 720 columns at zoom 1, as it always has; a wider view zooms in until
// the picture fills the height left by the tray (or by the switches standing on it, where the
// picture would reach them). That zoom is the least any control can reach. The point the player
// looks at (the focus: where a portrait view's whole picture has its middle, a little above the
// view's) never leaves the picture,
// so no swipe can push the picture out of the view, and a view that changes shape keeps it.
#include <glm/glm.hpp>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class BoardCamera {
public:
    // What the game screen lays over the board, in interface units (720 across a portrait view):
    // the tray along the bottom edge, and the switches standing on it at the left end (the hint
    // target at the right end is as wide).
    struct Cover {
        float tray = 0;
        float toolsWidth = 0;
        float toolsTop = 0;  // above the bottom edge
    };

    engine::Camera* camera = nullptr;  // the game camera, given by the scene builder
    float originFocalDist = 0;         // camera z for zoom 1, taken by Init
    // The picture on the board, in world units, as the board world lays it out: its corners, and
    // how far above the view's middle its middle stands at zoom 1 (clear of the tray below).
    glm::vec2 pictureMin{-256, -192}, pictureMax{256, 320};
    float pictureRaise = 64;
    Cover cover;

    // The z at which 1280 units fill the view height at `scale` (negative: the camera sits in
    // front of the board). Without a camera the field of view is taken as 60 degrees.
    float GetCameraDistanceByScale(float scale) const;
    void Zoom(float scale);
    // The zoom the camera's distance stands for.
    float CurrentScale() const;
    // Moves by the drag delta `posDiff` (world units at zoom 1), scaled so the picture follows the
    // finger at every zoom; the focus stays on the picture.
    void Move(const glm::vec3& posDiff);
    // The home view: the whole picture in view.
    void Reset();
    // Zoom 1 and the home distance taken from it.
    void Init();

    // The zoom of the home view in the view's present shape (at least 1).
    float HomeScale() const;
    // The camera's x, y in the home view.
    glm::vec2 HomePosition() const;
    // The board point the player looks at, and the camera's x, y that put `point` there at `scale`.
    glm::vec2 Focus() const;
    glm::vec2 PositionFocusing(glm::vec2 point, float scale) const;
    // Puts the focus back on the picture where it has left it.
    void KeepFocusOnPicture();

    // Called every step of a game. When the view has changed shape since the last call (the window
    // was resized, the phone turned), the focus stays where it was on the picture, or moves to
    // `keep` when given (a piece the player is shown); a camera at the home view stays at the new
    // home view, any other zoom stays as it was, raised to the new home zoom if need be. `scale`
    // is the board's zoom, brought up to date. True when the view changed shape.
    bool FollowViewShape(float& scale, const glm::vec2* keep = nullptr);

    // The camera's transform, or none without a camera.
    engine::Transform* transform() const;

private:
    glm::vec2 ViewSize() const;
    float HomeScaleFor(glm::vec2 view) const;
    glm::vec2 HomePositionFor(glm::vec2 view) const;
    // From the camera's x, y to the focus, at `scale`.
    glm::vec2 FocusOffset(float scale) const;
    // Where the home view's picture middle stands above the view's middle, in pixels.
    float HomeRaisePixels(glm::vec2 view, float home) const;

    glm::vec2 lastView_{0};  // the view's size at the last FollowViewShape
};
