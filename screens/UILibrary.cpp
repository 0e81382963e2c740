#include "screens/UILibrary.h"

#include <algorithm>

#include "adsdk/AdSdk.h"
#include "catalog/DataManager.h"
#include "catalog/DataStatistics.h"
#include "common/UIFloatDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/UIGame.h"
#include "screens/UIControl.h"
#include "screens/UILoading.h"
#include "screens/UIPaintImageItem.h"
#include "screens/UIScrollRectController.h"

void UILibrary::Awake() {
    UIDialog::Awake();
    CreateBanners();
    mAllPics = DataManager::Instance()->GetAllPics();
    engine::Log::Info("mosalo: allpics count=" + std::to_string(mAllPics.size()));
    StartRoutine(FirstBatch());
    if (mScroll) {
        listened_ = mScroll;
        mScroll->onValueChanged.AddListener(engine::Delegate<glm::vec2>(this, &UILibrary::ScrollCreatePartItems));
    }
    AddListener(UIControl::GAME_POLY_UPDATE, Callback<std::string>(this, &UILibrary::OnPolyImageUpdate));

    // A picture left unfinished when the app last stopped is reported once, then forgotten.
    DataStatistics* stats = DataStatistics::Instance();
    if (!stats->GetRestPolyName().empty()) {
        UIGame::SendRestPolyToUmeng(stats->GetRestPolyName(), stats->GetRestPolyValue());
        stats->ClearRestPoly();
    }
}

void UILibrary::FillView() {
    if (mIsCreating || !mScroll || !mScroll->content() || !(beginIndex < static_cast<int>(mAllPics.size()))) return;
    engine::LayoutRebuilder::Rebuild(mScroll->content());
    const float view = mScroll->viewport()->rect().height;
    if (mScroll->content()->rect().height <= view || mScroll->verticalNormalizedPosition() <= LOAD_MORE_AT)
        StartRoutine(NextBatch());
}

void UILibrary::OnDestroy() {
    if (auto* scroll = listened_.Get())
        scroll->onValueChanged.RemoveListener(engine::Delegate<glm::vec2>(this, &UILibrary::ScrollCreatePartItems));
    UIDialog::OnDestroy();
}

void UILibrary::CreateBanners() {
    // The banner items and the in-house ad card come with the topic library; until then the
    // strip has no pages.
    if (mBannerScrollController) mBannerScrollController->SetMaxPageNum(0);
}

UIPaintImageItem* UILibrary::CreateThumbnail(const DataPics& pic) {
    engine::Transform* parent = mScroll && mScroll->content() ? mScroll->content() : transform();
    UIPaintImageItem* item = UIPaintImageItem::Create(parent, pic, Callback<>(this, &UILibrary::ItemClick));
    item->StartUpdate(0);
    return item;
}

engine::Routine UILibrary::FirstBatch() {
    mIsCreating = true;
    const int n = std::min<int>(FIRST_BATCH, static_cast<int>(mAllPics.size()));
    for (int i = 0; i < n; ++i) {
        UIPaintImageItem* item = CreateThumbnail(mAllPics[i]);
        ++beginIndex;
        imageMap.emplace(mAllPics[i].pic_id, item);
    }
    co_await engine::EndOfFrame{};
    mIsCreating = false;
    FillView();
}

void UILibrary::ScrollCreatePartItems(glm::vec2) {
    if (mIsCreating || !mScroll || beginIndex >= static_cast<int>(mAllPics.size())) return;
    if (mScroll->verticalNormalizedPosition() > LOAD_MORE_AT) return;
    StartRoutine(NextBatch());
}

engine::Routine UILibrary::NextBatch() {
    mIsCreating = true;
    const int end = std::min<int>(beginIndex + NEXT_BATCH, static_cast<int>(mAllPics.size()));
    for (int i = beginIndex; i < end; ++i) {
        UIPaintImageItem* item = CreateThumbnail(mAllPics[i]);
        if ((i + 1) % FRAME_BREAK_EVERY == 0) co_await engine::EndOfFrame{};
        ++beginIndex;
        imageMap.emplace(mAllPics[i].pic_id, item);
    }
    co_await engine::NextFrame{};
    mIsCreating = false;
    FillView();
}

void UILibrary::BeforeShow() {
    if (gUIControl) gUIControl->mGameType = Define::GameType::normal;
    UpdateDaily();
    for (const std::string& name : imageWillUpdate) {
        auto it = imageMap.find(name);
        if (it != imageMap.end()) it->second->StartUpdate(0);
    }
    imageWillUpdate.clear();
    FillView();
}

void UILibrary::OnPolyImageUpdate(std::string fileName) { imageWillUpdate.push_back(std::move(fileName)); }

void UILibrary::UpdateDaily() {
    // New daily content is reported by the daily screen, which is not part of the game yet.
    if (dailyTip) dailyTip->SetActive(false);
}

void UILibrary::DoClose() {
    for (const auto& floating : floatSonDialog)
        if (floating) return;  // the back key belongs to the pop-up
    // The SDK's quit dialog (a promotion or the plain one); the app goes to the back when it has
    // none to show.
    OndrelSDK::AdSdk::Instance()->ShowQuit();
}

void UILibrary::ItemClick() { gUIControl->StartGameFromList(this); }

void UILibrary::BannerItemClick(UIDialog* target) {
    SetSonDialog(target);
    Close(true);
}

void UILibrary::ShowMyWorks() {
    if (!gUIControl || !gUIControl->uiMyWorks) return;
    JumpTo(gUIControl->uiMyWorks);
    gUIControl->mGameType = Define::GameType::normal;
}

void UILibrary::ShowDaily() {
    if (!gUIControl || !gUIControl->uiDaily) return;  // the daily tab stays unavailable until it ships
    JumpTo(gUIControl->uiDaily);
    gUIControl->mGameType = Define::GameType::daily;
}

void UILibrary::ShowMenu() {
    if (!gUIControl || !gUIControl->uiMenu) return;  // so does the level menu's
    JumpTo(gUIControl->uiMenu);
    gUIControl->mGameType = Define::GameType::level;
}

void UILibrary::ShowOption() {
    if (gUIControl) gUIControl->ShowOption();
}
