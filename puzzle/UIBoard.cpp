/*
 * Runs the board of one picture from building to the final repaint. StartGame stores the record
 * and a routine creates the pieces, fills the tray and announces that the board is ready. From
 * then on gestures, wheel and keys change cameraViewScale, mostly through ApplyZoomStep, and
 * pieces change their look when the number zoom is crossed. Messages from the pieces report a
 * match or a miss, and the last match starts the finishing routines. The routines overlap and work
 * together through flags such as scaling, delayNumberVisible and dontPlayFinishAnim, and Reset
 * stops them before it destroys the pieces.
 */
#include "puzzle/UIBoard.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "adsdk/RateController.h"
#include "catalog/DataStatistics.h"
#include "catalog/UmengEvent.h"
#include "common/GameEvents.h"
#include "common/Messenger.h"
#include "common/TexturePool.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "puzzle/AudioSourcePool.h"
#include "puzzle/DataLevel.h"
#include "puzzle/GLLineRenderer.h"
#include "puzzle/PlayMath.h"
#include "puzzle/PolyColor.h"
#include "puzzle/UIGame.h"
#include "puzzle/UIPoly.h"

namespace {

using play::kPi;
using play::Num;

// The interface's 720-unit width in pixels: drag and pinch distances are measured against it, so a
// wide window asks no longer a drag than a phone does.
float ScreenWidth() { return engine::Canvas::kReferenceWidth * engine::Canvas::ScreenScale(); }

}  // namespace

void UIBoard::Awake() {
    Messenger::AddListener(GameEvent::GAME_FINDED_POLY, Callback<UIPoly*>(this, &UIBoard::OnTargetPolyFinded));
    Messenger::AddListener(GameEvent::GAME_MISS_POLY, Callback<UIPoly*>(this, &UIBoard::OnTargetPolyMiss));
    Messenger::AddListener(GameEvent::GAME_PAINT_POLY, Callback<UIPoly*>(this, &UIBoard::OnTargetPolyPainted));
    Messenger::AddListener(GameEvent::GAME_POLY_READY, Callback<>(this, &UIBoard::OnGameReady));
}

// Mirrors Awake entry by entry. A listener added there but not removed here would be called on a
// board that no longer exists.
void UIBoard::OnDestroy() {
    Messenger::RemoveListener(GameEvent::GAME_FINDED_POLY, Callback<UIPoly*>(this, &UIBoard::OnTargetPolyFinded));
    Messenger::RemoveListener(GameEvent::GAME_MISS_POLY, Callback<UIPoly*>(this, &UIBoard::OnTargetPolyMiss));
    Messenger::RemoveListener(GameEvent::GAME_PAINT_POLY, Callback<UIPoly*>(this, &UIBoard::OnTargetPolyPainted));
    Messenger::RemoveListener(GameEvent::GAME_POLY_READY, Callback<>(this, &UIBoard::OnGameReady));
}

// ---------------------------------------------------------------- building

// Labels after a camera move follow the number switch as well (see UIGame::isNumberOn).
bool UIBoard::NumberSwitchOn() const { return !uiGame || uiGame->isNumberOn; }

// Does not clear the pieces of an earlier picture, so Reset must come between two games. With a
// null record the routine logs an error and ends, and finishedCallback is not called.
void UIBoard::StartGame(DataLevelSavePtr record, Define::GameMode mode, std::function<void()> finishedCallback) {
    polySaver = std::move(record);
    gameMode_ = mode;
    // The board's, the game screen's and the pieces' routines all work on this picture.
    SetRoutineLabel(polySaver ? "picture " + polySaver->fileName : std::string());
    if (uiGame) uiGame->SetRoutineLabel(routineLabel());
    dontPlayFinishAnim = false;
    isHintActive = false;
    isTargetPolyHighlight = false;
    isPointDown = isMoving = isScale = false;
    mLastDoubleTouchDistance = mNewDoubleTouchDistance = 0;
    polyDrawFactor = 1;
    StartRoutine(AddPolys(std::move(finishedCallback)));
    // Still in time although the routine is already started: AddPolys waits a frame before it
    // builds. BuildPieces then raises this starting value to suit the labels.
    maxScale = 3;
}

engine::Routine UIBoard::AddPolys(std::function<void()> finishedCallback) {
    engine::Log::Info("mosalo:[time] begin add polys" + Num(static_cast<float>(engine::Time::time())));
    if (!polySaver) {
        engine::Log::Error("mosalo: no picture to build");
        co_return;
    }
    // The routine's own copy, so it stays valid across the frame wait and when BuildPieces calls
    // Reset, which drops the record.
    const PolyData picture = polySaver->levelData;
    co_await engine::NextFrame{};

    if (!BuildPieces(picture)) co_return;
    engine::Log::Info("mosalo: max scale=" + Num(maxScale));

    // A finished picture gets no tray; OnGameReady starts its finishing sequence instead.
    if (!IsFinished() && uiGame) {
        UIGame* game = uiGame;
        engine::RoutineHandle tray = game->StartRoutine(game->ShowBottomPoly(polyList));
        // The tray routine belongs to the game screen but is awaited here, so the callback and
        // GAME_POLY_READY come after the tray is filled.
        co_await tray;
    }
    if (finishedCallback) finishedCallback();
    Messenger::Broadcast(GameEvent::GAME_POLY_READY);
}

