#pragma once
// Draws the interface. Root canvases are drawn by one orthographic camera, the interface camera,
// after the scene's cameras (depth 100, clears only depth, culls every layer so it draws nothing
// but canvases). Its world space is screen pixels, so it is also the camera to project
// interface positions with (world == screen point, z = depth).
//
// Inside a canvas, objects draw in hierarchy order (parents first, siblings in order): each
// enabled graphic, and each scene renderable (meshes placed in the interface), with the alpha of
// the canvas groups above it; masks clip their branch with a scissor rectangle. Keep interface
// renderables on a layer that the scene cameras do not draw, or they are drawn twice.
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class SpriteBatch;
class Transform;

class CanvasRenderer {
public:
    // The interface camera, created (kept across scene changes) on first use.
    static Camera* InterfaceCamera();
    // Matches the interface camera to the screen size.
    static void FitCamera(Camera& camera);
    // Draws the active root canvases in sorting order (the interface camera's hook).
    static void DrawAll(SpriteBatch& batch);
    static void DrawCanvas(Canvas& canvas, SpriteBatch& batch);

private:
    struct DrawList;
    friend class Canvas;
    static std::shared_ptr<const DrawList> ListOf(Canvas& canvas);
};

}  // namespace engine
