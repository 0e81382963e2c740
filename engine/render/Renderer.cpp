#include "engine/render/Renderer.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

struct Item {
    int sortingOrder;
    float depth;
    int queue;
    int order;
    Renderable* renderable;
};

// One batch per nesting level, so a hook can render another camera (a snapshot) safely.
std::vector<std::unique_ptr<SpriteBatch>>& Batches() {
    // The unique_ptr keeps a batch at a fixed address, so the outer camera's reference survives
    // when a nested call grows the vector.
    static std::vector<std::unique_ptr<SpriteBatch>> batches;
    return batches;
}
int nesting = 0;

// The renderables of the live objects in hierarchy order, kept until the trees change.
struct Drawable {
    GameObject* object;
    Renderable* renderable;
};
std::vector<Drawable> gDrawables;
// Hierarchy version gDrawables was built from; a mismatch triggers a rebuild.
uint64_t gDrawablesVersion = 0;

void Gather(GameObject* go) {
    // Returning here also skips the children, so an inactive or doomed object hides its whole
    // subtree.
    if (!go->activeInHierarchy() || go->IsDestroyRequested()) return;
    for (auto& c : go->components())
        if (auto* r = ComponentCast<Renderable>(c.get())) gDrawables.push_back({go, r});
    for (auto& child : go->transform()->children()) Gather(child.get());
}

const std::vector<Drawable>& Drawables() {
    if (gDrawablesVersion != Transform::hierarchyVersion()) {
        gDrawables.clear();
        for (GameObject* root : World::Get().RootObjects()) Gather(root);
        gDrawablesVersion = Transform::hierarchyVersion();
    }
    return gDrawables;
}

// Whether the world box (lo, hi) lies wholly outside the view of `viewProj`: all of its corners
// beyond one and the same side of the view (each side is a plane, so this never drops a box
// that reaches into the view, whichever way the camera looks).
bool OutsideView(const glm::mat4& viewProj, const glm::vec3& lo, const glm::vec3& hi) {
    unsigned all = 0x3f;
    for (int k = 0; k < 8; ++k) {
        const glm::vec4 c = viewProj * glm::vec4(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1.0f);
        unsigned out = 0;
        if (c.x < -c.w) out |= 1;
        if (c.x > c.w) out |= 2;
        if (c.y < -c.w) out |= 4;
        if (c.y > c.w) out |= 8;
        if (c.z < -c.w) out |= 16;
        if (c.z > c.w) out |= 32;
        all &= out;
        if (!all) return false;
    }
    return true;
}

// Runs of renderables kept in buffers of their own, by camera and the run's first object.
struct RunKey {
    const Camera* camera;
    const Renderable* first;
    bool operator==(const RunKey&) const = default;
};
struct RunKeyHash {
    size_t operator()(const RunKey& k) const {
        return std::hash<const void*>()(k.camera) ^ (std::hash<const void*>()(k.first) * 31);
    }
};
struct KeptRun {
    std::unique_ptr<StaticGeometry> geometry = std::make_unique<StaticGeometry>();
    uint64_t usedFrame = 0;
};
std::unordered_map<RunKey, KeptRun, RunKeyHash> gRuns;
uint64_t gFrame = 1;
// Shorter runs go through the stream: their upload costs less than a draw call of their own.
constexpr size_t kMinKeptRun = 16;

void Collect(const Camera& cam, const glm::mat4& view, const glm::mat4& viewProj, std::vector<Item>& out) {
    int order = 0;
    for (const Drawable& d : Drawables()) {
        if (!cam.DrawsLayer(d.object->layer())) continue;
        Renderable* r = d.renderable;
        if (!r->enabled() || r->IsDestroyRequested()) continue;
        glm::vec3 lo, hi;
        if (r->WorldBounds(lo, hi) && OutsideView(viewProj, lo, hi)) continue;
        glm::vec4 v = view * glm::vec4(r->sortPosition(), 1.0f);
        out.push_back({r->sortingOrder(), -v.z, r->renderQueue(), order++, r});
    }
}

}  // namespace

void Renderer::Install() {
    // Replace rather than skip: a test reset may have dropped the engine's hooks since.
    if (hookId_) Engine::RemoveHook(hookId_);
    hookId_ = Engine::AddRender([] { RenderFrame(); });
}