// Returns false only for a path entry that cannot be read. A piece whose colour is missing or
// unreadable is left out and the rest is still built. The index is the place in the path list plus
// one, so without piece 3 the others are still 1, 2, 4 and so on, matching the saved record.
bool UIBoard::BuildPieces(const PolyData& picture) {
    const bool hasNumber = !IsNoNumberGameMode();
    for (int i = 0; i < picture.pieceCount(); ++i) {
        const int index = i + 1;
        PolyData::Piece piece;
        try {
            piece = PolyData::ParsePath(picture.path[i]);
        } catch (const PolyData::FormatError& e) {
            // Broken level text: no half-built board stays in play.
            engine::Log::Error(std::string("mosalo: invalid picture ") + polySaver->fileName + ": " + e.what());
            Reset();
            return false;
        }
        const std::string* value = picture.FindColor(piece.colorKey);
        const std::string where = "mosalo: picture " + polySaver->fileName + " piece " + std::to_string(index);
        if (!value) {
            engine::Log::Info("mosalo: invaild colorId =" + piece.colorKey);
            engine::Log::Warning(where + " left out: colour key '" + piece.colorKey + "' is not in the palette");
            continue;
        }
        const auto color = PolyColor::ParseHtml(*value);
        if (!color) {
            engine::Log::Warning(where + " left out: colour '" + engine::LogExcerpt(*value) + "' does not read");
            continue;
        }
        UIPoly* poly = UIPoly::Create(mPolyListParent, std::move(piece.points), *color, index, hasNumber, true, this);
        polyList.push_back(poly);
        // CheckFinish relies on this map to tell a piece that was left out from one that is still
        // to be placed.
        byIndex_[index] = poly;
        poly->Draw(polyDrawFactor, true);
        if (polySaver->isPainted(index)) {
            poly->ChangeMaterial(poly->mHighLayerMaterial);
            poly->ChangeColor(poly->svgColor, -1);
            poly->ActiveStroke(false);
        } else {
            poly->ActiveMesh(false);
            poly->ActiveStroke(true);
        }
        poly->ActiveNumber(false);
        // The closest zoom leaves half a step beyond the hardest label to read. Starting from 3, a
        // piece readable at 4.2 raises it to 4.7, while one at 6.8 would need 7.3 and sets it to
        // 7, or to 4 in the mode without numbers.
        if (poly->numberVisibleScale + 0.5f > 7)
            maxScale = hasNumber ? 7.0f : 4.0f;
        else
            maxScale = std::max(maxScale, poly->numberVisibleScale + 0.5f);
    }
    return true;
}

// A zoom at which about half of the unplaced pieces show a readable number: the median of their
// scales, kept between minMatchScale and maxScale.
float UIBoard::ReadableScale() const {
    std::vector<float> scales;
    for (UIPoly* p : polyList)
        if (!(polySaver && polySaver->isPainted(p->index))) scales.push_back(p->numberVisibleScale);
    if (scales.empty()) return minMatchScale;
    // The upper of the two middle values for an even count: of 1.5, 2, 3 and 5 it takes 3.
    // nth_element puts just that one in its place, which is cheaper than a full sort.
    auto mid = scales.begin() + static_cast<std::ptrdiff_t>(scales.size() / 2);
    std::nth_element(scales.begin(), mid, scales.end());
    // The inner max keeps the bounds in order, since std::clamp is undefined when the lower one
    // exceeds the upper.
    return std::clamp(*mid, minMatchScale, std::max(minMatchScale, maxScale));
}

// Null for an index that was left out while building, and for all of them after Reset.
UIPoly* UIBoard::GetPolyByIndex(int index) const {
    auto it = byIndex_.find(index);
    return it == byIndex_.end() ? nullptr : it->second;
}

void UIBoard::Reset() {
    // Comes first because the routines hold piece pointers across frames and must not resume once
    // the pieces are destroyed.
    StopAllRoutines();
    SetRoutineLabel({});
    if (uiGame) uiGame->SetRoutineLabel({});
    if (mPolyListParent) mPolyListParent->SetLocalPosition(glm::vec3(0));
    cameraViewScale = 1;
    polyDrawFactor = 1;
    isHintActive = isTargetPolyHighlight = repainting_ = false;
    isPointDown = isMoving = isScale = scaling = false;
    delayNumberVisible = false;
    mLastDoubleTouchDistance = mNewDoubleTouchDistance = 0;
    for (UIPoly* poly : polyList) {
        // The outline renderer knows polygons by index, so the entry is taken out together with
        // its piece.
        if (glLineRenderer) glLineRenderer->RemovePolygon(poly->index);
        engine::Destroy(poly->gameObject());
    }
    polyList.clear();
    byIndex_.clear();
    hintPoly_ = nullptr;
    // The match effect is a UIPoly as well but is not in polyList, so the loop above does not
    // reach it.
    if (effectPoly) engine::Destroy(effectPoly->gameObject());
    effectPoly = nullptr;
    ShowGrayImage(false, 0);
    // The record goes with the pieces: nothing done to the board afterwards (the developers'
    // complete button, a late gesture) may touch the picture that was left.
    polySaver.reset();
}

// ---------------------------------------------------------------- look by zoom

