/*
 * Draws the canvases from flattened lists rather than by walking the object tree. The interface
 * camera's hook calls DrawAll, which passes the active root canvases to DrawCanvas; that gets a
 * list from ListOf, rebuilt when the hierarchy version has moved on, and runs its operations in
 * order. Enabled state, alpha, masks and rectangles are read while drawing, so changing them needs
 * no rebuild. A stack of levels carries alpha and clipping down a branch, and the shared mask
 * rectangles let hidden objects be skipped. Clip pushes and pops must stay balanced, because the
 * batch and those rectangles carry over to the next canvas.
 */
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectCulling.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Keeps the interface camera matched to the screen before each frame is drawn.
class InterfaceCameraRig : public Component {
protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit() {
        if (auto* cam = GetComponent<Camera>()) CanvasRenderer::FitCamera(*cam);
    }
};

Ref<Camera> gCamera;

// World rectangles (x0, y0, x1, y1) of the masks around the node being drawn, innermost last.
// What lies wholly outside the innermost one is not drawn at all: a long scroll list costs what
// its visible part costs.
std::vector<glm::vec4> gMaskRects;

// Axis-aligned bounds of the four corners in any order, with z dropped, so a rotated rectangle
// gives the larger box around it.
glm::vec4 WorldRect(const glm::vec3 (&corners)[4]) {
    glm::vec2 mn(corners[0]), mx(corners[0]);
    for (auto& k : corners) {
        mn = glm::min(mn, glm::vec2(k));
        mx = glm::max(mx, glm::vec2(k));
    }
    return {mn, mx};
}

// The comparisons are strict, so touching edges count as inside: with a mask spanning x 0 to 100,
// a rectangle starting at x = 100 is kept and one starting at 101 is dropped.
bool OutsideMask(const glm::vec4& r) {
    if (gMaskRects.empty()) return false;
    const glm::vec4& m = gMaskRects.back();
    return r.z < m.x || r.x > m.z || r.w < m.y || r.y > m.w;
}

bool Culled(Graphic& g) {
    if (gMaskRects.empty()) return false;
    Transform* t = g.transform();
    if (!t || !t->isRectTransform()) return false;
    auto* rt = static_cast<RectTransform*>(t);
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    return OutsideMask(WorldRect(corners));
}

// Applies to mesh renderers that have vertices; other renderables have no bounds to test here and
// are drawn, leaving the cut to the clip rectangle.
bool Culled(Renderable& r) {
    if (gMaskRects.empty()) return false;
    auto* mr = ComponentCast<MeshRenderer>(&r);
    if (!mr || !mr->mesh() || mr->mesh()->positions.empty()) return false;
    const auto [lo, hi] = mr->mesh()->Bounds();
    const glm::mat4 world = mr->transform()->localToWorldMatrix();
    glm::vec3 corners[4] = {glm::vec3(world * glm::vec4(lo.x, lo.y, lo.z, 1)), glm::vec3(world * glm::vec4(hi.x, lo.y, lo.z, 1)),
                            glm::vec3(world * glm::vec4(hi.x, hi.y, hi.z, 1)), glm::vec3(world * glm::vec4(lo.x, hi.y, hi.z, 1))};
    return OutsideMask(WorldRect(corners));
}

}  // namespace

// A camera already marked for destruction counts as gone, so a caller gets a new one rather than
// one about to vanish.
Camera* CanvasRenderer::InterfaceCamera() {
    if (Camera* c = gCamera.Get(); c && !c->IsDestroyRequested()) return c;
    GameObject* go = GameObject::Create("InterfaceCamera");
    go->SetTag("InterfaceCamera");
    DontDestroyOnLoad(go);
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetDepth(100.0f);
    cam->SetClearFlags(CameraClearFlags::Depth);
    cam->SetCullingMask(0);
    // With the camera at z = -10000, these planes take in world z from about -9999.9 to 10000,
    // leaving room for meshes in front of and behind the interface plane at z = 0.
    cam->SetClipPlanes(0.1f, 20000.0f);
    cam->AddDrawInterface([](Camera&, SpriteBatch& batch) { CanvasRenderer::DrawAll(batch); });
    go->AddComponent<InterfaceCameraRig>();
    // Fitted here as well as by the rig, so the caller can project with the camera at once.
    FitCamera(*cam);
    gCamera = cam;
    return cam;
}