void Renderer::Uninstall() {
    if (!hookId_) return;
    Engine::RemoveHook(hookId_);
    hookId_ = 0;
}

uint64_t Renderer::storageRenewals() {
    uint64_t n = 0;
    for (auto& b : Batches()) n += b->storageRenewals();
    return n;
}

void Renderer::RenderFrame() {
    if (!GLContext::available()) return;  // nothing to draw into (tools without a backend)
    inFrame_ = true;
    for (auto& b : Batches()) b->BeginFrame();
    frameCalls_ = 0;
    frameDrawn_ = 0;
    frameTriangles_ = 0;
    frameUploaded_ = 0;
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->gameObject() && !c->IsDestroyRequested() && c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    if (cams.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, Screen::framebuffer());
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    try {
        for (Camera* c : cams) RenderCamera(*c);
    } catch (...) {
        inFrame_ = false;
        throw;
    }
    Screen::MarkDrawn();
    // Runs not drawn in this frame or the one before are given up.
    std::erase_if(gRuns, [](const auto& entry) { return entry.second.usedFrame + 1 < gFrame; });
    ++gFrame;
    lastDrawCalls_ = frameCalls_;
    lastUploadedBytes_ = frameUploaded_;
    lastDrawn_ = frameDrawn_;
    lastTriangles_ = frameTriangles_;
    inFrame_ = false;
}

void Renderer::RenderCamera(Camera& camera) {
    if (!GLContext::available()) throw std::runtime_error("Renderer: no GL context");
    auto& batches = Batches();
    if (static_cast<int>(batches.size()) <= nesting) batches.push_back(std::make_unique<SpriteBatch>());
    SpriteBatch& batch = *batches[nesting];

    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    const auto& target = camera.targetTexture();
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer() : Screen::framebuffer());
    const glm::ivec4 rect = camera.pixelRect();

    if (camera.clearFlags() != CameraClearFlags::Nothing) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect.x, rect.y, rect.z, rect.w);
        glDepthMask(GL_TRUE);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (camera.clearFlags() == CameraClearFlags::SolidColor) {
            const glm::vec4& bg = camera.backgroundColor();
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 viewProj = camera.projectionMatrix() * view;
    std::vector<Item> items;
    Collect(camera, view, viewProj, items);
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;  // far first
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.order < b.order;
    });

    ++nesting;
    struct Unnest {
        ~Unnest() { --nesting; }
    } unnest;
    batch.ResetDrawCalls();
    batch.Begin(viewProj, rect, &camera);
    try {
        // Long runs of objects that name their content are kept on the GPU while it stands still.
        for (size_t i = 0; i < items.size();) {
            uint64_t key = items[i].renderable->contentKey();
            if (!key) {
                items[i++].renderable->Emit(batch);
                continue;
            }
            size_t j = i;
            uint64_t runKey = 0x52756e73ull;
            for (; j < items.size() && key; ++j) {
                runKey = KeyMix(KeyMix(runKey, reinterpret_cast<uintptr_t>(items[j].renderable)), key);
                if (j + 1 < items.size()) key = items[j + 1].renderable->contentKey();
            }
            if (j - i < kMinKeptRun) {
                for (; i < j; ++i) items[i].renderable->Emit(batch);
                continue;
            }
            KeptRun& run = gRuns[RunKey{&camera, items[i].renderable}];
            run.usedFrame = gFrame;
            batch.DrawStatic(*run.geometry, runKey, [&](SpriteBatch& b) {
                for (size_t k = i; k < j; ++k) items[k].renderable->Emit(b);
            });
            i = j;
        }
        camera.RunInterfaceHooks(batch);
        camera.RunPostRenderHooks(batch);
    } catch (...) {
        batch.End();
        glBindFramebuffer(GL_FRAMEBUFFER, previousFbo);
        throw;
    }
    batch.End();
    glBindFramebuffer(GL_FRAMEBUFFER, previousFbo);

    if (inFrame_) {
        frameCalls_ += batch.drawCalls();
        frameDrawn_ += static_cast<int>(items.size());
        frameTriangles_ += batch.triangles();
        frameUploaded_ += batch.uploadedBytes();
    } else {
        lastDrawCalls_ = batch.drawCalls();
    }
}

}  // namespace engine