void UIBoard::AutoPolyColor(UIPoly* poly, float scale, bool onlyColor) {
    // With onlyColor a piece shows its outline without a number, and the mesh of a placed piece
    // stays as it was. Otherwise a placed piece is plain colour, and an unplaced one is an outline
    // whose number depends on the zoom.
    const bool painted = polySaver && polySaver->isPainted(poly->index);
    if (onlyColor) {
        poly->ActiveNumber(false);
        poly->ActiveStroke(true);
        if (!painted) poly->ActiveMesh(false);
        return;
    }
    if (painted) {
        poly->ActiveMesh(true);
        poly->ActiveStroke(false);
        poly->ActiveNumber(false);
        return;
    }
    poly->ActiveMesh(false);
    poly->ActiveStroke(true);
    // During a camera move the labels stay as they are. The routine that set the flag clears it at
    // the end and calls ActiveAllNumber.
    if (delayNumberVisible) return;
    // Below the number zoom the labels go too, so zooming out never leaves them cluttering the view.
    if (scale >= numberShowScale)
        poly->ActiveNumber();
    else
        poly->ActiveNumber(false);
}

void UIBoard::DoSetPolyStatus(float scale, bool onlyColor) {
    ++statusRefreshes_;
    for (UIPoly* poly : polyList) AutoPolyColor(poly, scale, onlyColor);
}

// Refreshes the pieces and then takes one frame, so a loop that awaits it advances once per frame
// without a wait of its own.
engine::Routine UIBoard::SetPolyStatus(float scale, bool onlyColor) {
    DoSetPolyStatus(scale, onlyColor);
    co_await engine::NextFrame{};
}

// The labels of the unplaced pieces: shown only while the number switch is on and the camera is in
// past the number zoom; hiding always goes through, whatever the zoom.
void UIBoard::ActiveAllNumber(bool isShow) {
    const bool show = isShow && !IsNoNumberGameMode() && NumberSwitchOn() && numberShowScale < cameraViewScale;
    for (UIPoly* poly : polyList)
        if (!(polySaver && polySaver->isPainted(poly->index))) poly->ActiveNumber(show);
}

// The home view is the farthest out one can go, unless minScale is larger still.
float UIBoard::MinZoom() const { return std::max(minScale, boardCamera.HomeScale()); }

// Limits the zoom from below only. Callers apply the upper limit, because a pinch may go beyond
// maxScale for a while and the wheel and keys may not.
void UIBoard::ApplyZoomStep(float x) {
    cameraViewScale = std::max(x, MinZoom());
    boardCamera.Zoom(cameraViewScale);
    boardCamera.KeepFocusOnPicture();
    const float s = cameraViewScale;
    // The walk over all pieces is made only when this step crosses the number zoom. If that were
    // 2, going from 1.9 to 2.1 would refresh them and going from 2.1 to 2.4 would not.
    if ((lastViewScale < numberShowScale && s > numberShowScale) || (lastViewScale > numberShowScale && s < numberShowScale))
        DoSetPolyStatus(s, false);
    lastViewScale = s;
}

// ---------------------------------------------------------------- camera routines

engine::Routine UIBoard::ZoomPoly(float scale, float duration, bool onlyColor, std::function<void()> callback) {
    // The zoom switch follows the requested zoom at once, even if the call ends on the next line.
    // In that case the callback does not run either.
    if (uiGame) uiGame->SetZoom(scale >= minMatchScale);
    if (scaling) co_return;  // the running zoom lets the labels back in when it ends
    delayNumberVisible = true;
    scaling = true;
    float t = 0;
    while (t < duration) {
        // The share rises slowly at first and applies to the distance still left. Halfway through
        // it is (1 - cos 45°) * 0.5, about 0.15 of the remainder.
        const float lerp = 1 - std::cos(t / duration * kPi / 2);
        cameraViewScale = cameraViewScale + lerp * (scale - cameraViewScale) * (t / duration);
        boardCamera.Zoom(cameraViewScale);
        co_await SetPolyStatus(cameraViewScale, onlyColor);
        t += engine::Time::deltaTime();
    }
    // The easing only approaches the target, so the camera is set to it exactly once the time is
    // up.
    boardCamera.Zoom(scale);
    scaling = false;
    co_await engine::NextFrame{};
    delayNumberVisible = false;
    ActiveAllNumber(true);
    if (callback) callback();
}

engine::Routine UIBoard::CenterPoly(UIPoly* poly, float duration, bool callByHint) {
    // A little closer than the piece's label needs, and never below 2: a label readable at 2.5
    // gives 2.7, one at 1.2 gives 2.
    const float z = std::max(poly->numberVisibleScale + 0.2f, 2.0f);
    StartRoutine(ZoomPoly(z, duration, false));
    engine::Transform* cam = boardCamera.transform();
    if (!cam) co_return;
    const glm::vec3 c = poly->GetCenterPosition();
    const glm::vec2 p0(cam->position());
    // The camera aims below the piece, so the piece appears above the middle of the view. Dividing
    // by z keeps that offset equal on screen: 100 board units at zoom 2, 50 at zoom 4.
    const glm::vec2 target(c.x, c.y - 200 / z);
    for (float t = 0; t < duration; t += engine::Time::fixedDeltaTime()) {
        const glm::vec2 p = p0 + (target - p0) * (t / duration);
        // Only x and y belong to this routine. The depth is read anew at each step because
        // ZoomPoly is changing it at the same time.
        cam->SetPosition({p.x, p.y, cam->position().z});
        co_await engine::NextFixedStep{};
    }
    cam->SetPosition({target.x, target.y, cam->position().z});
    boardCamera.Zoom(z);
    if (callByHint) Messenger::Broadcast(GameEvent::GAME_HINT_SCALE_END);
}

