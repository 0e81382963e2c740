#pragma once
// SpriteBatch: the single road from geometry to the GPU. Meshes, lines, text meshes, particles,
// the interface toolkit's quads and text, and the line hooks after a camera has drawn all append
// world-space triangles with vertex colours here; consecutive submissions that share a state
// (shader kind, texture, blend mode, clip rectangle) go out in one draw call.
//
// Using it from the interface toolkit (engine/ui):
//   camera->AddDrawInterface([](engine::Camera& cam, engine::SpriteBatch& batch) {
//       std::array<glm::vec3, 4> c = rect->WorldCorners();    // bottom-left, top-left, top-right, bottom-right
//       batch.DrawQuad(c, colour, texture.get(), {u0, v0, u1, v1});  // texture null = plain colour
//       batch.DrawText(*Font::Default(), "Play", rect->localToWorldMatrix(), settings, colour);
//       batch.PushClipRect(pixelRect);  ...  batch.PopClipRect();     // rectangular masks
//   });
// The hook runs while `cam` renders, after the scene's renderers and before the post-render hooks,
// with the camera's view-projection already loaded: give positions in world space. Every texture
// handed in must stay alive until the camera has finished drawing. Flushing is automatic (state
// changes, clip changes, end of the camera); call Flush() only to force order against raw GL.
// Coordinates of clip rectangles are pixels of the camera's target, origin bottom-left (the
// same space as Camera::WorldToScreenPoint and engine::Input).
//
// Streaming: the batch owns one vertex and one index buffer whose storage is kept from frame to
// frame. Each flush writes its geometry with glBufferSubData behind the previous flush's and draws
// by offset, so the driver never has to keep several copies alive while a frame is drawn. The
// storage is given up (orphaned) once at the start of a frame, sized to the largest frame so far;
// only a frame larger than every one before it grows the buffers again on the way.
//
// Kept geometry: what does not change from frame to frame (a board's outlines, pieces at rest)
// can live in buffers of its own, a StaticGeometry, drawn with DrawStatic under a key that
// names its content. Geometry whose key stood still since the frame before is sent once and then
// drawn from its buffers frame after frame without being made or sent again; geometry whose key
// moves every frame (a pinch in progress) keeps going out through the stream, so it never costs
// fresh storage per frame.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Camera;
class Font;
class Renderable;
class Texture;

struct Vertex {
    glm::vec3 position;
    glm::u8vec4 color;
    glm::vec2 uv;
};

struct BatchState {
    ShaderKind shader = ShaderKind::Color;
    Texture* texture = nullptr;  // used by Textured and Text
    BlendMode blend = BlendMode::Alpha;
    bool operator==(const BatchState&) const = default;
};

// Folds `value` into the key `h` (for the keys of kept geometry).
inline uint64_t KeyMix(uint64_t h, uint64_t value) {
    h ^= value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}
// Folds the bits of `n` floats into `h`.
uint64_t KeyMixFloats(uint64_t h, const float* values, size_t n);

// Float colour (0..1) to the vertex bytes.
glm::u8vec4 PackColor(const glm::vec4& c);

class SpriteBatch;

// Geometry kept in buffers of its own between frames (see DrawStatic). Owned by whoever draws it;
// it may outlive the GL context (it is then filled again in the next one).
class StaticGeometry {
public:
    StaticGeometry() = default;
    ~StaticGeometry();
    StaticGeometry(const StaticGeometry&) = delete;
    StaticGeometry& operator=(const StaticGeometry&) = delete;

