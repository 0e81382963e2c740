/*
 * Turns a tray button into a draggable puzzle piece and settles where it lands. A press is timed
 * in FixedUpdate; until CanDrag agrees, movement is passed on to the tray's scroll rect, and after
 * that DuplicatePoly lifts the button out of the tray and OnDrag carries it. While it moves, the
 * board learns by message when the piece enters or leaves the match area, and the release reads
 * the board's highlight flag and isUseHint to choose between painting, spending a hint and flying
 * back. Both endings go through ReturnToBottom, which undoes the lift, so state saved in
 * DuplicatePoly must stay untouched until then.
 */
#include "puzzle/UIPolyButton.h"

#include <algorithm>
#include <cmath>

#include "common/GameEvents.h"
#include "common/Messenger.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/ItemHint.h"
#include "puzzle/ItemsManager.h"
#include "puzzle/PlayMath.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "puzzle/UIPoly.h"

namespace {

using play::kPi;
using play::Num;

// Screen pixels per reference pixel.
float RefScale() { return engine::Canvas::ScreenScale(); }

// Reads as zero when there is no ItemHint instance, so a drop on the hint target then counts as
// having no hints left.
int HintCount() { return ItemHint::Instance() ? ItemHint::Instance()->getCount() : 0; }

}  // namespace

// The new button has no piece yet; SetPoly supplies it. The parent is remembered because a lifted
// button leaves it and has to find its way back.
UIPolyButton* UIPolyButton::Create(engine::Transform* parent, UIGame* game, UIBoard* board) {
    engine::GameObject* go = engine::Templates::Instantiate(TEMPLATE_PATH, parent);
    auto* button = go->GetComponent<UIPolyButton>();
    if (!button) throw std::logic_error("template Prefabs/UIPolyButton has no UIPolyButton");
    go->transform()->SetLocalPosition({0, 0, POLY_LAYER_1});
    go->transform()->SetLocalScale(glm::vec3(1));
    button->mParent = parent;
    button->uiGame = game;
    button->uiBoard = board;
    return button;
}

// The game screen holds a plain pointer to the lifted button, so a button destroyed in mid-drag
// clears it here rather than leaving it dangling.
void UIPolyButton::OnDestroy() {
    if (uiGame && uiGame->curPolyButton == this) uiGame->curPolyButton = nullptr;
}

float UIPolyButton::BoardScale() const { return uiBoard ? uiBoard->cameraViewScale : 1.0f; }

// Must run before the button can be lifted, since lifting, dragging and both flights use mPoly
// without a null check. mPoly is the tray's copy; targetPoly is the board's own piece with the
// same index and may be null, in which case the drag can never match.
void UIPolyButton::SetPoly(UIPoly* poly) {
    mPoly = poly;
    poly->ChangeMaterial(poly->mHighLayerMaterial);
    poly->ChangeLayer(Define::PolyLayer::poly2);
    if (mIndex) mIndex->SetText(std::to_string(poly->index));
    // By index, not by list position: a piece the board could not build leaves no gap in the list.
    targetPoly = uiBoard ? uiBoard->GetPolyByIndex(poly->index) : nullptr;
}

void UIPolyButton::SetNumberShow(bool isShow) {
    if (mIndex) mIndex->gameObject()->SetActive(isShow);
}

// In the mode without numbers the board's minimum match scale is used. Otherwise the piece's draw
// factor is scaled by 400 over the longer side of the button: factor 0.5 on a 200 by 160 button
// gives 0.5 * 400 / 200 = 1.
float UIPolyButton::GetPolyButtonScale() const {
    if (uiBoard && uiBoard->IsNoNumberGameMode()) return uiBoard ? uiBoard->minMatchScale : 2.5f;
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    const glm::vec2 size = rect ? rect->rect().size() : glm::vec2(200);
    return mPoly->drawFactor * 400 / std::max(size.x, size.y);
}