engine::Routine UIBoard::CenterPolyParent(float z) {
    // Zoom and pan run side by side and both take 0.4 seconds, so they have to be changed
    // together.
    StartRoutine(ZoomPoly(z, 0.4f, false));
    engine::Transform* cam = boardCamera.transform();
    if (!cam) co_return;
    const glm::vec2 p0(cam->position());
    // The home view lays the picture between the view's edges and the tray; any other zoom puts
    // its middle at the point looked at.
    const glm::vec2 target =
        std::abs(z - boardCamera.HomeScale()) < 1e-4f
            ? boardCamera.HomePosition()
            : boardCamera.PositionFocusing((boardCamera.pictureMin + boardCamera.pictureMax) * 0.5f, z);
    for (float t = 0; t < 0.4f; t += engine::Time::fixedDeltaTime()) {
        const glm::vec2 p = p0 + (target - p0) * (t / 0.4f);
        cam->SetPosition({p.x, p.y, cam->position().z});
        co_await engine::NextFixedStep{};
    }
    cam->SetPosition({target.x, target.y, boardCamera.GetCameraDistanceByScale(z)});
}

void UIBoard::ShowWholePicture() {
    boardCamera.Reset();
    // Both scales are set, so that the next zoom step does not compare against the view from
    // before and see a crossing that was not made.
    cameraViewScale = lastViewScale = boardCamera.HomeScale();
    if (!polyList.empty()) DoSetPolyStatus(cameraViewScale, false);
}

// Takes pieces in path order and reports whether a camera move was started. False means there is
// no record, the picture is finished or nothing on the board is left to place.
bool UIBoard::ShowFirstUnplaced() {
    if (!polySaver || IsFinished()) return false;
    for (UIPoly* poly : polyList)
        if (!polySaver->isPainted(poly->index)) {
            StartRoutine(StartGameHint(poly, true));
            return true;
        }
    return false;
}

engine::Routine UIBoard::StartGameHint(UIPoly* poly, bool hasBlink) {
    delayNumberVisible = true;
    float z = minMatchScale;
    // The largest of the three wins: if the piece reads at 2.4, the median is 3.1 and
    // minMatchScale is 2, the camera goes to 3.1. Without numbers there is nothing to read and
    // minMatchScale is enough.
    if (!IsNoNumberGameMode()) z = std::max({poly->numberVisibleScale, minMatchScale, ReadableScale()});
    if (uiGame) uiGame->SetZoom(z >= minMatchScale);
    engine::Transform* cam = boardCamera.transform();
    if (!cam) co_return;
    // The piece comes to the point the player looks at, a little above the view's middle.
    const glm::vec3 c = poly->GetCenterPosition();
    const glm::vec3 p0 = cam->position();
    const glm::vec3 target(boardCamera.PositionFocusing(glm::vec2(c), z), boardCamera.GetCameraDistanceByScale(z));
    for (float t = 0; t < 0.3f; t += engine::Time::deltaTime()) {
        cam->SetPosition(p0 + (target - p0) * (t / 0.3f));
        cameraViewScale = z * t / 0.3f;
        co_await SetPolyStatus(cameraViewScale, false);
    }
    cam->SetPosition(target);
    cameraViewScale = z;
    boardCamera.Zoom(z);
    co_await engine::NextFrame{};
    delayNumberVisible = false;
    ActiveAllNumber(true);
    Messenger::Broadcast(GameEvent::GAME_HINT_SCALE_END);
    // Leaves the grey picture switched on or off as it was and only takes its alpha to 0.
    ShowGrayImage(mPolyGrayImage && mPolyGrayImage->enabled(), 0);
    if (hasBlink) {
        // A wheel, pinch or key zoom clears this flag. While it is set, FollowViewShape keeps
        // hintPoly_ in view when the window changes shape.
        isHintActive = true;
        hintPoly_ = poly;
        poly->StartRoutine(poly->ShowBlinkColor());
    }
}

// ---------------------------------------------------------------- gestures

