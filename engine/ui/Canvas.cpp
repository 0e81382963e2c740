/*
 * Keeps a list of live canvases and holds each root canvas to the size of the window. Constructors
 * and destructors maintain the list, and ActiveRootCanvases filters and sorts it afresh on each
 * call. Awake fits the canvas once; LateUpdate fits it again and then rebuilds the layout beneath
 * it, in that order, so the layout works from the new size. A canvas under another canvas leaves
 * its own rectangle alone.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Never freed: canvases destroyed during static teardown still unregister safely.
std::vector<Canvas*>& Registry() {
    static auto* all = new std::vector<Canvas*>();
    return *all;
}
uint64_t nextSerial = 1;
}  // namespace

Canvas::Canvas() : serial_(nextSerial++) { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

glm::ivec2 Canvas::ScreenSize() { return {Screen::width(), Screen::height()}; }

float Canvas::ScaleFor(glm::ivec2 screen) {
    // FitToScreen divides by this result, so an empty screen must not give zero.
    if (screen.x <= 0 || screen.y <= 0) return 1.0f;
    // A 1080 x 2400 screen gives min(1.5, 1.875) = 1.5, and a 1440 x 1280 one gives min(2, 1) = 1.
    return std::min(static_cast<float>(screen.x) / kReferenceWidth, static_cast<float>(screen.y) / kReferenceHeight);
}

float Canvas::ScreenScale() { return ScaleFor(ScreenSize()); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    // The walk goes on past the first canvas found, so the topmost one wins; with none above, the
    // canvas is its own root.
    Canvas* root = this;
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

float Canvas::scaleFactor() const { return ScreenScale(); }

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    glm::vec2 screen = ScreenSize();
    float s = ScreenScale();
    // At 1080 x 2400 the scale is 1.5 and the size 720 x 1600 units, which the local scale below
    // turns back into the full pixel size.
    glm::vec2 size = screen / s;
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    if (rt->anchorMin() != glm::vec2(0.5f) || rt->anchorMax() != glm::vec2(0.5f)) rt->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot(glm::vec2(0.5f));
    // With a centred pivot, half the screen as position puts the bottom-left corner at the world
    // origin.
    glm::vec3 pos(screen * 0.5f, 0.0f);
    if (rt->localPosition() != pos) rt->SetLocalPosition(pos);
    if (rt->localScale() != glm::vec3(s, s, 1.0f)) rt->SetLocalScale(glm::vec3(s, s, 1.0f));
    if (rt->localRotation() != glm::quat(1, 0, 0, 0)) rt->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void Canvas::Awake() {
    FitToScreen();
    if (isRootCanvas()) CanvasRenderer::InterfaceCamera();
}

void Canvas::LateUpdate() {
    if (!isRootCanvas()) return;
    FitToScreen();
    LayoutRebuilder::Rebuild(transform());
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    // The object is tested first because a canvas is listed from its constructor on.
    for (Canvas* c : Registry())
        if (c->gameObject() && !c->IsDestroyRequested() && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace engine
