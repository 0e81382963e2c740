/*
 * Runs the screen on which one picture is played: it fills the tray with a button per piece, works
 * the bars, switches and tips around the board, and leads the game from its opening to its end.
 * What has been placed is read from the board's polySaver, so progress, the share left and the
 * file name all depend on it. AfterShow resets the widgets first and then plays the enter
 * animation, whose end starts the game; a finished picture takes its own branch through the same
 * methods. Leaving is a chain: ExitGame hides the bars, the end of that animation asks for a
 * snapshot, OnSnapshot passes it on and closes the dialog, and AfterClose opens the next picture
 * if one was chosen.
 */
#include "puzzle/UIGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "adsdk/AdSdk.h"
#include "catalog/DataSetting.h"
#include "catalog/DataStatistics.h"
#include "catalog/UmengEvent.h"
#include "common/GameEvents.h"
#include "common/PictureList.h"
#include "common/UIFloatDialog.h"
#include "engine/anim/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Strings.h"
#include "engine/platform/services/Gallery.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/AudioSourcePool.h"
#include "puzzle/DataLevel.h"
#include "puzzle/GLLineRenderer.h"
#include "puzzle/ItemHint.h"
#include "puzzle/ItemsManager.h"
#include "puzzle/PicturePhoto.h"
#include "puzzle/PiecesPlaced.h"
#include "puzzle/PlayTime.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIConfetti.h"
#include "puzzle/UIPoly.h"
#include "puzzle/UIPolyButton.h"

namespace {

// A missing object gives a null animation, so LookUpAnimations needs no check of its own for
// widgets that are not there.
engine::Animation* AnimOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::Animation>() : nullptr;
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// A missing object counts as hidden. The toggles below read their present state from here, so the
// widget on the screen, and not the flag beside it, decides which way a tap goes.
bool Shown(engine::GameObject* go) {
    return go && go->activeSelf();
}

}  // namespace

void UIGame::Awake() {
    AddListener(ItemsManager::HINT_CHANGED, Callback<int>(this, &UIGame::OnHintChanged));
    AddListener(GameEvent::GAME_HINT_SCALE_END, Callback<>(this, &UIGame::OnHintScaleEnd));
    AddListener(GameEvent::GAME_FINISHED, Callback<>(this, &UIGame::OnGameFinished));
    // The watermark waits for the end of the finishing animation; the win itself is handled by
    // OnGameFinished.
    AddListener(GameEvent::GAME_FINISH_ANIM_END, Callback<>(this, &UIGame::ShowWaterMask));
    // The count is read at the end of the frame, once the board has recorded the piece.
    AddListener(GameEvent::GAME_PAINT_POLY, Callback<UIPoly*>([this](UIPoly*) { progressDirty_ = true; }));
}

// The time played runs while a picture is in play on the screen; a long stall (the window
// hidden, the machine asleep) counts as one second.
void UIGame::Update() {
    // Nothing is counted without a polySaver, as the seconds are banked under its file name, nor
    // once the exit has begun, as ExitGame has banked them by then.
    if (!IsShow() || exiting_ || !uiBoard || !uiBoard->polySaver || IsFinished()) return;
    playSeconds_ += std::min(engine::Time::deltaTime(), 1.0f);
}

void UIGame::LateUpdate() {
    UIDialog::LateUpdate();
    // However many pieces land in one frame, the text is built once, because RefreshProgress
    // clears the flag.
    if (progressDirty_) RefreshProgress();
}

// Moves the whole seconds into PlayTime and keeps the fraction: 12.7 seconds add 12 and leave 0.7.
// Banking at the finish and again on leaving therefore counts nothing twice.
void UIGame::BankPlayTime() {
    const int whole = static_cast<int>(playSeconds_);
    if (whole <= 0) return;
    PlayTime::Add(FileName(), whole);
    playSeconds_ -= static_cast<float>(whole);
}

// Gives {placed, total}. Every piece on the board counts towards the total; without a polySaver
// none counts as placed, and without a board the result is {0, 0}.
glm::ivec2 UIGame::Progress() const {
    glm::ivec2 p(0);
    if (!uiBoard) return p;
    for (UIPoly* poly : uiBoard->polyList) {
        ++p.y;
        if (uiBoard->polySaver && uiBoard->polySaver->isPainted(poly->index)) ++p.x;
    }
    return p;
}

void UIGame::RefreshProgress() {
    // Cleared even when there is no text to fill, or LateUpdate would come back here every frame.
    progressDirty_ = false;
    if (!mProgress) return;
    const glm::ivec2 p = Progress();
    mProgress->SetKey("game.progress", {{"placed", p.x}, {"total", p.y}});
}

