#include "screens/UIControl.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "catalog/DataSetting.h"
#include "catalog/UmengEvent.h"
#include "common/TexturePool.h"
#include "common/UIDialog.h"
#include "common/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Assets.h"
#include "engine/io/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "puzzle/AudioSourcePool.h"
#include "puzzle/DataLevel.h"
#include "puzzle/GLLineRenderer.h"
#include "puzzle/HintConfig.h"
#include "puzzle/ItemsManager.h"
#include "puzzle/Speaker.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "puzzle/UITipSaved.h"
#include "engine/platform/services/Gallery.h"
#include "screens/UIGuide.h"
#include "screens/UIHintFetch.h"
#include "screens/UIHintGuide.h"
#include "screens/UILoading.h"
#include "screens/UILoadingPicture.h"
#include "screens/UIOption.h"
#include "screens/UIPaintImageItem.h"
#include "screens/UIPopup.h"
#include "screens/UITipRate.h"
#include "screens/UITipUnLockMenu.h"
#include "screens/UITipVideoUnavailable.h"

UIControl* gUIControl = nullptr;

void UIControl::Awake() {
    engine::Engine::SetTargetFrameRate(60);
    gUIControl = this;
    AudioSourcePool::Instance()->defaultPath = "Sound/";
    mMusic = GetComponent<engine::AudioSource>();
    // The music setting starts and stops the background music through us, and reaches the
    // speaker too, which mutes the ad SDK's own sounds when the music goes off.
    DataSetting::musicSwitch = [](bool on) {
        if (!gUIControl) return;
        if (on)
            gUIControl->PlayMusic();
        else
            gUIControl->StopMusic();
        if (Speaker* speaker = Speaker::Instance()) speaker->SetGameMusic(on);
    };
}

void UIControl::OnDestroy() {
    if (gUIControl == this) {
        gUIControl = nullptr;
        DataSetting::musicSwitch = nullptr;
        engine::Prefs::SetWriteFailureHandler(nullptr);
    }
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
    engine::Prefs::SetWriteFailureHandler([](const engine::Prefs::WriteFailure& failure) {
        if (gUIControl) gUIControl->ShowTipNotSaved(failure.full);
    });
}

UIDialog* UIControl::mCurrentTopDialog() const {
    return UIDialog::CurrentTopDialog();
}

void UIControl::SetCurrentTopDialog(UIDialog* dialog) {
    UIDialog::SetCurrentTopDialog(dialog);
}

// ------------------------------------------------------------------------------------ music

void UIControl::PlayMusic() {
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
    originFocalDist = camera->originFocalDist;
}

// ------------------------------------------------------------------------------------ games

bool UIControl::SetCurrentLevel(const std::string& fileName, Define::LevelType levelType) {
    if (session.SetCurrentLevel(fileName, levelType)) return true;
    ShowTipBrokenPicture();
    return false;
}

void UIControl::PreStartGame(std::function<void()> finished, Define::GameMode mode) {
    session.PreStartGame(std::move(finished), mode);
}

void UIControl::ExitGame() { session.ExitGame(); }

void UIControl::ConnectGame() {
    if (uiGame) {
        GameHooks& hooks = uiGame->hooks;
        hooks.showGuide = [] {
            if (gUIControl) gUIControl->ShowGuide();
        };
        hooks.showTipSave = [](bool success) {
            if (gUIControl) gUIControl->ShowTipSave(success, {});
        };
        hooks.closeLoadingPicture = [] {
            if (gUIControl && gUIControl->uiLoadingPicture) gUIControl->uiLoadingPicture->Close(true);
        };
        hooks.renderLines = [](bool on) {
            if (gUIControl) gUIControl->beginRenderLine = on;
        };
        hooks.showRate = [](Callback<> closed) {
            if (gUIControl) gUIControl->ShowRate(std::move(closed));
        };
        hooks.leave = [](const engine::Image& snapshot) {
            if (gUIControl) gUIControl->LeaveGame(snapshot);
        };
    }
    if (uiBoard && uiBoard->glLineRenderer)
        uiBoard->glLineRenderer->drawGate = [] { return gUIControl && gUIControl->beginRenderLine; };
}

void UIControl::LeaveGame(const engine::Image& snapshot) {
    beginRenderLine = false;
    const std::string fileName = mCurrentDataLevel ? mCurrentDataLevel->fileName : std::string();
    ExitGame();
    // The thumbnail that opened the game takes the new snapshot and the picture flies back into
    // it; a game opened from a list without such a thumbnail simply closes.
    UIPaintImageItem* item = OpeningThumbnail();
    if (!item) return;
    if (DataLevel::Instance()->isPlayed(fileName) && !snapshot.empty())
        item->mLevelPaintedTexture = engine::Texture::FromImage(snapshot);
    ShowLoadingPicture(item->transform()->position(), item->mLevelPaintedTexture, true, {});
}