    // Whether the buffers hold the geometry made under `key` in the live context.
    bool Holds(uint64_t key) const;
    // Times the buffers were filled.
    uint64_t fills() const { return fills_; }
    size_t vertexCount() const { return vertexCount_; }
    // Gives the buffers back (the next draw fills them again).
    void Release();

private:
    friend class SpriteBatch;
    struct Part {
        BatchState state;
        size_t first, count;  // a range of indices
    };
    std::vector<Part> parts_;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint64_t generation_ = 0;
    uint64_t key_ = 0;
    bool filled_ = false;
    // The key of the last draw, filled or not: a key seen twice in a row is worth keeping.
    uint64_t lastKey_ = 0;
    bool seen_ = false;
    size_t vertexCount_ = 0;
    uint64_t fills_ = 0;
};

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // A quad from four world-space corners in the order bottom-left, top-left, top-right,
    // bottom-right. uvRect = (u0, v0, u1, v1): u0/v0 at the bottom-left corner. Without a texture
    // the quad is plain colour.
    void DrawQuad(const std::array<glm::vec3, 4>& corners, const glm::vec4& color, Texture* texture = nullptr,
                  const glm::vec4& uvRect = glm::vec4(0, 0, 1, 1));
    // The same with a colour per corner (gradients), corners in the same order.
    void DrawQuad(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec4, 4>& colors,
                  Texture* texture = nullptr, const glm::vec4& uvRect = glm::vec4(0, 0, 1, 1));
    // Indexed triangles (indices relative to the first of `vertices`).
    void DrawTriangles(const BatchState& state, std::span<const Vertex> vertices, std::span<const uint32_t> indices);

    // Room for geometry written in place; indices written must add `base`.
    struct Allocation {
        Vertex* vertices;
        uint32_t* indices;
        uint32_t base;
    };
    Allocation Allocate(const BatchState& state, size_t vertexCount, size_t indexCount);

    // Text laid out by LayoutText in the local space of `localToWorld`.
    void DrawText(Font& font, std::string_view utf8, const glm::mat4& localToWorld, const TextLayoutSettings& settings,
                  const glm::vec4& color);
    void DrawTextLayout(Font& font, const TextLayout& layout, const glm::mat4& localToWorld, const glm::vec4& color);

    // Draws a scene renderer (mesh, line, text mesh, particles) now, in submission order; the
    // interface toolkit uses this for meshes that sit inside its hierarchy.
    void DrawRenderable(Renderable& renderable);

    // Scissor rectangles (x, y, w, h) in target pixels; nested rectangles intersect.
    void PushClipRect(const glm::ivec4& rect);
    void PopClipRect();

    void Flush();

    // Draws what `fill` submits (with the calls above, in world space, no clip changes inside),
    // in submission order with everything else. When `geometry` already holds `key` nothing is
    // made or sent: its buffers are drawn. When the key is the one of its last draw, the geometry
    // is made and kept; otherwise (a first sight or a key that keeps changing) it goes out
    // through the stream like any other geometry. The key must change whenever what `fill`
    // would submit changes.
    template <typename Fill>
    void DrawStatic(StaticGeometry& geometry, uint64_t key, Fill&& fill) {
        if (BeginStatic(geometry, key)) {
            fill(*this);
            EndStatic(geometry);
        }
    }

    // --- the renderer's side ---
    // Starts drawing for `camera` (may be null for raw drawing) into the bound framebuffer.
    void Begin(const glm::mat4& viewProjection, const glm::ivec4& viewport, const Camera* camera);
    void End();
    bool drawing() const { return drawing_; }
    const glm::mat4& viewProjection() const { return viewProj_; }
    const Camera* camera() const { return camera_; }
    const glm::ivec4& viewport() const { return viewport_; }
    int drawCalls() const { return drawCalls_; }
    // Triangles sent since the last ResetDrawCalls.
    int64_t triangles() const { return triangles_; }
    void ResetDrawCalls() { drawCalls_ = 0; triangles_ = 0; uploadedBytes_ = 0; }
    // A new frame: the next flush writes from the start of fresh storage. The renderer calls it
    // once per frame for every batch.
    void BeginFrame();
    // Times the buffers were given new storage (an orphan or a growth), since the batch was made.
    uint64_t storageRenewals() const { return renewals_; }
    // Bytes of geometry sent to the GPU since the last ResetDrawCalls (stream and kept alike).
    int64_t uploadedBytes() const { return uploadedBytes_; }
    // Vertices and indices the buffers hold room for.
    size_t vertexCapacity() const { return vertexCapacity_; }
    size_t indexCapacity() const { return indexCapacity_; }

private:
    void SetState(const BatchState& state);
    void BindState(const BatchState& state);
    // DrawStatic's halves: true when the caller is to fill.
    bool BeginStatic(StaticGeometry& geometry, uint64_t key);
    void EndStatic(StaticGeometry& geometry);
    void DrawKept(const StaticGeometry& geometry);
    void ApplyScissor();
    void EnsureBuffers();
    void ReleaseBuffers();
    void Renew(size_t vertexCapacity, size_t indexCapacity);

    bool drawing_ = false;
    glm::mat4 viewProj_{1.0f};
    glm::ivec4 viewport_{0};
    const Camera* camera_ = nullptr;
    BatchState state_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<glm::ivec4> clips_;
    int drawCalls_ = 0;
    int64_t triangles_ = 0;
    int64_t uploadedBytes_ = 0;
    // The geometry being filled; its parts so far (the stream's vectors hold its vertices).
    StaticGeometry* capture_ = nullptr;
    std::vector<StaticGeometry::Part> captureParts_;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint64_t generation_ = 0;
    // Where the next flush writes in the buffers, and the storage's size (in elements).
    size_t vertexCursor_ = 0, indexCursor_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    // The largest frame so far, which the storage is sized to at the next frame's start.
    size_t frameVertices_ = 0, frameIndices_ = 0;
    size_t peakVertices_ = 0, peakIndices_ = 0;
    uint64_t renewals_ = 0;
    bool renewPending_ = false;
};

}  // namespace engine