std::string UIGame::PictureTitle() const {
    const std::string name = FileName();
    // The cast fails for a parent that is gone or is not a PictureList; the title is then made
    // from the file name.
    if (auto* list = dynamic_cast<PictureList*>(parentDialog.Get())) return list->PictureTitle(name);
    return PictureList::ReadableName(name);
}

std::string UIGame::SummaryText() const {
    const int pieces = Progress().y;
    const std::string count = engine::Strings::Get("game.summary.pieces", {{"count", pieces}});
    // Reads only time that has been banked, so seconds still held in playSeconds_ are missing
    // here. With nothing banked the summary is the piece count alone.
    if (const int seconds = PlayTime::Seconds(FileName()); seconds > 0)
        return engine::Strings::Get("game.summary.piecesAndTime", {{"pieces", count}, {"time", PlayTime::Describe(seconds)}});
    return count;
}

// Has to run after the widgets are assigned: the pointers are looked up once, and a widget
// replaced later would leave the old one here.
void UIGame::LookUpAnimations() {
    animTopNormal = AnimOf(mTopNormal);
    animTopComplete = AnimOf(mTopComplete);
    animBottomNormal = AnimOf(mBottomNormal);
    animBottomComplete = AnimOf(mBottomComplete);
    animWaterMask = AnimOf(mWaterMask);
    animHintTips = AnimOf(mHintTips);
    animNumberTips = AnimOf(mNumberTips);
    animMusicTips = AnimOf(mMusicTips);
    animToggleHints = AnimOf(mToggleHints);
    animToggleHintsDiffusion = AnimOf(mToggleHintsFrame);
}

bool UIGame::IsFinished() const {
    return uiBoard && uiBoard->IsFinished();
}

// The key under which play time, placed pieces and statistics are recorded; empty while there is
// no board or no polySaver.
std::string UIGame::FileName() const {
    return uiBoard && uiBoard->polySaver ? uiBoard->polySaver->fileName : std::string();
}

// ------------------------------------------------------------------------------ showing

void UIGame::AfterShow() {
    // Left set by the last exit. If it stayed so, the clock would stand still and neither ExitGame
    // nor PlayNext would do anything in the new game.
    exiting_ = false;
    playSeconds_ = 0;
    isShowHintAniNow = false;
    // The counterpart is in OnSnapshot, which turns the lines off again through the same hook and
    // the same isDraw flag.
    if (hooks.renderLines) hooks.renderLines(true);
    if (uiBoard) {
        if (uiBoard->glLineRenderer) uiBoard->glLineRenderer->isDraw = true;
        uiBoard->ShowWholePicture();
    }
    // Read before ResetUI, which sets the music switch from it.
    systemMusicOn = DataSetting::Instance()->GetMusic();
    if (!IsFinished()) {
        OndrelSDK::AdSdk::Instance()->ShowBanner();
        StartRoutine(TopBarForBanner());
    }
    ResetUI();
    // The callback is for a picture still in play. EnterAnimRoutine drops it on its finished
    // branch, so reopening a finished picture starts no game and counts none.
    PlayGameEnterAnim([this] { StartRoutine(GameStartRoutine()); });
    if (hooks.closeLoadingPicture) hooks.closeLoadingPicture();
}

// Room for the banner at the top, one frame after it was asked for.
engine::Routine UIGame::TopBarForBanner() {
    co_await engine::NextFrame{};
    // Only the height changes. The finished branch of EnterAnimRoutine puts it back to 0 when it
    // hides the banner.
    if (mTop) mTop->SetAnchoredPosition({mTop->anchoredPosition().x, -50});
}

// Puts the widgets back to the start of a game, whatever the last one left. The steps common to
// both cases come first; a finished picture returns before the switches are touched.
void UIGame::ResetUI() {
    for (engine::GameObject* go : {mWaterMask, mSaveButton, mNextButton, mTopComplete, mBottomComplete, mFinishEffect,
                                   mHintTips, mNumberTips, mMusicTips, mUseHintTips})
        SetShown(go, false);
    if (mConfetti) mConfetti->Stop();  // what was left of the last game's
    if (mTitle) mTitle->SetText(PictureTitle());
    RefreshProgress();
    if (mSummary) mSummary->SetText(SummaryText());
    // The bars of play stay hidden here, and EnterAnimRoutine brings in the ones for a finished
    // picture afterwards.
    if (IsFinished()) {
        SetShown(mPolyBarBg, false);
        SetShown(mTopNormal, false);
        SetShown(mBottomNormal, false);
        return;
    }
    SetShown(mTopNormal, true);
    SetShown(mBottomNormal, true);
    SetShown(mPolyBarBg, true);
    if (ItemsManager::Instance()->hintEnabled) {
        SetShown(mHintItem, true);
        SetShown(mHintOn, false);
        SetShown(mHintOff, true);
        const int count = ItemHint::Instance()->getCount();
        // Exactly one of the counter and the add button shows, depending on whether hints are
        // left; OnHintChanged keeps to the same rule during the game.
        SetShown(mHintCounter, count > 0);
        SetShown(mHintAdd, count <= 0);
        if (mHintNumber) mHintNumber->SetText(std::to_string(count));
    } else {
        SetShown(mHintItem, false);
    }
    isHintOn = false;
    const bool noNumber = uiBoard && uiBoard->IsNoNumberGameMode();
    // Numbers start switched on in every mode that has them, whatever was chosen in the last game.
    isNumberOn = !noNumber;
    // A picture without numbers has nothing for the switch to show.
    SetShown(mNumberItem, !noNumber);
    SetShown(mNumberOn, isNumberOn);
    SetShown(mNumberOff, !isNumberOn);
    for (UIPolyButton* b : polyButtons) b->SetNumberShow(isNumberOn);
    SetShown(mMusicOn, systemMusicOn);
    SetShown(mMusicOff, !systemMusicOn);
    isMusicOn = systemMusicOn;
    SetShown(mZoomIn, true);
    SetShown(mZoomOut, false);
    isZoomOut = false;
    if (mScrollRect) mScrollRect->SetNormalizedPosition({0, 0.5f});
}