glm::vec2 UIBoard::PointerPosition() const {
    if (engine::Application::isMobilePlatform() && engine::Input::touchCount() > 0)
        return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

void UIBoard::OnPointerDown(engine::PointerEventData& data) {
    // A second finger during a press is ignored here, so the start point stays that of the first
    // one.
    if (isPointDown) return;
    isPointDown = true;
    mBeginTouchPosition = data.position;
    isMoving = isScale = false;
    mLastDoubleTouchDistance = mNewDoubleTouchDistance = 0;
    // Allows one "item_zoom" event per press, however often the fingers spread and close.
    zoomEventSent_ = false;
}

// A plain mouse wheel over the board zooms about the pointer: the point of the picture under it stays.
void UIBoard::WheelZoom() {
    const float a = engine::Input::scrollWheelAxis();
    if (a * 100 == 0) return;
    const glm::vec2 pointer = engine::Input::mousePosition();
    // The wheel counts only when the topmost graphic under the pointer belongs to this board, so
    // turning it over the tray does not zoom the picture.
    engine::Graphic* top = engine::UiRaycaster::RaycastTop(pointer);
    if (!top || top->gameObject()->GetComponentInParent<UIBoard>() != this) return;
    isHintActive = false;
    const float before = cameraViewScale;
    ApplyZoomStep(std::min(a + before, maxScale));
    const float after = cameraViewScale;
    const glm::vec2 screen = engine::Canvas::ScreenSize();
    const float unitsPerPixel = 1280.0f / screen.y;
    const glm::vec2 fromCentre = pointer - screen * 0.5f;
    // Zooming about the centre pushes a point outwards by after / before, and this pan takes that
    // back. On a screen 1280 pixels high, 100 pixels right of the centre, going from 2 to 3 moves
    // by -100 * (1.5 - 1) = -50 units. `after` is read back because ApplyZoomStep may have limited
    // the zoom.
    boardCamera.Move(glm::vec3(-fromCentre * unitsPerPixel * (after / before - 1), 0));
    if (uiGame) uiGame->SetZoom(after >= minMatchScale);
}

void UIBoard::Update() { KeyControls(); }

void UIBoard::FixedUpdate() {
    // Runs before the early returns below, so a finished picture also adapts to a new window shape
    // although it takes no zoom or drag.
    FollowViewShape();
    if (!isPointDown && !IsFinished() && !engine::Application::isMobilePlatform()) WheelZoom();
    if (!isPointDown || IsFinished()) return;
    const float W = ScreenWidth();
    if (engine::Application::isMobilePlatform()) {
        const int touches = engine::Input::touchCount();
        if (touches == 1 && !isMoving && !isScale) {
            // A finger has to travel a fiftieth of the interface width before the press becomes a
            // drag: 14.4 pixels at 720, 21.6 at 1080. This keeps a shaky tap from moving the
            // picture.
            if (glm::distance(engine::Input::GetTouch(0).position, mBeginTouchPosition) >= W / 50) isMoving = true;
        } else if (touches >= 2) {
            if (!isScale && !zoomEventSent_ && polySaver) {
                UmengEvent::Instance()->UmengOnEvent("item_zoom", polySaver->fileName);
                zoomEventSent_ = true;
            }
            isScale = true;
            isHintActive = false;
            mNewDoubleTouchDistance = glm::distance(engine::Input::GetTouch(0).position, engine::Input::GetTouch(1).position);
            // Zero stands for no distance measured yet. Starting from the present one makes the
            // first difference 0, so the picture does not jump when the second finger lands.
            if (mLastDoubleTouchDistance == 0) mLastDoubleTouchDistance = mNewDoubleTouchDistance;
            const float diff = mNewDoubleTouchDistance - mLastDoubleTouchDistance;
            // The last distance is updated only when a step is applied, so slow spreading adds up
            // until it reaches the threshold instead of being lost.
            if (std::abs(diff) >= W / 80) {
                const float s = cameraViewScale;
                // The power makes a pinch stronger the closer the view is. Spreading by a tenth of
                // the width adds 0.1 at zoom 1 but 0.1 * 8 = 0.8 at zoom 4. The extra 1.5 above
                // maxScale is given back in OnPointerUp.
                ApplyZoomStep(std::min(s + diff / W * std::pow(s, 1.5f), maxScale + 1.5f));
                mLastDoubleTouchDistance = mNewDoubleTouchDistance;
            }
        }
        return;
    }
    if (!engine::Input::GetMouseButton(0)) return;
    const float a = engine::Input::scrollWheelAxis();
    if (a * 100 != 0) {
        // Also keeps this press from turning into a drag, as the movement test below requires
        // isScale to be unset.
        isScale = true;
        isHintActive = false;
        ApplyZoomStep(std::min(a + cameraViewScale, maxScale));
    } else if (!isMoving && !isScale) {
        if (glm::distance(engine::Input::mousePosition(), mBeginTouchPosition) >= W / 80) isMoving = true;
    }
}

// The keyboard of a desktop, while the game screen is on top: + and - zoom about the point looked
// at (a press a step, a held key on and on), the arrows pan; both within the range and the limits
// of the pointer's gestures.
void UIBoard::KeyControls() {
    using engine::Input;
    using engine::KeyCode;
    // Keys pause during a press and while ZoomPoly runs, since those change the same zoom.
    if (!polySaver || isPointDown || scaling || IsFinished() || polyList.empty()) return;
    if (uiGame && UIDialog::CurrentTopDialog() && UIDialog::CurrentTopDialog() != uiGame) return;
    const float dt = engine::Time::deltaTime();
    float factor = 1;
    // A press is one step, 2 to 2.5, and Minus divides by the same factor to return to 2. Held,
    // the key adds 1.5 times the frame time, so a frame of 1/60 second gives a factor of 1.025.
    if (Input::GetKeyDown(KeyCode::Plus)) factor *= 1.25f;
    else if (Input::GetKey(KeyCode::Plus)) factor *= 1 + 1.5f * dt;
    if (Input::GetKeyDown(KeyCode::Minus)) factor /= 1.25f;
    else if (Input::GetKey(KeyCode::Minus)) factor /= 1 + 1.5f * dt;
    if (factor != 1) {
        isHintActive = false;
        // Read before the zoom changes, because the camera position that shows this point depends
        // on the scale and is worked out again afterwards.
        const glm::vec2 focus = boardCamera.Focus();
        ApplyZoomStep(std::min(cameraViewScale * factor, maxScale));
        if (engine::Transform* cam = boardCamera.transform()) {
            const glm::vec2 p = boardCamera.PositionFocusing(focus, cameraViewScale);
            cam->SetPosition({p.x, p.y, cam->position().z});
            boardCamera.KeepFocusOnPicture();
        }
        if (uiGame) uiGame->SetZoom(cameraViewScale >= minMatchScale);
    }
    // Opposite arrows held together cancel out.
    const glm::vec2 arrows(static_cast<float>(Input::GetKey(KeyCode::Right)) - static_cast<float>(Input::GetKey(KeyCode::Left)),
                           static_cast<float>(Input::GetKey(KeyCode::Up)) - static_cast<float>(Input::GetKey(KeyCode::Down)));
    if (arrows != glm::vec2(0)) {
        // The view goes the arrow's way at most of its height a second, as a steady drag would take it.
        constexpr float kViewsPerSecond = 0.8f;
        // Move takes the direction in which a drag pulls the picture, the reverse of where the
        // view goes, hence the minus. The speed is 1280 * 0.8 = 1024 board units a second at any
        // frame rate.
        boardCamera.Move(glm::vec3(-arrows * (1280.0f * kViewsPerSecond * dt), 0));
        if (uiGame) uiGame->SetZoom(true);
    }
}

void UIBoard::FollowViewShape() {
    // A blinking piece stays in view across a turn; otherwise the point the player looked at.
    const bool hinted = isHintActive && hintPoly_ && GetPolyByIndex(hintPoly_->index) == hintPoly_;
    const glm::vec2 piece = hinted ? glm::vec2(hintPoly_->GetCenterPosition()) : glm::vec2(0);
    float scale = cameraViewScale;
    if (!boardCamera.FollowViewShape(scale, hinted ? &piece : nullptr)) return;
    if (IsFinished()) {
        // The finishing layout keeps its picture at zoom 1, in the middle.
        scale = 1;
        const glm::vec2 p = boardCamera.PositionFocusing((boardCamera.pictureMin + boardCamera.pictureMax) * 0.5f, 1);
        if (engine::Transform* cam = boardCamera.transform()) cam->SetPosition({p.x, p.y, boardCamera.GetCameraDistanceByScale(1)});
    }
    const float before = lastViewScale;
    cameraViewScale = lastViewScale = scale;
    // Because lastViewScale is written directly here, the crossing of the number zoom has to be
    // tested by hand. Otherwise the labels would keep the look of the old scale.
    if ((before < numberShowScale) != (scale < numberShowScale) && !polyList.empty()) DoSetPolyStatus(scale, false);
    if (uiGame) uiGame->SetZoom(scale >= minMatchScale);
}

void UIBoard::OnDrag(engine::PointerEventData&) {
    if (!isMoving) return;
    // Screen pixels to board units at zoom 1: 1280 units fill the screen height.
    const float unitsPerPixel = 1280.0f / static_cast<float>(engine::Canvas::ScreenSize().y);
    const glm::vec2 now = PointerPosition();
    const glm::vec2 diff = (now - mBeginTouchPosition) * unitsPerPixel;
    boardCamera.Move(glm::vec3(diff, 0));
    // The start point moves along with the pointer, so each event pans only by the distance
    // covered since the one before.
    mBeginTouchPosition = now;
    if (uiGame) uiGame->SetZoom(true);
}

void UIBoard::OnPointerUp(engine::PointerEventData& data) {
    if (!isPointDown) return;
    isPointDown = isMoving = isScale = false;
    mLastDoubleTouchDistance = mNewDoubleTouchDistance = 0;
    // For a press begun on a finished picture FixedUpdate never sets isMoving, so
    // mBeginTouchPosition is still where the press started and the distance is that of the whole
    // gesture.
    if (IsFinished()) {
        // A tap (not a swipe) skips the repaint.
        if (glm::distance(data.position, mBeginTouchPosition) < ScreenWidth() / 50) SkipRepaint();
        return;
    }
    // A pinch may overshoot the closest zoom and springs back; no control goes below the whole
    // picture, so nothing springs up.
    if (cameraViewScale >= maxScale) {
        // ZoomPoly does not write lastViewScale, so it is set to the goal in advance for the next
        // crossing test. With a maximum of 5, a pinch that ended at 6.2 goes back to 5 in 0.2
        // seconds.
        lastViewScale = maxScale;
        StartRoutine(ZoomPoly(maxScale, 0.2f));
    }
}

// ---------------------------------------------------------------- target events and placing

void UIBoard::OnTargetPolyFinded(UIPoly* poly) {
    isTargetPolyHighlight = true;
    poly->transform()->SetAsLastSibling();
}

void UIBoard::OnTargetPolyMiss(UIPoly* poly) {
    isTargetPolyHighlight = false;
    // Gives the piece the look that its state and the present zoom call for, undoing the
    // highlight.
    AutoPolyColor(poly, cameraViewScale, false);
}

void UIBoard::OnTargetPolyPainted(UIPoly* poly) {
    poly->ChangeMaterial(poly->mHighLayerMaterial);
    poly->ChangeColor(poly->svgColor, -1);
    poly->ActiveNumber(false);
    poly->ActiveStroke(false);
    ShowMatchEffect(poly);

    isTargetPolyHighlight = false;
    if (!polySaver) return;
    // Must precede CheckFinish, which reads these statuses; otherwise the last piece would still
    // count as open.
    polySaver->polys[poly->index] = DataLevelSave::polyStatus::RIGHT;
    DataLevel::Instance()->AddSaveTask(polySaver->fileName, polySaver);
    if (CheckFinish()) {
        // Set before the routine and the message, because IsFinished reads this flag and with it
        // the gesture code decides to stand still.
        DataLevel::Instance()->SetFinishedLevel(polySaver->fileName, true);
        UmengEvent::Instance()->UmengOnEvent("picture_complete", polySaver->fileName);
        finishRoutine = StartRoutine(PlayFinishGame());
        Messenger::Broadcast(GameEvent::GAME_FINISHED);
    } else if (uiGame) {
        DataStatistics::Instance()->SetRestPoly(polySaver->fileName, uiGame->GetRestPoly());
    }
}

void UIBoard::ShowMatchEffect(UIPoly* poly) {
    PlaySound(GameSound::SOUND_MATCH);
    poly->ActiveNumber(false);
    if (effectPoly) engine::Destroy(effectPoly->gameObject());
    // A second copy of the piece, used for its outline and sparks only. It stays out of polyList,
    // so neither the repaint nor the finish test counts it.
    UIPoly* effect = UIPoly::Create(mPolyListParent, poly->points(), poly->svgColor, poly->index, false, false, this);
    effect->Draw(1, true);
    effect->ActiveMesh(false);
    effect->ActiveNumber(false);
    effect->ActiveStroke(true);
    // Dividing by the zoom keeps the line equally thick on screen: 3 units at zoom 1, 1 unit at
    // zoom 3.
    effect->ChangeLine(poly->svgColor, 3 / cameraViewScale, -1);
    effect->ActiveEffect(true);
    effect->transform()->SetPosition(poly->transform()->position());
    effectPoly = effect;
    StartRoutine(DestroyEffectLater(effect->gameObject()));
}

// Takes a Ref because the next match or Reset may destroy the effect within the half second; Get
// then yields null and nothing is left to do.
engine::Routine UIBoard::DestroyEffectLater(engine::Ref<engine::GameObject> effect) {
    co_await engine::WaitSeconds{0.5f};
    if (engine::GameObject* go = effect.Get()) {
        // Cleared only when it still points at this effect, so that a newer one keeps its pointer.
        if (effectPoly && effectPoly->gameObject() == go) effectPoly = nullptr;
        engine::Destroy(go);
    }
}

glm::vec4 UIBoard::PictureScreenRect() const {
    engine::Camera* camera = boardCamera.camera;
    if (!camera || polyList.empty()) return glm::vec4(0);
    // The bounds start inside out, so the first corner sets both of them. The early return above
    // keeps these extremes from being handed out when there are no pieces.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (UIPoly* p : polyList) {
        glm::vec3 c[4];
        p->mRect->GetWorldCorners(c);
        for (const glm::vec3& k : c) {
            const glm::vec2 sp(camera->WorldToScreenPoint(k));
            lo = glm::min(lo, sp);
            hi = glm::max(hi, sp);
        }
    }
    return {lo.x, lo.y, hi.x, hi.y};
}

