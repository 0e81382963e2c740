/*
 * Creates each dialog under the canvas, gives it its data and callbacks, and only then shows it.
 * The Ref members are the shared state: while one is live, most openers return at once.
 * PopupParent throws without a canvas, whereas the openers built on Notice get an empty Ref and
 * give up. Several dialogs call back through lambdas that capture `this`, so this object must
 * outlive them.
 */
#include "screens/Popups.h"

#include <stdexcept>
#include <string>

#include "catalog/UmengEvent.h"
#include "common/UIDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Strings.h"
#include "engine/platform/services/Gallery.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "puzzle/ItemsManager.h"
#include "puzzle/UIGame.h"
#include "puzzle/UITipSaved.h"
#include "screens/UIGuide.h"
#include "screens/UIHintFetch.h"
#include "screens/UIHintGuide.h"
#include "screens/UILoadingPicture.h"
#include "screens/UILanguage.h"
#include "screens/UIOption.h"
#include "screens/UIPopup.h"
#include "screens/UITipRate.h"
#include "screens/UITipUnLockMenu.h"
#include "screens/UITipVideoUnavailable.h"

// Throws instead of returning null, so an opener without a canvas stops before it creates or
// stores anything. Both the screen set and its canvas may be null.
engine::Transform* Popups::PopupParent() const {
    engine::Canvas* canvas = context.screens ? context.screens->canvas : nullptr;
    if (!canvas) throw std::logic_error("Popups: no canvas for pop-ups");
    return canvas->transform();
}

template <class T>
engine::Ref<T> Popups::Notice(const char* templateName) {
    // A missing canvas is an expected case here and returns without a log line; a failure inside
    // Create is logged below. Either way the caller gets an empty Ref and must test it before use.
    if (!context.screens || !context.screens->canvas) return {};
    try {
        return UIDialog::Create<T>(PopupParent(), templateName);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("mosalo: no notice shown: ") + e.what());
        return {};
    }
}

void Popups::ShowOption() {
    if (uiOption) return;
    uiOption = UIDialog::Create<UIOption>(PopupParent(), "UIOption");
    uiOption->screens = context.screens;
    uiOption->showGuide = [this] { ShowGuide(); };
    uiOption->showLanguages = [this] { ShowLanguage(); };
    uiOption->Show(true);
}

void Popups::ShowLanguage() {
    if (uiLanguage) return;
    uiLanguage = UIDialog::Create<UILanguage>(PopupParent(), "UILanguage");
    uiLanguage->Show(true);
}

// While the dialog is open, a second call's closeCallback is discarded without being run and the
// first one stays in place. ShowTipSave, ShowTipDone and ShowRate treat theirs the same way.
void Popups::ShowTipUnlock(Callback<> closeCallback) {
    if (uiUnlock) return;
    uiUnlock = UIDialog::Create<UIPopup>(PopupParent(), "UIUnlock");
    // This callback goes into the before-close slot, while the save, done and rate dialogs use the
    // after-close one. Moving it would change when the caller's code runs.
    uiUnlock->beforeCloseCallback = std::move(closeCallback);
    uiUnlock->Show(true);
}

void Popups::ShowTipSave(bool isShowSuccess, Callback<> closeCallback) {
    if (uiTipSave) return;
    uiTipSave = UIDialog::Create<UITipSaved>(PopupParent(), "UITipSaved");
    uiTipSave->isShowSuccess = isShowSuccess;
    // The player is told where to find the photo.
    uiTipSave->successText =
        engine::Strings::Get("game.photoSavedTo", {{"place", engine::Gallery::Current().AlbumLocation(UIGame::ALBUM_NAME)}});
    uiTipSave->afterCloseCallback = std::move(closeCallback);
    uiTipSave->Show(true);
}

void Popups::ShowTipDone(Callback<> closeCallback) {
    if (uiTipDone) return;
    uiTipDone = UIDialog::Create<UITipSaved>(PopupParent(), "UITipDone");
    uiTipDone->afterCloseCallback = std::move(closeCallback);
    uiTipDone->Show(true);
}

void Popups::ShowTipNotSaved(bool deviceFull) {
    if (uiTipNotSaved) return;
    uiTipNotSaved = Notice<UITipSaved>(deviceFull ? "UITipDeviceFull" : "UITipNotSaved");
    // Notice may have failed, so the Ref is tested again before the dialog is touched.
    if (!uiTipNotSaved) return;
    uiTipNotSaved->isShowSuccess = false;
    uiTipNotSaved->Show(true);
    // Logged only once the notice has been shown: a failed creation or a repeated call while it is
    // open never reaches this line.
    engine::Log::Warning(deviceFull ? "mosalo: told the player: Your device is full: progress cannot be saved"
                                    : "mosalo: told the player: Progress cannot be saved right now");
}

void Popups::ShowTipBrokenPicture() {
    if (uiTipBroken) return;
    uiTipBroken = Notice<UITipSaved>("UITipBrokenPicture");
    if (!uiTipBroken) return;
    uiTipBroken->isShowSuccess = false;
    uiTipBroken->Show(true);
}