engine::RoutineHandle UIGame::PlayGameEnterAnim(Callback<> gameStartCallback) {
    return StartRoutine(EnterAnimRoutine(std::move(gameStartCallback)));
}

engine::Routine UIGame::EnterAnimRoutine(Callback<> gameStartCallback) {
    if (IsFinished()) {
        co_await engine::NextFrame{};
        if (mTop) mTop->SetAnchoredPosition({mTop->anchoredPosition().x, 0});
        OndrelSDK::AdSdk::Instance()->HideBanner();
        // The callback runs when the animation ends, and the object may be gone by then. The Ref
        // is asked at that moment and gives null instead of a dangling pointer; the tips, the drop
        // target and the finish effect are hidden in the same way.
        engine::Ref<engine::GameObject> bottom(mBottomNormal);
        PlayHideAnimation(animBottomNormal, [bottom] {
            if (engine::GameObject* b = bottom.Get()) b->SetActive(false);
        });
        SetShown(mBottomComplete, true);
        PlayShowAnimation(animBottomComplete, {});
        // The way home is there from the start: the repaint of a big picture takes seconds.
        if (mTopComplete && !mTopComplete->activeSelf()) {
            SetShown(mTopComplete, true);
            PlayShowAnimation(animTopComplete, {});
        }
        co_return;
    }
    PlayShowAnimation(animTopNormal, {});
    // Only the bottom bar carries the callback. Giving it to both bars would start the game twice.
    PlayShowAnimation(animBottomNormal, std::move(gameStartCallback));
}

engine::Routine UIGame::GameStartRoutine() {
    co_await engine::WaitSeconds{0.2f};
    // A game opens on the whole picture (where it is close enough, with its labels); the flight
    // to the first unplaced piece waits until the player asks for a hint.
    if (uiBoard && !IsFinished()) uiBoard->ActiveAllNumber(true);
    // The entry is counted only for a picture that still has pieces to place.
    if (IsFinished()) co_return;
    DataStatistics* stats = DataStatistics::Instance();
    stats->StartGame();
    UmengEvent::Instance()->UmengOnEvent("picture_enter", FileName());
    if (stats->IsFirstPlay() && hooks.showGuide) hooks.showGuide();
}

// --------------------------------------------------------------------------------- tray

engine::Routine UIGame::ShowBottomPoly(std::vector<UIPoly*> polyList) {
    const int n = static_cast<int>(polyList.size());
    // The bar is made wide enough for all pieces before the first is added, at 200 units each: 12
    // pieces give 2400 by 200. Pieces already placed are included in that width.
    if (mBar) mBar->SetSizeDelta({n * 200.0f, 200.0f});
    UIBoard* board = uiBoard;
    const bool noNumber = board && board->IsNoNumberGameMode();
    for (int i = 0; i < n; ++i) {
        // Waits before piece 0, 100, 200 and so on, so 250 pieces are built in three portions and
        // not in one long frame. The list is taken by value and so outlasts the waits.
        if (i % 100 == 0) co_await engine::EndOfFrame{};
        UIPoly* source = polyList[i];
        UIPolyButton* button = UIPolyButton::Create(mBar, this, board);
        // The tray gets a piece of its own, made from the source's points, colour and index;
        // scaling and recolouring it in SetIntoScrollRect leaves the board's piece as it was.
        UIPoly* piece = UIPoly::Create(button->mPolyParent, source->points(), source->svgColor,
                                       source->index, false, false, board);
        button->SetPoly(piece);
        if (!routineLabel().empty()) button->SetRoutineLabel(routineLabel() + " piece " + std::to_string(source->index));
        if (noNumber) button->SetNumberShow(false);
        SetIntoScrollRect(piece);
        button->polyButtonScale = button->GetPolyButtonScale();
        polyButtons.push_back(button);
        // A piece placed earlier still gets a button, only a hidden one. That keeps polyButtons as
        // long as the list of pieces, which GetRestPoly relies on when it divides by its size.
        if (board && board->polySaver && board->polySaver->isPainted(source->index))
            button->gameObject()->SetActive(false);
    }
    co_await engine::NextFrame{};
}