bool UIBoard::CheckFinish() const {
    if (!polySaver) return false;
    // A WRONG status holds the picture open in any case, a NONE only if its piece is on the board.
    // With piece 3 of 5 left out and the other four RIGHT, the picture is finished. On a board
    // without pieces a NONE still counts as open.
    for (const auto& [index, status] : polySaver->polys) {
        if (status == DataLevelSave::polyStatus::WRONG) return false;
        // A piece that could not be built can never be placed; it must not hold the picture open.
        if (status == DataLevelSave::polyStatus::NONE && (byIndex_.empty() || byIndex_.count(index))) return false;
    }
    return true;
}

bool UIBoard::IsFinished() const {
    // Asks the stored flag instead of the statuses, so it turns true only after SetFinishedLevel
    // has run.
    return polySaver && DataLevel::Instance()->isFinishedLevel(polySaver->fileName);
}

void UIBoard::OnGameReady() {
    if (IsFinished()) finishRoutine = StartRoutine(PlayFinishGame());
}

void UIBoard::AutoComplete() {
    if (!polySaver) return;
    isHintActive = false;
    // Changes the record only; the pieces take their colours when PlayFinishGame repaints them.
    for (auto& [index, status] : polySaver->polys) status = DataLevelSave::polyStatus::RIGHT;
    DataLevel::Instance()->AddSaveTask(polySaver->fileName, polySaver);
    DataLevel::Instance()->SetFinishedLevel(polySaver->fileName, true);
    finishRoutine = StartRoutine(PlayFinishGame());
    Messenger::Broadcast(GameEvent::GAME_FINISHED);
}

