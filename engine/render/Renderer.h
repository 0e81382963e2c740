#pragma once
// Draws the frame: every enabled camera in ascending depth order, each into its target (the
// screen by default). Install() hooks RenderFrame into the engine's frame loop (after
// LateUpdate); tests and tools may call RenderFrame or RenderCamera directly.
//
// A camera draws only the renderables whose box (Renderable::WorldBounds) reaches into its view:
// zoomed in on a board, the pieces off screen cost nothing. A long run of renderables in draw
// order that all give a content key (fills and labels of a board) is kept in buffers of its own
// while the keys stand still, and drawn from there without being made or sent again.
#include "engine/render/SpriteBatch.h"

namespace engine {

class Camera;

class Renderer {
public:
    // Registers the frame's drawing with Engine::AddRender (again calls replace the hook, so
    // the frame is never drawn twice).
    static void Install();
    static void Uninstall();

    static void RenderFrame();
    // Draws one camera now; may be called from inside another camera's hooks.
    static void RenderCamera(Camera& camera);

    // Draw calls of the last RenderFrame (or of the last RenderCamera made outside a frame).
    static int lastDrawCalls() { return lastDrawCalls_; }
    // Renderables drawn by the last RenderFrame, over all cameras.
    static int lastDrawnRenderables() { return lastDrawn_; }
    // Triangles sent to the GPU by the last RenderFrame, over all cameras.
    static int64_t lastTriangles() { return lastTriangles_; }
    // Bytes of geometry sent to the GPU by the last RenderFrame, over all cameras (what was kept
    // on the GPU from an earlier frame is not in it).
    static int64_t lastUploadedBytes() { return lastUploadedBytes_; }
    // Times the batches' buffers were given new storage, all batches together.
    static uint64_t storageRenewals();

private:
    static inline int lastDrawCalls_ = 0;
    static inline int lastDrawn_ = 0;
    static inline int64_t lastTriangles_ = 0, frameTriangles_ = 0;
    static inline int64_t lastUploadedBytes_ = 0, frameUploaded_ = 0;
    static inline int frameCalls_ = 0;
    static inline int frameDrawn_ = 0;
    static inline bool inFrame_ = false;
    static inline int hookId_ = 0;
};

}  // namespace engine