void UIGame::SetIntoScrollRect(UIPoly* poly) {
    poly->ChangeLayer(Define::PolyLayer::poly2);
    poly->DrawInSize({polySize, polySize});
    poly->ActiveNumber(false);
    // The outline is the fill darkened by 0.2 in each channel and stopped at 0: {0.9, 0.5, 0.1}
    // becomes {0.7, 0.3, 0}. It is opaque whatever the alpha of the fill.
    const glm::vec4 c = poly->svgColor;
    poly->ChangeLine(
        {std::max(c.r - 0.2f, 0.0f), std::max(c.g - 0.2f, 0.0f), std::max(c.b - 0.2f, 0.0f), 1.0f}, 2, -1);
}

// The share of pieces still to place, from 0 to 1: 40 buttons with 10 placed give 0.75. A button
// without a piece counts as unplaced, and an empty tray gives 0, which also avoids dividing by
// zero.
float UIGame::GetRestPoly() const {
    if (polyButtons.empty()) return 0;
    UIBoard* board = uiBoard;
    int rest = 0;
    for (UIPolyButton* b : polyButtons)
        if (!(board && board->polySaver && b->mPoly && board->polySaver->isPainted(b->mPoly->index))) ++rest;
    return static_cast<float>(rest) / static_cast<float>(polyButtons.size());
}

void UIGame::SendRestPolyToUmeng(const std::string& name, float rest) {
    // The ids name the share painted while `rest` is the share left, so the ranges run backwards.
    // A rest of 0.75 means 25 percent painted and picks poly_painted_20_50. The tests go from high
    // to low, and the first that holds wins.
    const char* id = rest >= 0.95f   ? "poly_painted_0_5"
                     : rest >= 0.8f  ? "poly_painted_5_20"
                     : rest >= 0.5f  ? "poly_painted_20_50"
                     : rest >= 0.05f ? "poly_painted_50_95"
                                     : "poly_painted_95_99";
    UmengEvent::Instance()->UmengOnEvent(id, name);
}

void UIGame::Recycle() {
    for (UIPolyButton* b : polyButtons) {
        // Has to come before the button is destroyed, since the dummy is reached through it.
        if (b->dummyPoly) engine::Destroy(b->dummyPoly->gameObject());
        engine::Destroy(b->gameObject());
    }
    polyButtons.clear();
    // Cleared together with the list, because OnHintScaleEnd would otherwise call into a destroyed
    // button.
    curPolyButton = nullptr;
}

// ----------------------------------------------------------------------------- switches

void UIGame::ShowTip(engine::GameObject* tip, engine::Animation* anim, engine::RoutineHandle& handle) {
    // The countdown of an earlier showing is stopped first; left running, it would send the new
    // bubble away before its two seconds are up.
    StopRoutine(handle);
    if (!tip) return;
    tip->SetActive(true);
    handle = StartRoutine(ShowTipFor(tip, anim, 2.0f));
}

// Hides the bubble at once, without the leaving animation that follows a countdown.
void UIGame::HideTip(engine::GameObject* tip, engine::RoutineHandle& handle) {
    StopRoutine(handle);
    SetShown(tip, false);
}

// The bubble comes in, stays `seconds` and goes out again.
engine::Routine UIGame::ShowTipFor(engine::GameObject* tip, engine::Animation* anim, float seconds) {
    PlayShowAnimation(anim, {});
    co_await engine::WaitSeconds{seconds};
    engine::Ref<engine::GameObject> ref(tip);
    PlayHideAnimation(anim, [ref] {
        if (engine::GameObject* t = ref.Get()) t->SetActive(false);
    });
}

void UIGame::ToggleHint(const std::string& force) {
    // With no hints left, a plain tap asks for more instead of switching. A non-empty `force`
    // passes this check; "off" then always ends switched off, while any other value toggles as a
    // tap would.
    if (ItemHint::Instance()->getCount() <= 0 && force.empty()) {
        ItemHint::Instance()->showFetch();
        return;
    }
    if (Shown(mHintOn) || force == "off") {
        SetShown(mHintOn, false);
        SetShown(mHintOff, true);
        isHintOn = false;
        HideTip(mHintTips, hintTip_);
        return;
    }
    SetShown(mHintOn, true);
    SetShown(mHintOff, false);
    isHintOn = true;
    SetShown(mUseHintTips, false);
    ShowTip(mHintTips, animHintTips, hintTip_);
    // Switching the hint on shows where the first piece left goes: the camera flies there and
    // the piece blinks until a piece is lifted.
    if (uiBoard) uiBoard->ShowFirstUnplaced();
}

