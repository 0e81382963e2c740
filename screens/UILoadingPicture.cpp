/*
 * Flies a copy of a picture between its thumbnail and the board. SetBeginPos works out both ends
 * of the flight and stores them in the two tweens; it has to run before Start, whose PlayTweens
 * reads them once. On the way back SetBeginPos also starts FinishBack, which shows the thumbnail
 * again and closes the pop-up after the flight.
 */
#include "screens/UILoadingPicture.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/UIBoard.h"

namespace {

std::string PointText(const glm::vec3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

glm::vec3 UILoadingPicture::BoardCentreLocal() const {
    engine::Transform* parent = mGrayImage ? mGrayImage->transform()->parent() : nullptr;
    if (!gameCamera || !uiCamera || !parent) return glm::vec3(0);
    // The two cameras share only the screen, so the point goes from the board's world to screen
    // pixels, on to the interface's world and then into the parent's space.
    const glm::vec3 screen = gameCamera->WorldToScreenPoint({0, 64, 0.1f});
    const glm::vec3 uiWorld = uiCamera->ScreenToWorldPoint(screen);
    glm::vec3 local = parent->InverseTransformPoint(uiWorld);
    local.z = 0;
    return local;
}

float UILoadingPicture::BoardSizeLocal() const {
    engine::Transform* parent = mGrayImage ? mGrayImage->transform()->parent() : nullptr;
    if (!gameCamera || !uiCamera || !parent) return BOARD_SIZE;
    // Only a camera in front of the board (without a board it stays where it was made) shows it.
    if (gameCamera->transform()->position().z >= 0) return BOARD_SIZE;
    auto local = [&](glm::vec3 board) {
        const glm::vec3 screen = gameCamera->WorldToScreenPoint(board);
        return parent->InverseTransformPoint(uiCamera->ScreenToWorldPoint(screen));
    };
    // Measures how wide 512 board units appear in the parent's space. If they span 768 there, the
    // image gets 500 * 768 / 512 = 750; a width of 0 falls back to BOARD_SIZE.
    const float side = std::abs(local({256, 64, 0.1f}).x - local({-256, 64, 0.1f}).x);
    return side > 0 ? BOARD_SIZE * side / 512.0f : BOARD_SIZE;
}

void UILoadingPicture::SetGrayImage(std::shared_ptr<engine::Texture> texture) {
    if (mGrayImage) mGrayImage->SetTexture(std::move(texture));
}

void UILoadingPicture::SetBeginPos(const glm::vec3& position, bool isBack) {
    engine::RawImage* thumbnail = thumbnailImage.Get();
    const float s = dailyThumbnail ? DAILY_THUMBNAIL_SIZE : THUMBNAIL_SIZE;
    engine::Transform* parent = mGrayImage ? mGrayImage->transform()->parent() : nullptr;
    // The tween moves the local position, so the thumbnail's world position is converted to the
    // image parent's space.
    glm::vec3 q = parent ? parent->InverseTransformPoint(position) : position;
    q.z = 0;
    if (!isBack) {
        if (thumbnail) thumbnail->gameObject()->SetActive(false);
        // The game opens on the whole picture: the image lands where the board will show it.
        if (board) board->boardCamera.Reset();
        // Measured after the camera's reset above, because size and centre both depend on where
        // the game camera stands.
        const float boardSide = BoardSizeLocal();
        mGrayImageRect.from = {s, s};
        mGrayImageRect.to = {boardSide, boardSide};
        mGrayImagePos.from = q;
        mGrayImagePos.to = BoardCentreLocal();
    } else {
        // Centre and size are taken before the view scale is set back to 1, so they describe the
        // board as it stood when the player left.
        const glm::vec3 c = BoardCentreLocal();
        const float boardSide = BoardSizeLocal();
        if (board) board->cameraViewScale = 1;
        engine::Component* picture = thumbnail;
        if (picture) picture->SetEnabled(false);
        mGrayImagePos.from = c;
        mGrayImagePos.to = q;
        mGrayImageRect.from = {boardSide, boardSide};
        mGrayImageRect.to = {s, s};
        StartRoutine(FinishBack(picture, mGrayImagePos.duration));
    }
    engine::Log::Info(PointText(q));
}

void UILoadingPicture::Start() {
    UIFloatDialog::Start();
    StartRoutine(PlayTweens());
}

engine::Routine UILoadingPicture::PlayTweens() {
    if (!mGrayImage) co_return;
    auto* rect = static_cast<engine::RectTransform*>(mGrayImage->transform());
    // The start values are applied before the tweens begin, so the image does not start from its
    // template place and size.
    rect->SetLocalPosition(mGrayImagePos.from);
    rect->SetSizeDelta(mGrayImageRect.from);
    engine::Tween::SizeDelta(rect, mGrayImageRect.to, mGrayImageRect.duration, mGrayImageRect.ease);
    engine::Tween::MoveLocal(rect, mGrayImagePos.to, mGrayImagePos.duration, mGrayImagePos.ease);
    co_return;
}

engine::Routine UILoadingPicture::FinishBack(engine::Component* picture, float after) {
    // The list may go away during the wait, so the thumbnail is held in a Ref and tested before
    // use; a null picture passes the same test.
    engine::Ref<engine::Component> target(picture);
    co_await engine::WaitSeconds{after};
    if (target) target->SetEnabled(true);
    Close(true);
}