void CanvasRenderer::FitCamera(Camera& camera) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    camera.SetOrthographic(true);
    // The orthographic size is half the visible height. On a 720 x 1280 screen it is 640 with the
    // camera at (360, 640), so y runs from 0 to 1280 and one world unit is one pixel.
    camera.SetOrthographicSize(h * 0.5f);
    // Looking along +z from in front of the interface plane: x right, y up, like screen pixels.
    camera.transform()->SetPosition(glm::vec3(w * 0.5f, h * 0.5f, -10000.0f));
    camera.transform()->SetRotation(glm::quat(1, 0, 0, 0));
}

void CanvasRenderer::DrawAll(SpriteBatch& batch) {
    for (Canvas* c : Canvas::ActiveRootCanvases()) DrawCanvas(*c, batch);
}

// A canvas's tree flattened for drawing, in hierarchy order, kept until the trees change: each
// object opens with its canvas groups and mask, then its graphics and renderables, then its
// children, then closes (where its mask's clip ends).
struct CanvasRenderer::DrawList {
    enum class Kind { Open, Graphic, Renderable, Clip, Close };
    struct Op {
        Kind kind;
        Transform* node = nullptr;
        Component* component = nullptr;
        size_t close = 0;  // Open: index of the matching Close
        std::vector<CanvasGroup*> groups;
        Mask* mask = nullptr;
        GameObject* object = nullptr;  // Open: the node's object, read without going through the node
        bool wholeInRect = false;      // Open: a RectCulling object, skipped whole outside the mask
    };
    std::vector<Op> ops;
    uint64_t version = 0;

    void Add(Kind kind, Transform* node, Component* component = nullptr) {
        Op op;
        op.kind = kind;
        op.node = node;
        op.component = component;
        ops.push_back(std::move(op));
    }

    // Inactive or dying objects are left out with their whole branch. Disabled components do get
    // in, since DrawCanvas checks enabled() on every run.
    void Build(Transform* t) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy() || go->IsDestroyRequested()) return;
        // Kept as an index, not a reference, because later Add calls may reallocate ops.
        const size_t open = ops.size();
        Add(Kind::Open, t);
        ops[open].object = go;
        for (auto& c : go->components()) {
            if (auto* g = ComponentCast<CanvasGroup>(c.get())) ops[open].groups.push_back(g);
            if (!ops[open].mask)
                if (auto* m = ComponentCast<Mask>(c.get()); m && !m->IsDestroyRequested()) ops[open].mask = m;
            if (ComponentCast<RectCulling>(c.get()) && t->isRectTransform()) ops[open].wholeInRect = true;
        }
        for (auto& c : go->components()) {
            if (auto* g = ComponentCast<Graphic>(c.get()))
                Add(Kind::Graphic, t, g);
            else if (auto* r = ComponentCast<Renderable>(c.get()))
                Add(Kind::Renderable, t, r);
        }
        // Placed after the object's own graphics and before its children, so a mask clips its
        // branch but not the graphic on its own object.
        if (ops[open].mask && t->isRectTransform()) Add(Kind::Clip, t);
        for (auto& child : t->children()) Build(child->transform());
        // Taken just before Close is added, so it is the index of that Close.
        ops[open].close = ops.size();
        Add(Kind::Close, t);
    }
};

// Returns a shared pointer so that the caller's list stays alive if the canvas's slot is replaced
// during drawing.
std::shared_ptr<const CanvasRenderer::DrawList> CanvasRenderer::ListOf(Canvas& canvas) {
    auto& slot = canvas.drawList_;
    if (!slot || slot->version != Transform::hierarchyVersion()) {
        // A fresh list: a drawing still walking the old one keeps it.
        auto list = std::make_shared<DrawList>();
        list->Build(canvas.transform());
        list->version = Transform::hierarchyVersion();
        slot = std::move(list);
    }
    return slot;
}