bool UIGame::NumbersShown() const {
    return isNumberOn && !(uiBoard && uiBoard->IsNoNumberGameMode());
}

void UIGame::ToggleNumber() {
    if (uiBoard && uiBoard->IsNoNumberGameMode()) return;
    isNumberOn = !Shown(mNumberOn);
    SetShown(mNumberOn, isNumberOn);
    SetShown(mNumberOff, !isNumberOn);
    if (isNumberOn)
        ShowTip(mNumberTips, animNumberTips, numberTip_);
    else
        HideTip(mNumberTips, numberTip_);
    UmengEvent::Instance()->UmengOnEvent(isNumberOn ? "item_number_on" : "item_number_off", FileName());
    if (uiBoard) uiBoard->ActiveAllNumber(isNumberOn);
    // The tray's numbers go with the board's.
    for (UIPolyButton* b : polyButtons) b->SetNumberShow(isNumberOn);
}

void UIGame::ToggleSound() {
    isMusicOn = !Shown(mMusicOn);
    SetShown(mMusicOn, isMusicOn);
    SetShown(mMusicOff, !isMusicOn);
    if (isMusicOn)
        ShowTip(mMusicTips, animMusicTips, musicTip_);
    else
        HideTip(mMusicTips, musicTip_);
    UmengEvent::Instance()->UmengOnEvent(isMusicOn ? "item_music_on" : "item_music_off", FileName());
    // Written to the settings and not just kept here, so AfterShow finds the choice again for the
    // next game.
    DataSetting::Instance()->SetMusic(isMusicOn);
}

void UIGame::ToggleZoom() {
    if (Shown(mZoomOut))
        ZoomOut();
    else
        ZoomIn();
    UmengEvent::Instance()->UmengOnEvent("item_zoom", FileName());
}

void UIGame::ZoomOut() {
    SetZoom(false);
    if (uiBoard) uiBoard->StartRoutine(uiBoard->CenterPolyParent(uiBoard->boardCamera.HomeScale()));
}

void UIGame::ZoomIn() {
    SetZoom(true);
    if (uiBoard) uiBoard->StartRoutine(uiBoard->ZoomPoly(uiBoard->minMatchScale, 0.2f));
}

// The argument says which button to show, not which way the camera moves: it is true after zooming
// in, when zooming out is the next step.
void UIGame::SetZoom(bool zoomOut) {
    SetShown(mZoomOut, zoomOut);
    SetShown(mZoomIn, !zoomOut);
    isZoomOut = zoomOut;
}

void UIGame::AddHint() {
    ItemHint::Instance()->AddHintFetch();
}

void UIGame::OnHintChanged(int count) {
    if (count <= 0) {
        SetShown(mHintOn, false);
        SetShown(mHintOff, true);
        SetShown(mHintCounter, false);
        SetShown(mHintAdd, true);
    } else {
        // Gaining hints changes only the counter and the add button; the switch stays as the
        // player left it.
        SetShown(mHintCounter, true);
        SetShown(mHintAdd, false);
    }
    if (mHintNumber) mHintNumber->SetText(std::to_string(count));
}

// ------------------------------------------------------------------- hint drop target

void UIGame::IsShowToggleHints(bool isShow, float time) {
    // A new request replaces one that is still waiting out its delay. Without a delay it acts at
    // once, but showing has a wait of its own in ShowToggleHintsRoutine: a `time` of 0.5 brings
    // the target up after 1.1 seconds.
    StopRoutine(toggleHintsDelay_);
    if (time > 0)
        toggleHintsDelay_ = StartRoutine(ToggleHintsLater(isShow, time));
    else if (isShow)
        toggleHints_ = StartRoutine(ShowToggleHintsRoutine());
    else
        HideToggleHints();
}

engine::Routine UIGame::ToggleHintsLater(bool isShow, float time) {
    co_await engine::WaitSeconds{time};
    if (isShow)
        toggleHints_ = StartRoutine(ShowToggleHintsRoutine());
    else
        HideToggleHints();
}

engine::Routine UIGame::ShowToggleHintsRoutine() {
    co_await engine::WaitSeconds{0.6f};
    SetShown(mToggleHints, true);
    PlayShowAnimation(animToggleHints, {});
    // Set only when the target is really on the screen, so that HideToggleHints plays the leaving
    // animation for nothing that never appeared.
    isShowHintAniNow = true;
}