// Centres a screen rectangle on the target, sized by the target's bounds times three quarters of
// the sum of board zoom and button scale. With both scales and the screen scale at 1, k is 1.5, so
// a 100 by 60 piece accepts drops within 75 pixels sideways and 45 up or down. Without a target or
// camera the previous area stays.
void UIPolyButton::SetMatchArea() {
    engine::Camera* camera = uiBoard ? uiBoard->boardCamera.camera : nullptr;
    if (!targetPoly || !camera) return;
    const glm::vec2 wh = targetPoly->boundsSize();
    const glm::vec3 sp = camera->WorldToScreenPoint(targetPoly->transform()->position());
    const float k = RefScale() * (BoardScale() + polyButtonScale) * 0.75f;
    matchArea = {sp.x - wh.x * k / 2, sp.y - wh.y * k / 2, sp.x + wh.x * k / 2, sp.y + wh.y * k / 2};
}

bool UIPolyButton::IsInMatchArea(glm::vec2 p) const {
    return matchArea.x <= p.x && p.x <= matchArea.z && matchArea.y <= p.y && p.y <= matchArea.w;
}

// Two gestures lift a piece: holding for half a second within 5 reference pixels of the press
// point, or moving 100 reference pixels up or down at any speed. At a screen scale of 2 these are
// 10 and 200 screen pixels. A sideways swipe meets neither, which leaves it to scroll the tray.
bool UIPolyButton::CanDrag(float x, float y) const {
    const float held = static_cast<float>(engine::Time::time()) - pointTime;
    const float still = 5 * RefScale();
    if (held >= 0.5f && std::abs(x - mBeginTouchPosition.x) <= still && std::abs(y - mBeginTouchPosition.y) <= still)
        return true;
    return std::abs(y - mBeginTouchPosition.y) >= 100 * RefScale();
}

bool UIPolyButton::IsUseHint(glm::vec2 p) const {
    // With the hint switch off the bulb is no drop target: a piece let go there spends nothing.
    if (!uiGame || !uiGame->gToggleHintsPos || !uiGame->IsHintTargetLive()) return false;
    // The reach is a full width to each side of the centre but half a height up and down: at
    // screen scale 1 a 100 by 80 target accepts x within 100 and y within 40.
    const glm::vec2 size = uiGame->gToggleHintsPos->rect().size();
    const glm::vec2 c(uiGame->gToggleHintsPos->position());
    const float W = RefScale();
    return std::abs(p.x - c.x) <= size.x * W && std::abs(p.y - c.y) <= size.y * W / 2;
}

// ---------------------------------------------------------------- lifting

void UIPolyButton::OnPointerDown(engine::PointerEventData& data) {
    isPointDown = true;
    isDragging = false;
    mBeginTouchPosition = data.position;
    pointTime = static_cast<float>(engine::Time::time());
}

// Polls the pointer because a finger held still sends no drag events, yet the hold must lift the
// piece. On a phone or tablet the first touch replaces the mouse position. Clearing isPointDown
// makes the lift happen once per press.
void UIPolyButton::FixedUpdate() {
    if (!isPointDown || isDragging) return;
    glm::vec2 p = engine::Input::mousePosition();
    if (engine::Application::isMobilePlatform() && engine::Input::touchCount() > 0) p = engine::Input::GetTouch(0).position;
    if (!CanDrag(p.x, p.y)) return;
    isPointDown = false;
    isDragging = true;
    // Any leftover scrolling is stopped, as OnDrag no longer feeds the scroll rect from here on.
    if (uiGame && uiGame->mScrollRect) uiGame->mScrollRect->StopMovement();
    if (ItemsManager::Instance()->hintEnabled && uiGame && uiGame->isHintOn) ItemHint::Instance()->Show(targetPoly);
    DuplicatePoly();
}

