#include "screens/UIControl.h"

#include "catalog/DataSetting.h"
#include "common/UIDialog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "engine/render/Image.h"
#include "puzzle/AudioSourcePool.h"
#include "puzzle/BoardCamera.h"
#include "puzzle/GLLineRenderer.h"
#include "puzzle/HintConfig.h"
#include "puzzle/ItemsManager.h"
#include "puzzle/Speaker.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "screens/UIHintFetch.h"
#include "screens/UILevel.h"
#include "screens/UILoading.h"
#include "screens/UILoadingPicture.h"

static_assert(UIControl::HINT_REWARD_NUM == UIHintFetch::HINT_REWARD_NUM);

// The one controller of the main scene, kept as the start-up names it; nothing reads it: every
// screen is handed its context instead.
UIControl* gUIControl = nullptr;

UIControl::UIControl() {
    popups.context = Context();
    navigator.session = &session;
    navigator.popups = &popups;
    navigator.screens = &screens;
    popups.prepareLoadingPicture = [this](UILoadingPicture& flight) { navigator.PrepareFlight(flight); };
}

void UIControl::Awake() {
    engine::Engine::SetTargetFrameRate(60);
    gUIControl = this;
    AudioSourcePool::Instance()->defaultPath = "Sound/";
    mMusic = GetComponent<engine::AudioSource>();
    // The music setting starts and stops the background music through us, and reaches the
    // speaker too, which mutes the ad SDK's own sounds when the music goes off.
    DataSetting::musicSwitch = [this](bool on) {
        if (on)
            PlayMusic();
        else
            StopMusic();
        if (Speaker* speaker = Speaker::Instance()) speaker->SetGameMusic(on);
    };
}

void UIControl::OnDestroy() {
    if (gUIControl != this) return;  // a newer controller has taken the switches over
    gUIControl = nullptr;
    DataSetting::musicSwitch = nullptr;
    engine::Prefs::SetWriteFailureHandler(nullptr);
}

// The start of the main scene: only the list screen stays in front.
void UIControl::Start() {
    InitCamera();
    if (uiMyWorks) uiMyWorks->Close(false);
    // A picture opened before this first frame (a scene that plays one picture straight away)
    // keeps its game screen.
    if (uiGame && !mCurrentDataLevel) uiGame->Close(false);
    if (uiDaily) uiDaily->Close(false);
    if (uiMenu) uiMenu->Close(false);
    if (uiLevel) uiLevel->Close(false);
    if (uiLoading) uiLoading->Close(true);
    if (uiLibrary) uiLibrary->Show(false);
    EnableHint();
    if (DataSetting::Instance()->GetMusic()) PlayMusic();
    // A store that cannot write (a full disk, a read-only file) keeps every value in memory and
    // tries again; the player is told once per spell of failures that progress cannot be saved,
    // and plays on. A spell that began while the game was loading is told now, with the canvas up.
    engine::Prefs::SetWriteFailureHandler(
        [this](const engine::Prefs::WriteFailure& failure) { popups.ShowTipNotSaved(failure.full); });
}

UIDialog* UIControl::mCurrentTopDialog() const {
    return UIDialog::CurrentTopDialog();
}

void UIControl::SetCurrentTopDialog(UIDialog* dialog) {
    UIDialog::SetCurrentTopDialog(dialog);
}

// ------------------------------------------------------------------------------------ music

void UIControl::PlayMusic() {
    // The isPlaying test leaves a running track alone when the music is switched on a second time.
    if (mMusic && !mMusic->isPlaying()) mMusic->Play();
}

void UIControl::StopMusic() {
    if (mMusic) mMusic->Stop();
}

// ----------------------------------------------------------------------------------- camera

BoardCamera* UIControl::boardCamera() const {
    return uiBoard ? &uiBoard->boardCamera : nullptr;
}

float UIControl::GetCameraDistanceByScale(float scale) const {
    if (BoardCamera* camera = boardCamera()) return camera->GetCameraDistanceByScale(scale);
    // Without a board the answer comes from a default-constructed camera, so callers still get a
    // number.
    return BoardCamera{}.GetCameraDistanceByScale(scale);
}

void UIControl::ZoomCamera(float scale) {
    if (BoardCamera* camera = boardCamera()) camera->Zoom(scale);
}

void UIControl::MoveCamera(const glm::vec3& posDiff) {
    if (BoardCamera* camera = boardCamera()) camera->Move(posDiff);
}

void UIControl::ResetCamera() {
    if (BoardCamera* camera = boardCamera()) camera->Reset();
}

int UIControl::GetCurrentScale() const {
    const float s = uiBoard ? uiBoard->cameraViewScale : 1.0f;
    if (s <= 5) return 0;
    if (s <= 15) return 1;
    return 2;
}

void UIControl::InitCamera() {
    BoardCamera* camera = boardCamera();
    if (!camera) return;
    camera->Init();
    // Read after Init, so the copy holds the value that Init leaves in the camera.
    originFocalDist = camera->originFocalDist;
}

// ------------------------------------------------------------------------------------ games

bool UIControl::SetCurrentLevel(const std::string& fileName, Define::LevelType levelType) {
    if (session.SetCurrentLevel(fileName, levelType)) return true;
    popups.ShowTipBrokenPicture();
    return false;
}

void UIControl::PreStartGame(std::function<void()> finished, Define::GameMode mode) {
    session.PreStartGame(std::move(finished), mode);
}

void UIControl::StartGameFromList(UIDialog* list, Define::GameMode mode, bool closeLoadingWithAnimation) {
    navigator.StartGameFromList(list, mode, closeLoadingWithAnimation);
}

void UIControl::ConnectGame() {
    if (UIGame* game = session.game) {
        GameHooks& hooks = game->hooks;
        hooks.showGuide = [this] { popups.ShowGuide(); };
        hooks.showTipSave = [this](bool success) { popups.ShowTipSave(success, {}); };
        hooks.closeLoadingPicture = [this] {
            if (popups.uiLoadingPicture) popups.uiLoadingPicture->Close(true);
        };
        hooks.renderLines = [this](bool on) { session.beginRenderLine = on; };
        hooks.showRate = [this](Callback<> closed) { popups.ShowRate(std::move(closed)); };
        hooks.leave = [this](const engine::Image& snapshot) { navigator.LeaveGame(snapshot); };
    }
    if (UIBoard* board = session.board; board && board->glLineRenderer) {
        engine::Ref<UIControl> self(this);
        board->glLineRenderer->drawGate = [self] { return self && self->session.beginRenderLine; };
    }
}

void UIControl::ShowTipUnLockMenu(int index) {
    const ScreenSet* set = &screens;
    popups.ShowTipUnLockMenu(index, [set](int group) {
        if (auto* map = dynamic_cast<UILevel*>(set->uiLevel)) map->UpdateLevel(group);
    });
}

// ------------------------------------------------------------------------------------ hints

void UIControl::EnableHint() {
    HintConfig config;
    config.defaultNum = DEFAULT_HINT_COUNT;
    // The hint stock outlives the scene: it asks only while the controller is there.
    engine::Ref<UIControl> self(this);
    config.showFetch = [self] {
        if (self) self->popups.ShowHintFetch();
    };
    UIBoard* board = uiBoard;
    config.runHint = [board](UIPoly* poly) {
        if (board) board->TryHint(poly);
    };
    ItemsManager::Instance()->InitHint(config);
}