void UIGame::HideToggleHints() {
    // A hide that comes during the 0.6 seconds of waiting ends the showing here, and the target
    // does not appear at all.
    StopRoutine(toggleHints_);
    if (isShowHintAniNow) {
        engine::Ref<engine::GameObject> target(mToggleHints);
        PlayHideAnimation(animToggleHints, [target] {
            if (engine::GameObject* t = target.Get()) t->SetActive(false);
        });
    }
    isShowHintAniNow = false;
    for (engine::Graphic* g : imgToggleHintsDiffusion) g->SetColor({1, 1, 1, 0});
}

bool UIGame::IsHintTargetLive() const {
    return isHintOn && ItemsManager::Instance()->hintEnabled;
}

void UIGame::ShowToggleHintLightAni(bool isShow) {
    if (isShow) {
        // Repeated calls leave a running glow alone; starting it anew would throw it back to half
        // brightness each time.
        if (!hintLight_.IsRunning()) hintLight_ = StartRoutine(HintLightRoutine());
        return;
    }
    // Stopped before the colours are set, or the routine's next step would write its own alpha
    // over the 0.
    StopRoutine(hintLight_);
    if (animToggleHintsDiffusion) animToggleHintsDiffusion->Stop();
    for (engine::Graphic* g : imgToggleHintsDiffusion) g->SetColor({1, 0.77254903f, 0.19607843f, 0});
}

// The glow around the drop target breathes while a piece hovers over it.
engine::Routine UIGame::HintLightRoutine() {
    for (float t = 0;; t += engine::Time::deltaTime()) {
        // The sine swings between -1 and 1, so the alpha stays between 0 and 1 and one breath
        // takes about 1.05 seconds. The loop has no end of its own and runs until
        // ShowToggleHintLightAni(false) stops it.
        const float a = 0.5f + 0.5f * std::sin(t * 6.0f);
        for (engine::Graphic* g : imgToggleHintsDiffusion) g->SetColor({1, 0.77254903f, 0.19607843f, a});
        co_await engine::NextFrame{};
    }
}

void UIGame::OnHintScaleEnd() {
    if (curPolyButton) curPolyButton->SetMatchArea();
}

// ---------------------------------------------------------------------------- finishing

void UIGame::OnGameFinished() {
    // Comes before the summary is built, so that the last seconds of this game are part of the
    // time it shows.
    BankPlayTime();
    RefreshProgress();
    if (mSummary) mSummary->SetText(SummaryText());
    // The last piece has landed: confetti and the fireworks over the board's finishing sound.
    ShowFinishEffect();
    // The picture now counts as finished, so this takes the finished branch, and there is no game
    // to start afterwards. The handle is kept for ReadyForTakePhoto, which may have to cut the
    // routine short.
    finishedRoutine = PlayGameEnterAnim({});
    const bool inFinishedList = IsFinished();
    if (inFinishedList)
        PlayHideAnimation(animTopNormal, {});
    else
        PlayShowAnimation(animTopNormal, {});
    // A won daily picture is marked in the daily challenge record by the daily screen, which hears
    // "game_finished" too.
}

void UIGame::HideTools() {
    SetShown(mPolyBarBg, false);
    SetShown(mWaterMask, false);
    SetShown(mSaveButton, false);
    SetShown(mNextButton, false);
}

void UIGame::ShowWaterMask() {
    // Placed while still hidden, so that it does not appear first at its old spot.
    PlaceWaterMask();
    SetShown(mWaterMask, true);
    PlayShowAnimation(animWaterMask, {});
    StartRoutine(ShowSaveButtonLater());
}

void UIGame::PlaceWaterMask() {
    auto* mark = mWaterMask ? dynamic_cast<engine::RectTransform*>(mWaterMask->transform()) : nullptr;
    if (!mark || !uiBoard) return;
    // Used as {left, bottom, right, top}: z - x is the width and w - y the height.
    const glm::vec4 picture = uiBoard->PictureScreenRect();
    const glm::vec2 pictureSize(picture.z - picture.x, picture.w - picture.y);
    if (pictureSize.x <= 0 || pictureSize.y <= 0) return;
    // The mark sits inside the picture's lower right corner, so that it is on the photo and on
    // nothing else; on a small picture it shrinks to at most half the picture's width.
    mark->SetLocalScale(glm::vec3(1));
    glm::vec3 c[4];
    // Measured while the scale is 1. With the scale of an earlier call still on it, the size would
    // come out too small and the shrinking would be reckoned wrongly.
    mark->GetWorldCorners(c);
    const glm::vec2 size(c[2].x - c[0].x, c[2].y - c[0].y);
    if (size.x <= 0 || size.y <= 0) return;
    // A mark 400 wide on a picture 600 wide gets 600 * 0.5 / 400 = 0.75 and ends 300 wide. The cap
    // of 1 keeps a large picture from enlarging it.
    const float shrink = std::min(1.0f, pictureSize.x * 0.5f / size.x);
    mark->SetLocalScale(glm::vec3(shrink, shrink, 1));
    const float inset = std::min(pictureSize.x, pictureSize.y) * 0.03f;
    const glm::vec2 half = size * shrink * 0.5f;
    // The position set below is that of the pivot, while the sums are made for the centre; this is
    // the step from one to the other. A centred pivot gives 0; a pivot at the right edge of a mark
    // 300 wide gives 150 in x.
    const glm::vec2 pivotOffset = (mark->pivot() - glm::vec2(0.5f)) * size * shrink;
    const glm::vec3 at = mark->position();
    mark->SetPosition({picture.z - inset - half.x + pivotOffset.x, picture.y + inset + half.y + pivotOffset.y, at.z});
}