// Performs the lift. The world position is kept for the flight back, and the sibling index and
// local position for the return to the slot; all three must be read before the button changes
// parent.
void UIPolyButton::DuplicatePoly() {
    originDrawFactor = mPoly->drawFactor;
    const float s = BoardScale();
    engine::Log::Info("mosalo: camera scale = " + Num(s));
    originPosition = transform()->position();
    if (uiGame) uiGame->curPolyButton = this;

    slotIndex_ = transform()->GetSiblingIndex();
    slotLocalPosition_ = transform()->localPosition();
    if (uiGame) {
        transform()->SetParent(uiGame->transform(), true);
        const glm::vec3 p = transform()->localPosition();
        transform()->SetLocalPosition({p.x, p.y, POLY_LAYER_2});
    }
    // An empty button takes over the vacated slot in the tray. It goes after 0.4 s, or earlier if
    // the piece is returned first.
    if (!dummyPoly && mParent) {
        dummyPoly = UIPolyButton::Create(mParent, uiGame, uiBoard);
        dummyPoly->transform()->SetSiblingIndex(slotIndex_);
    }
    SetMatchArea();
    engine::Log::Info("mosalo: match area x1=" + Num(matchArea.x) + " y1=" + Num(matchArea.y) + " x2=" + Num(matchArea.z) +
                      " y2=" + Num(matchArea.w) + " ");
    engine::Log::Info("mosalo: duplicatePoly scale = " + Num(polyButtonScale));

    mPoly->Draw((uiBoard && uiBoard->IsNoNumberGameMode()) ? s : polyButtonScale, false);
    StartRoutine(DestroyDummyLater());

    SetNumberShow(false);
    mPoly->ActiveStroke(false);
    if (!(uiBoard && uiBoard->IsNoNumberGameMode())) mPoly->SetNumberColor();
    // Greying the target's surroundings is a help for the zoomed-in board, so it needs areaHints
    // and a zoom of at least numberShowScale. An earlier timer is stopped first, giving this lift
    // its full 3 seconds.
    if (areaHints && uiBoard && s >= uiBoard->numberShowScale) {
        ShowRelativePoly();
        StopRoutine(relativePolyRoutine);
        relativePolyRoutine = StartRoutine(RevertRelativeLater());
    }
}

// ReturnToBottom may have removed the placeholder during the wait, hence the null check.
engine::Routine UIPolyButton::DestroyDummyLater() {
    co_await engine::WaitSeconds{0.4f};
    if (dummyPoly) engine::Destroy(dummyPoly->gameObject());
    dummyPoly = nullptr;
}

engine::Routine UIPolyButton::RevertRelativeLater() {
    co_await engine::WaitSeconds{3.0f};
    relativePolyRoutine = {};  // this routine is ending; nothing to stop
    RevertRelativePoly();
}

// ---------------------------------------------------------------- dragging

void UIPolyButton::OnBeginDrag(engine::PointerEventData& data) {
    if (uiGame && uiGame->mScrollRect) uiGame->mScrollRect->OnBeginDrag(data);
    if (uiGame && uiGame->IsHintTargetLive()) uiGame->IsShowToggleHints(true, 0);
}

// Before the lift the movement belongs to the scroll rect; afterwards it moves the button.
void UIPolyButton::OnDrag(engine::PointerEventData& data) {
    if (!isDragging) {
        if (uiGame && uiGame->mScrollRect) uiGame->mScrollRect->OnDrag(data);
        return;
    }
    // The button moves so that the piece itself (its centre, where the player sees it) lands on
    // the spot; the drop is judged there too.
    const glm::vec2 want = LiftedPieceAt(data.position, data.isMouse);
    const glm::vec3 at = transform()->position();
    const glm::vec2 piece(mPoly->transform()->position());
    transform()->SetPosition({at.x + want.x - piece.x, at.y + want.y - piece.y, at.z});
    const glm::vec2 p(mPoly->transform()->position());
    // The hint target outranks the match area: over it the method returns early and the board's
    // highlight is left as it was.
    if (IsUseHint(p)) {
        if (uiGame) uiGame->ShowToggleHintLightAni(true);
        isUseHint = true;
        return;
    }
    isUseHint = false;
    if (uiGame) uiGame->ShowToggleHintLightAni(false);
    if (!uiBoard || !targetPoly) return;
    const bool inside = IsInMatchArea(p);
    // Messages go out just when the highlight flag disagrees with the piece's position, not on
    // every move. This class never sets the flag itself; it relies on it changing in response. The
    // greying is reverted first, so that it does not recolour the target after the match was
    // announced.
    if (inside && !uiBoard->isTargetPolyHighlight) {
        RevertRelativePoly();
        Messenger::Broadcast(GameEvent::GAME_FINDED_POLY, targetPoly);
    } else if (!inside && uiBoard->isTargetPolyHighlight) {
        Messenger::Broadcast(GameEvent::GAME_MISS_POLY, targetPoly);
    }
}

