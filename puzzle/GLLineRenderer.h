#pragma once
// The board-wide outline renderer: one closed outline per board piece, drawn every frame as thin
// black quads right after the board camera has rendered. Thousands of outlines go out in a single
// batch instead of one line object per piece. The edges are collected again only when an outline
// is added or removed (a piece placed) or the colour or isDraw changes, not every frame, and the
// quads stay on the GPU while neither the edges nor the zoom's line width change.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteBatch.h"

namespace engine {
class Camera;
}  // namespace engine

class UIBoard;

class GLLineRenderer : public engine::Component {
public:
    struct Segment {
        glm::vec2 a, b;
        glm::vec4 color;
        glm::vec2 normal;  // unit, to the right of a -> b; zero for an edge of no length
    };

    // Read-only outside: change it through AddPolygon and RemovePolygon, which mark the edges for
    // collecting again.
    std::map<int, std::vector<glm::vec2>> polygons;
    bool isDraw = false;
    // The board whose zoom sets the line width, given when the board is built.
    UIBoard* board = nullptr;
    // When set, the quads are drawn only while it answers true (the screen controller's
    // beginRenderLine); unset, isDraw alone decides.
    std::function<bool()> drawGate;
    glm::vec4 lineColor{0, 0, 0, 1};
    // Half the screen thickness of a line at zoom 1, in world units (a setting of the line camera).
    float lineWidthFactor = 0.6f;

    void AddPolygon(int index, std::vector<glm::vec2> points);
    void RemovePolygon(int index);

    // Draws after `camera` has rendered (the board camera); replaces an earlier camera.
    void AttachTo(engine::Camera* camera);
    // Collects the edges of every stored outline as closed polylines in lineColor (board
    // coordinates), in place of the last collection; an edge two outlines share is collected once.
    void OnDraw();
    // What the last collection gathered.
    const std::vector<Segment>& segments() const { return segments_; }
    // Turns the collected segments into solid black quads of half width w = 2·lineWidthFactor /
    // max(zoom, 1).
    void DrawQuads(engine::SpriteBatch& batch, float zoom) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Submit(const glm::vec2& a, const glm::vec2& b, const glm::vec4& color);
    void RenderHook(engine::SpriteBatch& batch);
    void Detach();

    std::vector<Segment> segments_;
    uint64_t collections_ = 0;  // moves with every collection
    engine::StaticGeometry quads_;
    // What the collection was made from: it is made again when any of them changed.
    bool stale_ = true;
    bool collectedDraw_ = false;
    glm::vec4 collectedColor_{0};
    engine::Camera* camera_ = nullptr;
    int hookId_ = 0;
};
