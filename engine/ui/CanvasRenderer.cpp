#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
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
            if (!mask || mask->showMaskGraphic()) g->Draw(batch, alpha);
        } else if (auto* r = dynamic_cast<Renderable*>(c.get())) {
            batch.DrawRenderable(*r);
        }
    }
    bool clipped = false;
    if (mask) {
        if (auto* rt = dynamic_cast<RectTransform*>(t)) {
            glm::vec3 corners[4];
            rt->GetWorldCorners(corners);
            glm::vec2 mn(corners[0]), mx(corners[0]);
            for (auto& k : corners) {
                mn = glm::min(mn, glm::vec2(k));
                mx = glm::max(mx, glm::vec2(k));
            }
            glm::ivec2 a(std::floor(mn.x), std::floor(mn.y)), b(std::ceil(mx.x), std::ceil(mx.y));
            batch.PushClipRect(glm::ivec4(a, std::max(0, b.x - a.x), std::max(0, b.y - a.y)));
            clipped = true;
        }
    }
    for (int i = 0; i < t->childCount(); ++i) DrawNode(t->GetChild(i), batch, alpha);
    if (clipped) batch.PopClipRect();
}

}  // namespace engine