void UIPolyButton::OnEndDrag(engine::PointerEventData& data) {
    if (uiGame && uiGame->mScrollRect) uiGame->mScrollRect->OnEndDrag(data);
    if (uiGame) {
        // When a hint is about to be spent the drop target is told to hide with a 0.35 s delay,
        // otherwise with none.
        uiGame->IsShowToggleHints(false, isUseHint && HintCount() > 0 ? 0.35f : 0.0f);
        uiGame->ShowToggleHintLightAni(false);
    }
}

// ---------------------------------------------------------------- release

void UIPolyButton::OnPointerUp(engine::PointerEventData&) {
    // A press that never became a lift ends here, with nothing to undo.
    isPointDown = false;
    if (!isDragging) return;
    if (uiBoard) uiBoard->StopHint();
    isDragging = false;
    // Tested before the highlight, which may still be set from before the piece reached the hint
    // target.
    if (isUseHint) {
        if (HintCount() <= 0) {
            StartRoutine(FlyBack());
            ItemHint::Instance()->showFetch();
        } else {
            // The board centres the target with the same 0.2 s that SnapAndPaint waits, so
            // PlayMatch reads the target's screen position after that wait.
            if (uiBoard && targetPoly) uiBoard->StartRoutine(uiBoard->CenterPoly(targetPoly, 0.2f, true));
            StartRoutine(SnapAndPaint(0.2f));
            ItemHint::Instance()->ReduceCount(1);
        }
    } else if (uiBoard && uiBoard->isTargetPolyHighlight) {
        StartRoutine(SnapAndPaint(0));
    } else {
        StartRoutine(FlyBack());
    }
}

engine::Routine UIPolyButton::SnapAndPaint(float delay) {
    if (delay > 0) co_await engine::WaitSeconds{delay};
    co_await PlayMatch();
    PaintAndRest();
}

// The paint message goes first, so ReturnToBottom colours the target according to its new state.
void UIPolyButton::PaintAndRest() {
    if (targetPoly) Messenger::Broadcast(GameEvent::GAME_PAINT_POLY, targetPoly);
    ReturnToBottom();
    // A placed piece's button stays hidden for the rest of the game.
    gameObject()->SetActive(false);
}

engine::Routine UIPolyButton::FlyBack() {
    co_await PlayNotMatch();
    ReturnToBottom();
}

// The piece is redrawn at board zoom before its centre is measured, since the distance to cover
// depends on the resized shape. The button then moves by that distance in 0.1 s, starting slowly:
// halfway through the time, 1 - cos(45°) puts it at about 29 percent.
engine::Routine UIPolyButton::PlayMatch() {
    mPoly->ActiveNumber(false);
    mPoly->Draw(BoardScale(), false);
    const glm::vec3 q0 = transform()->position();
    const glm::vec3 a = mPoly->GetCenterPosition();
    glm::vec3 b = a;
    if (engine::Camera* camera = uiBoard ? uiBoard->boardCamera.camera : nullptr; targetPoly && camera) {
        const glm::vec3 screen = targetPoly->GetScreenPosition(camera);
        b = {screen.x, screen.y, a.z};  // interface world space is screen pixels
    }
    const glm::vec3 delta(b.x - a.x, b.y - a.y, 0);
    for (float t = 0; t < 0.1f; t += engine::Time::deltaTime()) {
        const float lerp = 1 - std::cos(t / 0.1f * kPi / 2);
        transform()->SetPosition(q0 + lerp * delta);
        co_await engine::NextFrame{};
    }
    // The loop ends before the fraction reaches 1, so the exact end position is set separately.
    transform()->SetPosition(q0 + delta);
    co_await engine::NextFrame{};
}

