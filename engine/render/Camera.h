#pragma once
// A camera component. It looks along +z of its transform (y up, x to the right on the screen),
// from the transform's world position and rotation; scale is ignored. Perspective cameras have a
// vertical field of view, orthographic ones a size (half the view height in world units).
//
// Each frame the Renderer draws the enabled cameras by ascending depth. A camera clears (or
// not), draws the renderables whose object layer is in its culling mask, then runs its interface
// hooks (the interface toolkit draws its canvas there) and then its post-render hooks (line
// overlays), both with the camera's view-projection loaded into the SpriteBatch.
//
// Screen points are pixels of the camera's target (the screen, or its RenderTexture), origin
// bottom-left; their z is the distance in front of the camera along its axis, in world units.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RenderTexture;
class SpriteBatch;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    using Hook = std::function<void(Camera&, SpriteBatch&)>;

    Camera();
    ~Camera() override;

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane) { near_ = nearPlane; far_ = farPlane; }

    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Bit n set = objects on layer n are drawn. All layers by default.
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const glm::vec4& backgroundColor() const { return background_; }
    void SetBackgroundColor(const glm::vec4& c) { background_ = c; }

    // Draw into this target instead of the screen (null = the screen).
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }
    // Part of the target drawn to, normalised (x, y, w, h); the whole target by default.
    const glm::vec4& rect() const { return rect_; }
    void SetRect(const glm::vec4& r) { rect_ = r; }
    // The drawn rectangle in target pixels (x, y, w, h).
    glm::ivec4 pixelRect() const;
    int pixelWidth() const { return pixelRect().z; }
    int pixelHeight() const { return pixelRect().w; }
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;  // view matrix (GL convention: looks along -z)
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // z = distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;  // x, y in 0..1 over the rect
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // Draws this camera now (into its target), outside the frame's own pass: thumbnails and
    // snapshots. The camera need not be enabled.
    void Render();

    // Hooks, returning an id for removal. Interface hooks run before post-render hooks.
    int AddDrawInterface(Hook hook);
    int AddPostRender(Hook hook);
    void RemoveHook(int id);
    void RunInterfaceHooks(SpriteBatch& batch);
    void RunPostRenderHooks(SpriteBatch& batch);

    // The first enabled camera tagged "MainCamera", else the first enabled camera; may be null.
    static Camera* main();
    // Every live camera (enabled or not), in creation order.
    static const std::vector<Camera*>& allCameras();

private:
    void RunHooks(std::vector<std::pair<int, Hook>>& hooks, SpriteBatch& batch);

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 10000.0f;
    float depth_ = 0.0f;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    glm::vec4 background_{0.19f, 0.3f, 0.47f, 1.0f};
    std::shared_ptr<RenderTexture> target_;
    glm::vec4 rect_{0, 0, 1, 1};
    std::vector<std::pair<int, Hook>> interfaceHooks_, postHooks_;
    int nextHook_ = 1;
};

}  // namespace engine