void Popups::ShowTipLocked(const std::string& reason) {
    // An open notice is reused: both the stored text and the live label, which may be null, take
    // the new reason, and Show is not called again.
    if (uiTipLocked) {
        uiTipLocked->successText = reason;
        if (uiTipLocked->mSuccessText) uiTipLocked->mSuccessText->SetText(reason);
        return;
    }
    uiTipLocked = Notice<UITipSaved>("UITipLocked");
    if (!uiTipLocked) return;
    uiTipLocked->successText = reason;
    uiTipLocked->Show(true);
}

void Popups::ShowGuide() {
    if (uiGuide) return;
    uiGuide = UIDialog::Create<UIGuide>(PopupParent(), "UIGuide");
    uiGuide->Show(true);
}

void Popups::ShowHintFetch() {
    if (uiHintFetch) return;
    uiHintFetch = UIDialog::Create<UIHintFetch>(PopupParent(), "UIGetHints");
    uiHintFetch->session = context.session;
    // Read once at opening, so a later change of the developer switch does not reach a dialog that
    // is already open.
    uiHintFetch->isDebug = context.IsDebug();
    // The reward dialog opened from here gets an empty close callback.
    uiHintFetch->showHintReward = [this](int n) { ShowHintReward(n, {}); };
    uiHintFetch->showVideoUnavailable = [this] { ShowVideoUnavailable(); };
    uiHintFetch->Show(true);
}

void Popups::ShowLoadingPicture(const glm::vec3& pos, std::shared_ptr<engine::Texture> levelname, bool isback,
                                Callback<> loading) {
    if (uiLoadingPicture) return;
    uiLoadingPicture = UIDialog::Create<UILoadingPicture>(PopupParent(), UILoadingPicture::TEMPLATE_NAME);
    uiLoadingPicture->afterShowCallback = std::move(loading);
    // The log line must stay above SetGrayImage, which is given `levelname` by move and would
    // leave it null here.
    engine::Log::Info("pos:(" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ", " + std::to_string(pos.z) +
                      "),levelname:" + (levelname ? levelname->name() : std::string("null")));
    // Runs before SetBeginPos so that the flight's setup is there when the start position is set.
    // The hook is optional.
    if (prepareLoadingPicture) prepareLoadingPicture(*uiLoadingPicture);
    uiLoadingPicture->SetBeginPos(pos, isback);
    uiLoadingPicture->SetGrayImage(std::move(levelname));
    uiLoadingPicture->Show(true);
}

void Popups::ShowHintGuide(Callback<> closeCallback) {
    const auto& record = ItemsManager::Instance()->GetData();
    // The flag is saved with the player's data, so once the guide has been shown later calls
    // return here and their closeCallback is dropped.
    if (record->hintGuideShowed) return;
    if (!uiHintGuide) {
        uiHintGuide = UIDialog::Create<UIHintGuide>(PopupParent(), "UIHintsGuide");
        uiHintGuide->beforeCloseCallback = std::move(closeCallback);
    }
    uiHintGuide->Show(true);
    // Set and saved only after Show: if creation throws, the flag stays false and the guide is
    // still due next time.
    record->hintGuideShowed = true;
    ItemsManager::Instance()->Save();
}

void Popups::ShowHintReward(int rewardNum, Callback<> closeCallback) {
    // An open dialog is reused and keeps its first close callback; the new one is dropped.
    if (!uiHintReward) {
        uiHintReward = UIDialog::Create<UIPopup>(PopupParent(), "UIGotHints");
        uiHintReward->beforeCloseCallback = std::move(closeCallback);
    }
    // Outside the creation branch, so a reused dialog is updated too. The number replaces the old
    // one and is not added: a call with 5 and then one with 10 shows "10".
    if (uiHintReward->mHintText) uiHintReward->mHintText->SetText(std::to_string(rewardNum));
    uiHintReward->Show(true);
}

void Popups::ShowVideoUnavailable() {
    if (uiVideoUnavailable) return;
    uiVideoUnavailable = UIDialog::Create<UITipVideoUnavailable>(PopupParent(), "UITipVideoUnavailable");
    uiVideoUnavailable->Show(true);
    // Reported once per opening; calls made while the dialog is open return earlier and are not
    // counted.
    UmengEvent::Instance()->UmengOnEvent("ex_no_video");
}

void Popups::ShowTipUnLockMenu(int index, std::function<void(int)> unlocked) {
    if (uiTipUnLockMenu) return;
    uiTipUnLockMenu = UIDialog::Create<UITipUnLockMenu>(PopupParent(), "UITipUnLockMenu");
    uiTipUnLockMenu->unlocked = std::move(unlocked);
    // The index and the `unlocked` handler are both in place before the dialog shows.
    uiTipUnLockMenu->SetData(index);
    uiTipUnLockMenu->Show(true);
}

void Popups::ShowRate(Callback<> closeCallback) {
    if (uiRate) return;
    uiRate = UIDialog::Create<UITipRate>(PopupParent(), "UITipRate");
    uiRate->afterCloseCallback = std::move(closeCallback);
    uiRate->Show(true);
}
