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

glm::vec4 WorldRect(const glm::vec3 (&corners)[4]) {
    glm::vec2 mn(corners[0]), mx(corners[0]);
    for (auto& k : corners) {
        mn = glm::min(mn, glm::vec2(k));
        mx = glm::max(mx, glm::vec2(k));
    }
    return {mn, mx};
}

bool OutsideMask(const glm::vec4& r) {
    if (gMaskRects.empty()) return false;
    const glm::vec4& m = gMaskRects.back();
    return r.z < m.x || r.x > m.z || r.w < m.y || r.y > m.w;
}

bool Culled(Graphic& g) {
    if (gMaskRects.empty()) return false;
    auto* rt = dynamic_cast<RectTransform*>(g.transform());
    if (!rt) return false;
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    return OutsideMask(WorldRect(corners));
}

bool Culled(Renderable& r) {
    if (gMaskRects.empty()) return false;
    auto* mr = dynamic_cast<MeshRenderer*>(&r);
    if (!mr || !mr->mesh() || mr->mesh()->positions.empty()) return false;
    const auto [lo, hi] = mr->mesh()->Bounds();
    const glm::mat4 world = mr->transform()->localToWorldMatrix();
    glm::vec3 corners[4] = {glm::vec3(world * glm::vec4(lo.x, lo.y, lo.z, 1)), glm::vec3(world * glm::vec4(hi.x, lo.y, lo.z, 1)),
                            glm::vec3(world * glm::vec4(hi.x, hi.y, hi.z, 1)), glm::vec3(world * glm::vec4(lo.x, hi.y, hi.z, 1))};
    return OutsideMask(WorldRect(corners));
}

}  // namespace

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
    cam->SetClipPlanes(0.1f, 20000.0f);
    cam->AddDrawInterface([](Camera&, SpriteBatch& batch) { CanvasRenderer::DrawAll(batch); });
    go->AddComponent<InterfaceCameraRig>();
    FitCamera(*cam);
    gCamera = cam;
    return cam;
}

void CanvasRenderer::FitCamera(Camera& camera) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(h * 0.5f);
    // Looking along +z from in front of the interface plane: x right, y up, like screen pixels.
    camera.transform()->SetPosition(glm::vec3(w * 0.5f, h * 0.5f, -10000.0f));
    camera.transform()->SetRotation(glm::quat(1, 0, 0, 0));
}

void CanvasRenderer::DrawAll(SpriteBatch& batch) {
    for (Canvas* c : Canvas::ActiveRootCanvases()) DrawCanvas(*c, batch);
}

void CanvasRenderer::DrawCanvas(Canvas& canvas, SpriteBatch& batch) { DrawNode(canvas.transform(), batch, 1.0f); }

void CanvasRenderer::DrawNode(Transform* t, SpriteBatch& batch, float alpha) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyRequested()) return;
    for (auto* g : go->GetComponents<CanvasGroup>())
        if (g->enabled()) alpha *= g->alpha();
    if (alpha <= 0.0f) return;

    Mask* mask = go->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (auto& c : go->components()) {
        if (!c->enabled() || c->IsDestroyRequested()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            if ((!mask || mask->showMaskGraphic()) && !Culled(*g)) g->Draw(batch, alpha);
        } else if (auto* r = dynamic_cast<Renderable*>(c.get())) {
            if (!Culled(*r)) batch.DrawRenderable(*r);
        }
    }
    bool clipped = false;
    if (mask) {
        if (auto* rt = dynamic_cast<RectTransform*>(t)) {
            glm::vec3 corners[4];
            rt->GetWorldCorners(corners);
            glm::vec4 r = WorldRect(corners);
            glm::ivec2 a(std::floor(r.x), std::floor(r.y)), b(std::ceil(r.z), std::ceil(r.w));
            batch.PushClipRect(glm::ivec4(a, std::max(0, b.x - a.x), std::max(0, b.y - a.y)));
            if (!gMaskRects.empty()) {
                const glm::vec4& o = gMaskRects.back();
                r = {std::max(r.x, o.x), std::max(r.y, o.y), std::min(r.z, o.z), std::min(r.w, o.w)};
            }
            gMaskRects.push_back(r);
            clipped = true;
        }
    }
    struct Unclip {
        SpriteBatch& batch;
        bool clipped;
        ~Unclip() {
            if (!clipped) return;
            batch.PopClipRect();
            gMaskRects.pop_back();
        }
    } unclip{batch, clipped};
    for (int i = 0; i < t->childCount(); ++i) DrawNode(t->GetChild(i), batch, alpha);
}

}  // namespace engine