engine::Routine UIGame::ShowSaveButtonLater() {
    co_await engine::WaitSeconds{1.2f};
    SetShown(mSaveButton, true);
    // Stays hidden when NextPicture has nothing to offer.
    SetShown(mNextButton, !NextPicture().empty());
    // EnterAnimRoutine may have shown the bar already; the check keeps its animation from playing
    // a second time.
    if (mTopComplete && !mTopComplete->activeSelf()) {
        SetShown(mTopComplete, true);
        PlayShowAnimation(animTopComplete, {});
    }
}

void UIGame::ShowFinishEffect() {
    SetShown(mFinishEffect, true);
    if (mFinishEffect) {
        if (auto* burst = mFinishEffect->GetComponent<engine::ParticleBurst>()) burst->Play();
        engine::Ref<engine::GameObject> effect(mFinishEffect);
        PlayShowAnimation(AnimOf(mFinishEffect), [effect] {
            if (engine::GameObject* e = effect.Get()) e->SetActive(false);
        });
    }
    if (mConfetti) mConfetti->Play();
    AudioSourcePool::Instance()->PlaySound(GameSound::SOUND_FIRE);
}

// ------------------------------------------------------------------------------- photo

std::string UIGame::PhotoFileName(int year, int month, int day, int hour, int minute, int second) {
    // The parts are joined as plain numbers, without leading zeros or separators: hour 9, minute 7
    // and second 2 add 972.
    return "camera_image" + std::to_string(year) + std::to_string(month) + std::to_string(day) +
           std::to_string(hour) + std::to_string(minute) + std::to_string(second) + ".png";
}

void UIGame::SavePhoto() {
    UmengEvent::Instance()->UmengOnEvent("picture_save", FileName());
    ReadyForTakePhoto();
    StartRoutine(ScreenShot());
}

// Ends the board's finishing animation and the routine that brings in the finished bars, so that
// neither goes on while ScreenShot renders.
void UIGame::ReadyForTakePhoto() {
    if (uiBoard) uiBoard->StopFinishedAnim();
    StopRoutine(finishedRoutine);
}

engine::Routine UIGame::ScreenShot() {
    co_await engine::EndOfFrame{};
    // Asked after the wait, since the board can go away before the frame ends.
    if (!uiBoard) co_return;
    // Drawn off-screen: the whole picture centred, at the photo's own size, whatever the window.
    engine::Image shot = PicturePhoto::Render(*uiBoard, mWaterMask, PicturePhoto::SideFor(engine::Screen::width()));
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    const std::string name = PhotoFileName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                           local.tm_hour, local.tm_min, local.tm_sec);
    SaveToGallery(shot.EncodePng(false), name);
}

void UIGame::SaveToGallery(const std::vector<uint8_t>& png, const std::string& fileName) {
    engine::Gallery& gallery = engine::Gallery::Current();
    bool success = false;
    switch (engine::Application::platform()) {
        case engine::PlatformKind::Android:
            // With permission the photo is written now and the tip at the end reports the result.
            // Without it the callback does both later: it holds copies of the bytes, the name and
            // the tip hook and does not capture `this`, so it does not depend on the dialog still
            // being there.
            if (gallery.HasStoragePermission()) {
                success = gallery.SaveImage(png, ALBUM_NAME, fileName);
                if (!success) engine::Log::Error("mosalo: photo not written " + fileName);
            } else {
                // The answer may come later; the tip follows it.
                gallery.RequestStoragePermission([png, fileName, tip = hooks.showTipSave](bool allowed) {
                    if (allowed) {
                        UmengEvent::Instance()->UmengOnEvent("permission_accept", "WRITE_EXTERNAL_STORAGE");
                        const bool written = engine::Gallery::Current().SaveImage(png, ALBUM_NAME, fileName);
                        if (tip) tip(written);
                    } else {
                        UmengEvent::Instance()->UmengOnEvent("permission_reject", "WRITE_EXTERNAL_STORAGE");
                        if (tip) tip(false);
                    }
                });
                engine::Log::Info("mosalo: save photo" + fileName);
                // Leaves before the shared tip below, as it is not yet known whether the photo
                // will be written.
                return;
            }
            break;
        case engine::PlatformKind::IOS:
            // The gallery answers whether it was allowed to take the picture; a refusal shows no tip.
            success = gallery.SaveImage(png, ALBUM_NAME, fileName);
            engine::Log::Info("mosalo: save photo" + fileName);
            if (success && hooks.showTipSave) hooks.showTipSave(true);
            return;
        case engine::PlatformKind::Other:
            success = gallery.SaveImage(png, ALBUM_NAME, fileName);
            break;
    }
    engine::Log::Info("mosalo: save photo" + fileName);
    // A photo that could not be written is reported as such, not as saved.
    if (hooks.showTipSave) hooks.showTipSave(success);
}