// Flies at constant speed until the piece's centre, not the button's origin, lies on the position
// saved at the lift. ReturnToBottom then restores the exact slot.
engine::Routine UIPolyButton::PlayNotMatch() {
    const glm::vec3 q0 = transform()->position();
    const glm::vec3 a = mPoly->GetCenterPosition();
    const glm::vec3 end = q0 + glm::vec3(originPosition.x - a.x, originPosition.y - a.y, 0);
    for (float t = 0; t < 0.1f; t += engine::Time::deltaTime()) {
        transform()->SetPosition(q0 + (end - q0) * (t / 0.1f));
        co_await engine::NextFrame{};
    }
    transform()->SetPosition(end);
    co_await engine::NextFrame{};
}

// The parent has to be restored before the sibling index and local position, as both are relative
// to it.
void UIPolyButton::ReturnToBottom() {
    if (dummyPoly) engine::Destroy(dummyPoly->gameObject());
    dummyPoly = nullptr;
    if (uiGame && uiGame->curPolyButton == this) uiGame->curPolyButton = nullptr;
    if (mParent) {
        transform()->SetParent(mParent, false);
        transform()->SetSiblingIndex(slotIndex_);
        transform()->SetLocalPosition({slotLocalPosition_.x, slotLocalPosition_.y, POLY_LAYER_1});
    }
    if (uiGame) uiGame->SetIntoScrollRect(mPoly);
    SetNumberShow(uiGame ? uiGame->NumbersShown() : !(uiBoard && uiBoard->IsNoNumberGameMode()));
    mPoly->ActiveStroke(true);
    mPoly->ActiveNumber(false);
    RevertRelativePoly();
    // RevertRelativePoly skips a painted target, so the target is coloured once more here whatever
    // its state.
    if (uiBoard && targetPoly) uiBoard->AutoPolyColor(targetPoly, BoardScale(), false);
}

// ---------------------------------------------------------------- neighbour greying

void UIPolyButton::SetRelativePoly() {
    relativePolys.clear();
    if (!uiBoard || !targetPoly) return;
    const glm::vec3 c = targetPoly->GetCenterPosition();
    const float reach = uiBoard->polyDrawFactor * 100;
    for (UIPoly* p : uiBoard->polyList)
        if (p != targetPoly && glm::distance(p->GetCenterPosition(), c) <= reach) relativePolys.push_back(p);
}

// Painted neighbours keep their colour. The list is built when empty and reused until
// RevertRelativePoly clears it.
void UIPolyButton::ShowRelativePoly() {
    if (!uiBoard || !targetPoly) return;
    if (relativePolys.empty()) SetRelativePoly();
    for (UIPoly* p : relativePolys)
        if (!(uiBoard->polySaver && uiBoard->polySaver->isPainted(p->index))) p->ToGray(0.5f);
    targetPoly->ToGray(0.5f);
}

// Can be called repeatedly, or with nothing greyed: the neighbour list is then empty and an
// unpainted target just gets its normal look again. It also cancels the pending 3 second timer.
void UIPolyButton::RevertRelativePoly() {
    StopRoutine(relativePolyRoutine);
    if (!uiBoard) return;
    for (UIPoly* p : relativePolys) uiBoard->AutoPolyColor(p, BoardScale(), false);
    if (targetPoly && !(uiBoard->polySaver && uiBoard->polySaver->isPainted(targetPoly->index)))
        uiBoard->AutoPolyColor(targetPoly, BoardScale(), false);
    relativePolys.clear();
}
