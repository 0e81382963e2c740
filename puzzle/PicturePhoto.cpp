#include "puzzle/PicturePhoto.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/UIBoard.h"

namespace PicturePhoto {
namespace {

// Every active graphic of the tree in drawing order (parents first, siblings in order).
void DrawTree(engine::Transform* t, engine::SpriteBatch& batch, bool root) {
    if (!root && !t->gameObject()->activeSelf()) return;
    for (auto& c : t->gameObject()->components())
        if (auto* g = engine::ComponentCast<engine::Graphic>(c.get()); g && g->enabled()) g->Draw(batch, 1);
    for (auto& child : t->children()) DrawTree(child->transform(), batch, false);
}

// Puts the watermark into the photo's lower right corner of the picture, `pictureMax.x` and
// `pictureMin.y` being that corner in photo pixels, and draws it with an orthographic camera whose
// world is the photo's pixels.
void Stamp(engine::GameObject* watermark, const std::shared_ptr<engine::RenderTexture>& target, glm::vec2 pictureMin,
           glm::vec2 pictureMax) {
    auto* mark = watermark ? dynamic_cast<engine::RectTransform*>(watermark->transform()) : nullptr;
    if (!mark) return;
    const glm::vec3 position = mark->position();
    const glm::vec3 scale = mark->localScale();
    mark->SetLocalScale(glm::vec3(1));
    glm::vec3 c[4];
    mark->GetWorldCorners(c);
    const glm::vec2 size(c[2].x - c[0].x, c[2].y - c[0].y);
    if (size.x > 0 && size.y > 0) {
        // A third of the picture's width, inset as on the screen.
        const float pictureSide = pictureMax.x - pictureMin.x;
        const float k = pictureSide * 0.33f / size.x;
        mark->SetLocalScale(glm::vec3(k, k, 1));
        const glm::vec2 half = size * k * 0.5f;
        const glm::vec2 pivotOffset = (mark->pivot() - glm::vec2(0.5f)) * size * k;
        const float inset = pictureSide * 0.03f;
        mark->SetPosition({pictureMax.x - inset - half.x + pivotOffset.x, pictureMin.y + inset + half.y + pivotOffset.y,
                           position.z});

        engine::GameObject* go = engine::GameObject::Create("PhotoStamp");
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetEnabled(false);  // drawn once, here, never by the frame
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(target->height() * 0.5f);
        cam->SetClipPlanes(0.1f, 20000.0f);
        cam->SetCullingMask(0);
        cam->SetClearFlags(engine::CameraClearFlags::Nothing);
        go->transform()->SetPosition({target->width() * 0.5f, target->height() * 0.5f, -10000.0f});
        cam->SetTargetTexture(target);
        cam->AddDrawInterface([mark](engine::Camera&, engine::SpriteBatch& batch) { DrawTree(mark, batch, true); });
        try {
            cam->Render();
        } catch (...) {
            engine::Destroy(go);
            mark->SetLocalScale(scale);
            mark->SetPosition(position);
            throw;
        }
        engine::Destroy(go);
    }
    mark->SetLocalScale(scale);
    mark->SetPosition(position);
}

}  // namespace

int SideFor(int screenWidth) { return std::max(MIN_SIDE, screenWidth); }

engine::Image Render(UIBoard& board, engine::GameObject* watermark, int side) {
    BoardCamera& view = board.boardCamera;
    engine::Camera* cam = view.camera;
    if (!cam || side <= 0) return {};
    engine::Transform* t = cam->transform();
    const glm::vec3 before = t->position();

    // The picture's square with its margin fills the photo: 1280 / s units fill the height.
    const glm::vec2 lo = view.pictureMin, hi = view.pictureMax;
    const float pictureSide = std::max(hi.x - lo.x, hi.y - lo.y);
    const float scale = 1280.0f / (pictureSide * (1 + 2 * MARGIN));
    const glm::vec2 centre = (lo + hi) * 0.5f;
    board.ActiveAllNumber(false);
    t->SetPosition({centre.x, centre.y, view.GetCameraDistanceByScale(scale)});

    auto target = std::make_shared<engine::RenderTexture>(side, side, 24);
    auto previous = cam->targetTexture();
    cam->SetTargetTexture(target);
    engine::Image image;
    try {
        cam->Render();
        const glm::vec3 a = cam->WorldToScreenPoint({lo.x, lo.y, 0});
        const glm::vec3 b = cam->WorldToScreenPoint({hi.x, hi.y, 0});
        cam->SetTargetTexture(previous);
        t->SetPosition(before);
        Stamp(watermark, target, glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b)));
        image = target->ReadPixels();
    } catch (...) {
        cam->SetTargetTexture(previous);
        t->SetPosition(before);
        target->Release();
        throw;
    }
    target->Release();
    // The labels come back where the board shows them (a finished picture has none).
    if (!board.IsFinished()) board.DoSetPolyStatus(board.cameraViewScale, false);
    return image;
}

}  // namespace PicturePhoto
