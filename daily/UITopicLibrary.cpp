/*
 * Fills a dialog with one thumbnail for each picture of a banner's list and passes taps on to the
 * navigator. The thumbnails sit in two containers that must change together: a list in topic
 * order, used for removal and for finding the next picture, and a map for lookup by picture id.
 * Changed picture names only queue up until the dialog is about to show. SetTitle also fixes the
 * number mode that later taps open their pictures with.
 */
#include "daily/UITopicLibrary.h"

#include "catalog/DataManager.h"
#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "common/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "puzzle/PlaySession.h"
#include "screens/Navigator.h"
#include "common/UIFloatDialog.h"
#include "screens/UIPaintImageItem.h"

void UITopicLibrary::Awake() {
    UIDialog::Awake();
    AddListener(GameEvent::GAME_POLY_UPDATE, Callback<std::string>(this, &UITopicLibrary::OnPolyImageUpdate));
}

void UITopicLibrary::OnPolyImageUpdate(std::string fileName) { imageWillUpdate.push_back(std::move(fileName)); }

void UITopicLibrary::BeforeShow() {
    for (const std::string& name : imageWillUpdate) {
        auto it = imageMap.find(name);
        // A queued name with no thumbnail in this topic is skipped, and the clear after the loop
        // drops it as well.
        if (it != imageMap.end()) it->second->StartUpdate(0);
    }
    imageWillUpdate.clear();
}

void UITopicLibrary::SetTitle(const std::string& title, bool noNumber) {
    if (mTitle) mTitle->SetText(title);
    isNoNumber = noNumber;
    if (isNoNumber) UmengEvent::Instance()->UmengOnEvent(UmengConst::LIBRARY_BANNER_CLICK, title);
}

void UITopicLibrary::SetItems(const std::string& targetPics) {
    if (mScroll) mScroll->SetVerticalNormalizedPosition(1);
    RemoveItems();
    CreatePaintImageItems(targetPics);
}

void UITopicLibrary::CreatePaintImageItems(const std::string& targetPics) {
    // Without a content parent the thumbnails go directly under the dialog's own transform.
    engine::Transform* parent = mParent ? mParent : transform();
    for (const DataPics& pic : DataManager::Instance()->GetBannerTargetPics(targetPics)) {
        UIPaintImageItem* item =
            UIPaintImageItem::Create(parent, pic, UIPaintImageItem::ClickCallback(this, &UITopicLibrary::ItemClick));
        item->context = context;
        item->StartUpdate(0);
        items_.push_back(item);
        // The map keeps the first thumbnail of an id, as emplace ignores a second one; items_
        // holds both.
        imageMap.emplace(pic.pic_id, item);
    }
}

void UITopicLibrary::RemoveItems() {
    // Every thumbnail goes, also a second one of a name listed twice.
    for (UIPaintImageItem* item : items_) engine::Destroy(item->gameObject());
    items_.clear();
    imageMap.clear();
}

void UITopicLibrary::ItemClick(UIPaintImageItem* item) {
    if (!context.navigator || !item) return;
    // The mode is read at the time of the tap, so it follows the latest SetTitle call.
    const Define::GameMode mode = isNoNumber ? Define::GameMode::noNumber : Define::GameMode::normal;
    context.navigator->Open(item->Request(Define::GameType::normal, mode), item, this);
}

std::string UITopicLibrary::NextUnfinishedAfter(const std::string& fileName) const {
    // The order comes from items_ because imageMap is sorted by name, not by the topic's order.
    std::vector<std::string> order;
    for (UIPaintImageItem* item : items_)
        if (item) order.push_back(item->mDataLevelName());
    return NextUnfinished(order, fileName, [](const std::string& n) { return DataLevel::Instance()->isFinishedLevel(n); });
}

bool UITopicLibrary::OpenFromList(const std::string& fileName) {
    auto it = imageMap.find(fileName);
    // False means the picture is not in this topic or its thumbnail declined the tap.
    return it != imageMap.end() && it->second && it->second->TapForNext();
}

void UITopicLibrary::DoClose() {
    for (const auto& floating : floatSonDialog)
        if (floating) return;  // the back key belongs to the pop-up
    // Set before Close, so that the callback is in place when closing begins.
    afterCloseCallback = [this] { RemoveItems(); };
    Close(true);
    if (context.session) context.session->mGameMode = Define::GameMode::normal;
}