void UIControl::AddLevelTimeStamp() { session.AddLevelTimeStamp(); }

void UIControl::Loading(Callback<> loading) {
    if (!uiLoading) {
        if (loading) loading();
        return;
    }
    uiLoading->afterShowCallback = std::move(loading);
    uiLoading->Show(true);
}

engine::Routine UIControl::DoWaitFor(float time, Callback<> cb) {
    co_await engine::WaitSeconds{time};
    if (cb) cb();
}

// ------------------------------------------------------------------------------------ hints

void UIControl::EnableHint() {
    HintConfig config;
    config.defaultNum = DEFAULT_HINT_COUNT;
    config.showFetch = [] {
        if (gUIControl) gUIControl->ShowHintFetch();
    };
    UIBoard* board = uiBoard;
    config.runHint = [board](UIPoly* poly) {
        if (board) board->TryHint(poly);
    };
    ItemsManager::Instance()->InitHint(config);
}

// ----------------------------------------------------------------------------------- pop-ups

engine::Transform* UIControl::PopupParent() const {
    if (!canvas) throw std::logic_error("UIControl: no canvas for pop-ups");
    return canvas->transform();
}

void UIControl::ShowOption() {
    if (uiOption) return;
    uiOption = UIDialog::Create<UIOption>(PopupParent(), "UIOption");
    uiOption->Show(true);
}

void UIControl::ShowTipUnlock(Callback<> closeCallback) {
    if (uiUnlock) return;
    uiUnlock = UIDialog::Create<UIPopup>(PopupParent(), "UIUnlock");
    uiUnlock->beforeCloseCallback = std::move(closeCallback);
    uiUnlock->Show(true);
}

void UIControl::ShowTipSave(bool isShowSuccess, Callback<> closeCallback) {
    if (uiTipSave) return;
    uiTipSave = UIDialog::Create<UITipSaved>(PopupParent(), "UITipSaved");
    uiTipSave->isShowSuccess = isShowSuccess;
    // The player is told where to find the photo.
    uiTipSave->successText =
        "Photo saved to\n" + engine::Gallery::Current().AlbumLocation(UIGame::ALBUM_NAME);
    uiTipSave->afterCloseCallback = std::move(closeCallback);
    uiTipSave->Show(true);
}

void UIControl::ShowTipDone(Callback<> closeCallback) {
    if (uiTipDone) return;
    uiTipDone = UIDialog::Create<UITipSaved>(PopupParent(), "UITipDone");
    uiTipDone->afterCloseCallback = std::move(closeCallback);
    uiTipDone->Show(true);
}

void UIControl::ShowTipNotSaved(bool deviceFull) {
    if (uiTipNotSaved || !canvas) return;
    // The notice only tells; a scene without its template must not turn a refusal into a crash.
    try {
        uiTipNotSaved = UIDialog::Create<UITipSaved>(PopupParent(), deviceFull ? "UITipDeviceFull" : "UITipNotSaved");
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("mosalo: no notice shown: ") + e.what());
        return;
    }
    uiTipNotSaved->isShowSuccess = false;
    uiTipNotSaved->Show(true);
    engine::Log::Warning(deviceFull ? "mosalo: told the player: Your device is full: progress cannot be saved"
                                    : "mosalo: told the player: Progress cannot be saved right now");
}

void UIControl::ShowTipBrokenPicture() {
    if (uiTipBroken || !canvas) return;
    // The notice only tells; a scene without its template must not turn a refusal into a crash.
    try {
        uiTipBroken = UIDialog::Create<UITipSaved>(PopupParent(), "UITipBrokenPicture");
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("mosalo: no notice shown: ") + e.what());
        return;
    }
    uiTipBroken->isShowSuccess = false;
    uiTipBroken->Show(true);
}

void UIControl::ShowGuide() {
    if (uiGuide) return;
    uiGuide = UIDialog::Create<UIGuide>(PopupParent(), "UIGuide");
    uiGuide->Show(true);
}

void UIControl::ShowHintFetch() {
    if (uiHintFetch) return;
    uiHintFetch = UIDialog::Create<UIHintFetch>(PopupParent(), "UIGetHints");
    uiHintFetch->Show(true);
}