// ---------------------------------------------------------------- finishing

engine::Routine UIBoard::PlayFinishGame() {
    PlaySound(GameSound::SOUND_FINISHED);
    if (uiGame) uiGame->HideTools();
    co_await CenterPolyParent(1);
    co_await engine::WaitSeconds{0.5f};
    // When a rating prompt is due the repaint waits for the player to close it.
    if (uiGame && uiGame->hooks.showRate && OndrelSDK::RateController::Instance()->IsShowRate()) {
        // Shared with the callback, so the flag still exists if the prompt closes after this
        // routine has been stopped.
        auto closed = std::make_shared<bool>(false);
        uiGame->hooks.showRate(Callback<>([closed] { *closed = true; }));
        while (!*closed) co_await engine::NextFrame{};
    }
    co_await PaintOneByOne();
}

engine::Routine UIBoard::PaintOneByOne() {
    ShowGrayImage(false, 0);
    for (UIPoly* poly : polyList) {
        poly->ChangeMaterial(poly->mAlphaMaterial);
        poly->ActiveMesh(false);
        poly->ActiveStroke(true);
    }
    const int n = static_cast<int>(polyList.size());
    // Limits the repaint to 60 pauses of 0.1 seconds, about six seconds however many pieces there
    // are. 50 pieces give a step of 1 and 50 pauses, 300 give a step of 6 and again 50.
    const int step = n / 60 + 1;
    repaintPauses_ = 0;
    repainting_ = true;
    for (int i = 0; i < n; ++i) {
        // Not awaited, so the fades of neighbouring pieces overlap and the last ones are still
        // running when GAME_FINISH_ANIM_END goes out.
        StartRoutine(ShowPolyColor(polyList[i]));
        if (i % step == 0) {
            ++repaintPauses_;
            co_await engine::WaitSeconds{0.1f};
        }
    }
    repainting_ = false;
    Messenger::Broadcast(GameEvent::GAME_FINISH_ANIM_END);
}