void CanvasRenderer::DrawCanvas(Canvas& canvas, SpriteBatch& batch) {
    using Kind = DrawList::Kind;
    const auto keep = ListOf(canvas);
    const DrawList& list = *keep;
    // State of one open object: the alpha its children inherit, whether its clip has been pushed,
    // and its enabled mask or null.
    struct Level {
        float alpha;
        bool clipped;
        Mask* mask;
    };
    std::vector<Level> levels;
    levels.reserve(32);
    // Takes back the clips still open if drawing is left by an exception; after a normal run
    // levels is empty and it does nothing. It is declared after levels so that it is destroyed
    // first, while levels still exists.
    struct Unclip {
        SpriteBatch& batch;
        std::vector<Level>& levels;
        ~Unclip() {
            for (auto& l : levels)
                if (l.clipped) {
                    batch.PopClipRect();
                    gMaskRects.pop_back();
                }
        }
    } unclip{batch, levels};
    const auto& ops = list.ops;
    for (size_t i = 0; i < ops.size(); ++i) {
        const DrawList::Op& op = ops[i];
        switch (op.kind) {
            case Kind::Open: {
                GameObject* go = op.object;
                float alpha = levels.empty() ? 1.0f : levels.back().alpha;
                if (!go->activeInHierarchy() || go->IsDestroyRequested()) {
                    // Skipping lands on the matching Close and the loop's ++i steps past it: with
                    // close = 9 the next operation is 10. That Close must not run, since no level
                    // was pushed for it to pop.
                    i = op.close;
                    break;
                }
                // Groups multiply down the branch: a group at 0.5 under another at 0.5 draws at
                // 0.25.
                for (auto* g : op.groups)
                    if (g->enabled() && !g->IsDestroyRequested()) alpha *= g->alpha();
                if (alpha <= 0.0f) {
                    i = op.close;
                    break;
                }
                // Tests the object's own rectangle alone, so children reaching beyond it vanish
                // with it. RectCulling therefore belongs on objects that contain their whole
                // branch.
                if (op.wholeInRect && !gMaskRects.empty()) {
                    glm::vec3 corners[4];
                    static_cast<RectTransform*>(op.node)->GetWorldCorners(corners);
                    if (OutsideMask(WorldRect(corners))) {
                        i = op.close;
                        break;
                    }
                }
                Mask* mask = op.mask && op.mask->enabled() ? op.mask : nullptr;
                levels.push_back({alpha, false, mask});
                break;
            }
            case Kind::Graphic: {
                auto* g = static_cast<Graphic*>(op.component);
                const Level& l = levels.back();
                if (!g->enabled() || g->IsDestroyRequested()) break;
                // The top level belongs to this graphic's own object, so showMaskGraphic hides the
                // mask's own graphics and not those of its children.
                if ((!l.mask || l.mask->showMaskGraphic()) && !Culled(*g)) g->Draw(batch, l.alpha);
                break;
            }
            case Kind::Renderable: {
                auto* r = static_cast<Renderable*>(op.component);
                if (!r->enabled() || r->IsDestroyRequested()) break;
                if (!Culled(*r)) batch.DrawRenderable(*r);
                break;
            }
            case Kind::Clip: {
                Level& l = levels.back();
                if (!l.mask) break;
                auto* rt = static_cast<RectTransform*>(op.node);
                glm::vec3 corners[4];
                rt->GetWorldCorners(corners);
                glm::vec4 r = WorldRect(corners);
                // Rounds outwards to keep partly covered pixels: x from 10.4 to 20.2 becomes 10 to
                // 21, a width of 11.
                glm::ivec2 a(std::floor(r.x), std::floor(r.y)), b(std::ceil(r.z), std::ceil(r.w));
                batch.PushClipRect(glm::ivec4(a, std::max(0, b.x - a.x), std::max(0, b.y - a.y)));
                // Culling uses the overlap of nested masks: 0 to 100 around 50 to 150 leaves 50 to
                // 100. Masks that don't meet leave an inverted rectangle, which still rejects
                // whatever doesn't span the gap between them.
                if (!gMaskRects.empty()) {
                    const glm::vec4& o = gMaskRects.back();
                    r = {std::max(r.x, o.x), std::max(r.y, o.y), std::min(r.z, o.z), std::min(r.w, o.w)};
                }
                gMaskRects.push_back(r);
                // Tells Close and Unclip that there is one clip rectangle and one mask rectangle
                // to pop for this level.
                l.clipped = true;
                break;
            }
            case Kind::Close: {
                if (levels.back().clipped) {
                    batch.PopClipRect();
                    gMaskRects.pop_back();
                }
                levels.pop_back();
                break;
            }
        }
    }
}

}  // namespace engine