// ------------------------------------------------------------------------------ leaving

void UIGame::ExitGame() {
    // One exit per game: a second tap while the bars leave changes nothing.
    if (exiting_ || !uiBoard || !uiBoard->polySaver) return;
    // Also stops the clock in Update, so the seconds banked next are the last of this game.
    exiting_ = true;
    BankPlayTime();
    // Before the lists hear of the change: their thumbnails show how far the picture has come.
    const glm::ivec2 progress = Progress();
    PiecesPlaced::Record(FileName(), progress.x, progress.y);
    if (!IsFinished()) SendRestPolyToUmeng(FileName(), GetRestPoly());
    DataStatistics::Instance()->ClearRestPoly();
    if (uiBoard) uiBoard->StopHint();

    const bool finished = IsFinished();
    engine::Animation* top = finished ? animTopComplete : animTopNormal;
    engine::Animation* bottom = finished ? animBottomComplete : animBottomNormal;
    PlayHideAnimation(top, {});
    // Only the bottom bar's animation carries the chain on, so a single snapshot is taken.
    PlayHideAnimation(bottom, [this] {
        UIBoard* board = uiBoard;
        if (!board) return;
        board->StartRoutine(board->TakeScreenshot([this](const engine::Image& image) { OnSnapshot(image); }));
    });
}

void UIGame::OnSnapshot(const engine::Image& image) {
    // The lines stay on until the snapshot exists and are turned off only here; the leave hook
    // gets the image before the dialog closes.
    if (hooks.renderLines) hooks.renderLines(false);
    if (uiBoard && uiBoard->glLineRenderer) uiBoard->glLineRenderer->isDraw = false;
    if (hooks.leave) hooks.leave(image);
    Close(true);
}

void UIGame::AfterClose() {
    OndrelSDK::AdSdk::Instance()->ShowSmartInterstitial(DataStatistics::Instance()->playTimes());
    OndrelSDK::AdSdk::Instance()->HideBanner();
    if (!nextPicture_.empty()) {
        // Started on the list because this dialog is closing. The routine works from its own
        // copies of the reference and the name, so nextPicture_ can be cleared straight away; left
        // filled, it would open a picture after the next ordinary exit too.
        if (UIDialog* list = parentDialog.Get()) list->StartRoutine(OpenWhenListIsBack(parentDialog, nextPicture_));
        nextPicture_.clear();
    }
}

std::string UIGame::NextPicture() const {
    auto* list = dynamic_cast<PictureList*>(parentDialog.Get());
    return list ? list->NextUnfinishedAfter(FileName()) : std::string();
}

void UIGame::PlayNext() {
    // Without this, a tap while the bars leave would still fill nextPicture_, and an ordinary exit
    // would end in another picture.
    if (exiting_) return;
    nextPicture_ = NextPicture();
    // With nothing left to open, the game stays where it is instead of leaving.
    if (nextPicture_.empty()) return;
    ExitGame();
}

// The list is shown again once the thumbnail has flown back into it; it may still be finishing
// the last game then (an interstitial, its own refresh), so the opening is tried every frame.
engine::Routine UIGame::OpenWhenListIsBack(engine::Ref<UIDialog> list, std::string fileName) {
    // Gives up after 600 frames, about ten seconds at 60 frames per second, and logs a warning.
    // The reference is asked anew each time, since the list may be destroyed between two frames.
    for (int frame = 0; frame < 600; ++frame) {
        UIDialog* dialog = list.Get();
        if (!dialog) co_return;
        auto* pictures = dynamic_cast<PictureList*>(dialog);
        if (!pictures) co_return;
        // A hidden list is not asked to open anything; the first OpenFromList that returns true
        // ends the attempts.
        if (dialog->IsShow() && pictures->OpenFromList(fileName)) co_return;
        co_await engine::NextFrame{};
    }
    engine::Log::Warning("mosalo: the next picture " + fileName + " could not be opened");
}