void UIBoard::SkipRepaint() {
    // The flag is cleared both here and at the natural end, so the end of one repaint is announced
    // once, whichever comes first.
    if (!repainting_) return;
    repainting_ = false;
    StopFinishedAnim();
    Messenger::Broadcast(GameEvent::GAME_FINISH_ANIM_END);
}

engine::Routine UIBoard::ShowPolyColor(UIPoly* poly) {
    poly->ActiveStroke(false);
    const glm::vec4 white(1), target = poly->svgColor;
    // Starts at 0.1, so the first colour is already a fifth of the way from white to the target. A
    // set dontPlayFinishAnim ends the loop early, and the line after it still gives the full
    // colour.
    for (float t = 0.1f; t < 0.5f && !dontPlayFinishAnim; t += engine::Time::deltaTime()) {
        poly->ChangeColor(white + (target - white) * (t / 0.5f), -1);
        co_await engine::NextFrame{};
    }
    poly->ChangeColor(target, -1);
}

void UIBoard::StopFinishedAnim() {
    // Stops only the sequence itself. The fades it started are routines of their own and end
    // through dontPlayFinishAnim, which stays set until the next StartGame.
    StopRoutine(finishRoutine);
    repainting_ = false;
    dontPlayFinishAnim = true;
    for (UIPoly* poly : polyList) {
        poly->ChangeColor(poly->svgColor, -1);
        poly->ActiveStroke(false);
    }
}

engine::Routine UIBoard::TakeScreenshot(std::function<void(const engine::Image&)> callback) {
    const bool finished = IsFinished();
    if (finished) StopFinishedAnim();
    ActiveAllNumber(false);
    co_await engine::EndOfFrame{};
    if (!boardCamera.camera || !polySaver) co_return;
    engine::Camera* cam = boardCamera.camera;
    // Moves the game's own camera to zoom 1 and leaves it there; only its target texture is put
    // back afterwards.
    cam->transform()->SetPosition({0, 0, boardCamera.originFocalDist});
    boardCamera.Zoom(1);
    DoSetPolyStatus(1, true);
    // Placed pieces look as they do on the board and in the finished picture: colour, no outline.
    for (UIPoly* poly : polyList)
        if (polySaver->isPainted(poly->index)) poly->ActiveStroke(false);
    if (!finished) ShowGrayImage(true, 1);

    // At zoom 1 the view is 1280 board units high, so in this size one unit is one pixel and the
    // read below can be given in board units.
    auto target = std::make_shared<engine::RenderTexture>(720, 1280, 24);
    auto previous = cam->targetTexture();
    cam->SetTargetTexture(target);
    engine::Image image;
    try {
        cam->Render();
        // The square read is the picture's own, so a thumbnail has no strip of the board along an edge.
        const glm::vec3 p = cam->transform()->position();
        // With the camera at the origin and the picture's centre at y 64, the square starts at x
        // 104 and y 384 + 64 = 448. The camera's offset is subtracted because the picture shifts
        // the other way in the image.
        image = target->ReadPixels(static_cast<int>((720 - 512) / 2 - p.x),
                                   static_cast<int>((1280 - 512) / 2 + PICTURE_CENTRE_Y - p.y), 512, 512);
    } catch (...) {
        // Without this the game camera would go on drawing into the off-screen image after a
        // failed read.
        cam->SetTargetTexture(previous);
        target->Release();
        throw;
    }
    cam->SetTargetTexture(previous);
    target->Release();
    // Leaving the picture never depends on the disk: a thumbnail that cannot be written (a full
    // disk, its name taken by a folder) keeps the one written before, and the game goes on.
    const std::string path = engine::Paths::persistentDataPath() + "/U" + polySaver->fileName + ".png";
    try {
        image.SavePng(path);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("mosalo: the thumbnail is not saved: ") + e.what());
    }
    // Runs even when the file could not be written, with the image still in memory.
    if (callback) callback(image);
}

// ---------------------------------------------------------------- helpers

void UIBoard::ShowGrayImage(bool show, float alpha) {
    if (!mPolyGrayImage) return;
    mPolyGrayImage->SetEnabled(show);
    // The texture is looked up only when the picture differs from the one loaded last; otherwise
    // just the alpha below changes.
    if (show && polySaver && grayFile_ != polySaver->fileName) {
        // The picture's grey thumbnail: from the texture pool once the loading scene has filled it,
        // else straight from Textures/gray/ (the stand-alone play scene has no loading scene).
        std::shared_ptr<engine::Texture> texture = TexturePool::Instance()->GetTexture(polySaver->fileName);
        if (!texture) {
            const std::string file = engine::Assets::ResolvePath("Textures/gray/" + polySaver->fileName,
                                                                 engine::Assets::ImageExtensions());
            if (!file.empty()) texture = engine::Texture::LoadFile(file);
        }
        if (!texture) {
            // Without a texture the quad would appear as a plain square behind the pieces, so it
            // is hidden. grayFile_ stays as it was, and the next call tries again.
            mPolyGrayImage->SetEnabled(false);
            return;
        }
        mPolyGrayImage->material()->SetTexture(texture);
        grayFile_ = polySaver->fileName;
    }
    mPolyGrayImage->material()->SetFloat("_Alpha", alpha);
}

void UIBoard::PlaySound(const char* name) { AudioSourcePool::Instance()->PlaySound(name); }
