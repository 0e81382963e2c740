/*
 * Turns stored outlines into one batch of line quads, drawn from a camera's post-render hook that
 * AttachTo registers. Adding or removing an outline only marks the edges stale; the next hook call
 * gathers them into segments_, from which the quads are built. The hook captures this object, so
 * it has to be removed before the object goes away.
 */
#include "puzzle/GLLineRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/render/Camera.h"
#include "engine/render/SpriteBatch.h"
#include "puzzle/UIBoard.h"

void GLLineRenderer::Awake() { SetEnabled(true); }

void GLLineRenderer::OnDestroy() { Detach(); }

void GLLineRenderer::AddPolygon(int index, std::vector<glm::vec2> points) {
    // emplace keeps an entry that already exists, so the old outline has to go first for the new
    // points to take effect.
    polygons.erase(index);
    polygons.emplace(index, std::move(points));
    stale_ = true;
}

// The erase stands left of the || so that it runs even when stale_ is already true.
void GLLineRenderer::RemovePolygon(int index) { stale_ = polygons.erase(index) > 0 || stale_; }

void GLLineRenderer::Submit(const glm::vec2& a, const glm::vec2& b, const glm::vec4& color) {
    // For a = (0,0), b = (2,0) this gives (0,-2), scaled below to (0,-1); the length test avoids
    // dividing by zero.
    glm::vec2 n(b.y - a.y, a.x - b.x);
    const float len = std::sqrt(n.x * n.x + n.y * n.y);
    segments_.push_back({a, b, color, len > 0 ? n / len : glm::vec2(0)});
}

void GLLineRenderer::AttachTo(engine::Camera* camera) {
    Detach();
    camera_ = camera;
    if (camera_)
        hookId_ = camera_->AddPostRender([this](engine::Camera&, engine::SpriteBatch& batch) { RenderHook(batch); });
}

void GLLineRenderer::Detach() {
    // The camera may already be gone when the scene is torn down.
    if (camera_ && hookId_) {
        // The pointer is only compared with the live cameras, and dereferenced once found among
        // them.
        const auto& all = engine::Camera::allCameras();
        if (std::find(all.begin(), all.end(), camera_) != all.end()) camera_->RemoveHook(hookId_);
    }
    camera_ = nullptr;
    hookId_ = 0;
}

void GLLineRenderer::OnDraw() {
    segments_.clear();
    ++collections_;
    stale_ = false;
    collectedDraw_ = isDraw;
    collectedColor_ = lineColor;
    if (!isDraw || polygons.empty()) return;
    // Neighbouring pieces share their common edge: it is drawn once (the same quad twice would
    // only cost the rasterizer).
    struct EdgeHash {
        size_t operator()(const std::array<uint32_t, 4>& e) const {
            uint64_t h = 0;
            for (uint32_t v : e) h = engine::KeyMix(h, v);
            return static_cast<size_t>(h);
        }
    };
    std::unordered_set<std::array<uint32_t, 4>, EdgeHash> seen;
    seen.reserve(polygons.size() * 4);
    auto bits = [](const glm::vec2& p) {
        std::array<uint32_t, 2> b;
        std::memcpy(b.data(), &p, sizeof b);
        return b;
    };
    auto add = [&](const glm::vec2& a, const glm::vec2& b) {
        auto ka = bits(a), kb = bits(b);
        // Ordering the endpoints gives a->b and b->a the same key. Points match by their exact
        // bits, so nearly equal corners count as different edges.
        if (kb < ka) std::swap(ka, kb);
        if (seen.insert({ka[0], ka[1], kb[0], kb[1]}).second) Submit(a, b, lineColor);
    };
    for (const auto& [index, points] : polygons) {
        const size_t n = points.size();
        if (n < 2) continue;
        for (size_t i = 0; i + 1 < n; ++i) add(points[i], points[i + 1]);
        // Closes the outline; with two points this is the first edge reversed, which the set
        // drops.
        add(points[n - 1], points[0]);
    }
}

void GLLineRenderer::RenderHook(engine::SpriteBatch& batch) {
    if (!gameObject() || !isActiveAndEnabled()) return;
    // Collecting comes before the key is made, because it moves collections_.
    if (stale_ || collectedDraw_ != isDraw || collectedColor_ != lineColor) OnDraw();
    if (drawGate && !drawGate()) return;
    const float zoom = board ? board->cameraViewScale : 1.0f;
    // With the factor 0.6, zoom 3 gives 0.4, and any zoom up to 1 gives 1.2. DrawQuads repeats
    // this formula, so both must change together or the key misses a width change.
    const float w = 2.0f * lineWidthFactor / std::max(zoom, 1.0f);
    uint32_t widthBits;
    std::memcpy(&widthBits, &w, sizeof widthBits);
    const uint64_t key = engine::KeyMix(engine::KeyMix(0x4c696e65ull, collections_), widthBits);
    batch.DrawStatic(quads_, key, [&](engine::SpriteBatch& b) { DrawQuads(b, zoom); });
}

void GLLineRenderer::DrawQuads(engine::SpriteBatch& batch, float zoom) const {
    if (segments_.empty()) return;
    const float w = 2.0f * lineWidthFactor / std::max(zoom, 1.0f);
    const glm::u8vec4 black(0, 0, 0, 255);
    auto alloc = batch.Allocate(engine::BatchState{}, segments_.size() * 4, segments_.size() * 6);
    engine::Vertex* v = alloc.vertices;
    uint32_t* idx = alloc.indices;
    uint32_t base = alloc.base;
    for (const Segment& s : segments_) {
        const glm::vec2 n = s.normal;
        const glm::vec2 c[4] = {s.a - w * n, s.a + w * n, s.b + w * n, s.b - w * n};
        for (int k = 0; k < 4; ++k) *v++ = engine::Vertex{glm::vec3(c[k], 0.0f), black, glm::vec2(0)};
        // Two triangles share the diagonal from corner 0 to corner 2; indices start at the batch's
        // base, not at zero.
        const uint32_t q[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        for (uint32_t i : q) *idx++ = i;
        base += 4;
    }
}