void UIControl::ShowLoadingPicture(const glm::vec3& pos, std::shared_ptr<engine::Texture> levelname,
                                   bool isback, Callback<> loading) {
    if (uiLoadingPicture) return;
    uiLoadingPicture = UIDialog::Create<UILoadingPicture>(PopupParent(), UILoadingPicture::TEMPLATE_NAME);
    uiLoadingPicture->afterShowCallback = std::move(loading);
    engine::Log::Info("pos:(" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ", " +
                      std::to_string(pos.z) +
                      "),levelname:" + (levelname ? levelname->name() : std::string("null")));
    uiLoadingPicture->SetBeginPos(pos, isback);
    uiLoadingPicture->SetGrayImage(std::move(levelname));
    uiLoadingPicture->Show(true);
}

void UIControl::ShowHintGuide(Callback<> closeCallback) {
    const auto& record = ItemsManager::Instance()->GetData();
    if (record->hintGuideShowed) return;
    if (!uiHintGuide) {
        uiHintGuide = UIDialog::Create<UIHintGuide>(PopupParent(), "UIHintsGuide");
        uiHintGuide->beforeCloseCallback = std::move(closeCallback);
    }
    uiHintGuide->Show(true);
    record->hintGuideShowed = true;
    ItemsManager::Instance()->Save();
}

void UIControl::ShowHintReward(int rewardNum, Callback<> closeCallback) {
    if (!uiHintReward) {
        uiHintReward = UIDialog::Create<UIPopup>(PopupParent(), "UIGotHints");
        uiHintReward->beforeCloseCallback = std::move(closeCallback);
    }
    if (uiHintReward->mHintText) uiHintReward->mHintText->SetText(std::to_string(rewardNum));
    uiHintReward->Show(true);
}

void UIControl::ShowVideoUnavailable() {
    if (uiVideoUnavailable) return;
    uiVideoUnavailable = UIDialog::Create<UITipVideoUnavailable>(PopupParent(), "UITipVideoUnavailable");
    uiVideoUnavailable->Show(true);
    UmengEvent::Instance()->UmengOnEvent("ex_no_video");
}

void UIControl::ShowTipUnLockMenu(int index) {
    if (uiTipUnLockMenu) return;
    uiTipUnLockMenu = UIDialog::Create<UITipUnLockMenu>(PopupParent(), "UITipUnLockMenu");
    uiTipUnLockMenu->SetData(index);
    uiTipUnLockMenu->Show(true);
}

// A list screen's tap on a thumbnail (its item already set as loadingPicturePaintImageItem): the loading
// screen, the game prepared behind it, then the thumbnail flies into the board and the list makes way.
void UIControl::StartGameFromList(UIDialog* list, Define::GameMode mode, bool closeLoadingWithAnimation) {
    engine::Ref<UIDialog> self(list);
    Loading([self, mode, closeLoadingWithAnimation] {
        if (!self || !gUIControl) return;
        gUIControl->PreStartGame(
            [self, closeLoadingWithAnimation] {
                if (!self || !gUIControl) return;
                if (gUIControl->uiLoading) gUIControl->uiLoading->Close(closeLoadingWithAnimation);
                self->StartRoutine(gUIControl->DoWaitFor(0.1f, [self] {
                    if (!self || !gUIControl) return;
                    UIPaintImageItem* item = gUIControl->OpeningThumbnail();
                    const glm::vec3 pos = item ? item->transform()->position() : glm::vec3(0);
                    // The picture grows to the board's size on its way: the pool's full-size copy
                    // rather than the card's small one, the same texture the board shows next.
                    std::shared_ptr<engine::Texture> picture = item ? item->mLevelPaintedTexture : nullptr;
                    if (picture)
                        if (auto full = TexturePool::Instance()->GetTexture(picture->name())) picture = std::move(full);
                    gUIControl->ShowLoadingPicture(pos, std::move(picture), false, [self] {
                        if (!self || !gUIControl) return;
                        self->SetSonDialog(gUIControl->uiGame);
                        self->Close(true);
                    });
                }));
            },
            mode);
    });
}

UIPaintImageItem* UIControl::OpeningThumbnail() const {
    switch (mGameType) {
        case Define::GameType::normal:
            return loadingPicturePaintImageItem;
        case Define::GameType::level:
            return levelloadingPicturePaintImageItem;
        case Define::GameType::daily:
            return DailyloadingPicturePaintImageItem;
        default:
            return nullptr;
    }
}

void UIControl::ShowRate(Callback<> closeCallback) {
    if (uiRate) return;
    uiRate = UIDialog::Create<UITipRate>(PopupParent(), "UITipRate");
    uiRate->afterCloseCallback = std::move(closeCallback);
    uiRate->Show(true);
}

// ----------------------------------------------------------------------------------- queries

bool UIControl::IsWhiteList(const std::string& id) const {
    return std::find(whiteList.begin(), whiteList.end(), id) != whiteList.end();
}
