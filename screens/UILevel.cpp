/*
 * Builds the thumbnails of one level group and keeps their reveal state in step with the finished
 * pictures. SetItems replaces the thumbnails; UpdateItemState, run by BeforeShow and shortly after
 * UpdateLevel, covers or uncovers them and then flips the next one, reveals it at once or offers
 * the next group. Positions in paintImageItemList are the level order that all of this counts by.
 * Picture updates only queue names in imageWillUpdate, to be redrawn by UpdateImage.
 */
#include "screens/UILevel.h"

#include <functional>

#include "catalog/DataManager.h"
#include "common/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/io/Strings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "screens/Navigator.h"
#include "screens/Popups.h"
#include "common/UIFloatDialog.h"
#include "screens/UILevelImageItem.h"

namespace {

// Both parameters are taken by value: the coroutine keeps its own copies across the wait, when the
// caller's lambda is already gone.
engine::Routine After(float seconds, std::function<void()> then) {
    co_await engine::WaitSeconds{seconds};
    if (then) then();
}

}  // namespace

void UILevel::Awake() {
    UIDialog::Awake();
    AddListener(GameEvent::GAME_POLY_UPDATE, Callback<std::string>(this, &UILevel::OnPolyImageUpdate));
}

void UILevel::SetTitle(const std::string& title) {
    if (mTitle) mTitle->SetText(title);
    levelTitle = title;
}

void UILevel::SetItems(const std::string& targetPics) {
    if (mScroll) mScroll->SetVerticalNormalizedPosition(1);
    RemoveItems();
    CreatePaintImageItems(targetPics);
}

void UILevel::CreatePaintImageItems(const std::string& targetPics) {
    engine::Transform* parent = mParent ? mParent : transform();
    for (const DataLevels& pic : DataManager::Instance()->GetLevelsPics(targetPics)) {
        UILevelImageItem* item =
            UILevelImageItem::Create(parent, pic, true, UIPaintImageItem::ClickCallback(this, &UILevel::ItemClick));
        // A tap on a number-only thumbnail reaches the pop-ups through this context; without it
        // the tap would say nothing.
        item->context = context;
        item->StartUpdate(0);
        imageMap.emplace(pic.pic_id, item);
        paintImageItemList.push_back(item);
    }
    int finished = 0;
    for (UILevelImageItem* item : paintImageItemList)
        if (DataLevel::Instance()->isFinishedLevel(item->mDataLevelName())) {
            item->SetLevelIsShow(true);
            ++finished;
        }
    const int total = static_cast<int>(paintImageItemList.size());
    // With pictures 0 and 1 of five finished, finished is 2, so position 2 is marked as shown too.
    // ChoiceOverturnImage later flips only a thumbnail without this mark.
    if (finished < total) paintImageItemList[finished]->SetLevelIsShow(true);
    // A group that was complete before the map was built makes no offer.
    isNotShowUnLockMenu = finished == total;
}

void UILevel::RemoveItems() {
    // The flip addresses thumbnails by position; left running, it would act on whatever pictures
    // fill the list next.
    if (overturn_.IsRunning()) overturn_.Stop();
    for (UILevelImageItem* item : paintImageItemList) engine::Destroy(item->gameObject());
    imageMap.clear();
    paintImageItemList.clear();
}

void UILevel::UpdateLevel(int index) {
    const auto groups = DataManager::Instance()->GetGameLevels();
    if (index < 0 || index >= static_cast<int>(groups.size())) return;
    SetTitle(groups[index].level_title);
    levelIndex = index;
    SetItems(groups[index].target_pics);
    UpdateImage();
    StartRoutine(After(0.01f, [this] { UpdateItemState(); }));
}

void UILevel::BeforeShow() {
    UpdateImage();
    UpdateItemState();
}

void UILevel::UpdateImage() {
    for (const std::string& name : imageWillUpdate) {
        auto it = imageMap.find(name);
        if (it != imageMap.end()) it->second->StartUpdate(0);
    }
    imageWillUpdate.clear();
}

void UILevel::OnPolyImageUpdate(std::string fileName) { imageWillUpdate.push_back(std::move(fileName)); }

void UILevel::UpdateItemState() {
    // Ends as the position of the last finished picture, or stays -1 when there is none.
    int last = -1;
    for (size_t p = 0; p < paintImageItemList.size(); ++p) {
        UILevelImageItem* item = paintImageItemList[p];
        if (DataLevel::Instance()->isFinishedLevel(item->mDataLevelName())) {
            item->SetLevelNumIsShow(false, false);
            item->UpdateTag();
            last = static_cast<int>(p);
        } else {
            item->SetLevelNumIsShow(true, false);
        }
        // Has to follow SetLevelNumIsShow, which turns both digits on; this turns the tens digit
        // off again for 1 to 9.
        item->UpdateNumberImage(static_cast<int>(p) + 1);
    }
    const int k = ChoiceOverturnImage();
    // Position 0 is never flipped, so 0 can mean no flip. Otherwise the next picture stays a bare
    // number until Overturn reveals it.
    if (k > 0) {
        if (overturn_.IsRunning()) overturn_.Stop();
        overturn_ = StartRoutine(Overturn(k, last));
        return;
    }
    // RevealNext fails when nothing follows the last finished picture; the flag then keeps the
    // offer to at most one per set of thumbnails.
    if (!RevealNext(last) && !isNotShowUnLockMenu) {
        ShowTipUnLockMenu();
        isNotShowUnLockMenu = true;
    }
}

engine::Routine UILevel::Overturn(int k, int last) {
    co_await engine::WaitSeconds{OVERTURN_DELAY};
    if (k < static_cast<int>(paintImageItemList.size())) {
        const float length = paintImageItemList[k]->PlayOverturn();
        if (length > 0) co_await engine::WaitSeconds{length};
    }
    RevealNext(last);
}

std::string UILevel::NextUnfinishedAfter(const std::string& fileName) const {
    std::vector<std::string> order;
    for (UILevelImageItem* item : paintImageItemList)
        if (item) order.push_back(item->mDataLevelName());
    return NextUnfinished(order, fileName, [](const std::string& n) { return DataLevel::Instance()->isFinishedLevel(n); });
}

std::string UILevel::PictureTitle(const std::string& fileName) const {
    for (size_t i = 0; i < paintImageItemList.size(); ++i)
        if (paintImageItemList[i] && paintImageItemList[i]->mDataLevelName() == fileName)
            return engine::Strings::Get("levels.pictureTitle", {{"number", i + 1}});
    return PictureList::PictureTitle(fileName);
}

bool UILevel::OpenFromList(const std::string& fileName) {
    if (overturn_.IsRunning()) return false;  // the flip reveals the next picture first
    auto it = imageMap.find(fileName);
    if (it == imageMap.end() || !it->second || it->second->numberOnly()) return false;
    return it->second->TapForNext();
}

bool UILevel::RevealNext(int last) {
    if (last + 1 >= static_cast<int>(paintImageItemList.size())) return false;
    UILevelImageItem* item = paintImageItemList[last + 1];
    if (last == -1)
        item->SetLevelNumIsShow(false, false);
    else
        item->SetLevelNumIsShow(false, item->mDataLevelType() == Define::LevelType::video && !item->isPlayed);
    // Comes after SetLevelNumIsShow, since UpdateTag leaves the video and done tags alone while
    // the thumbnail is number-only.
    item->UpdateTag();
    return true;
}

// Looks for the navigator's opened thumbnail on this map and, if its picture is finished, marks
// the one after it as shown. With picture 2 of five just finished and 3 unmarked, it returns 3;
// asked again it returns 0, because the mark is now set, so a flip is not repeated.
int UILevel::ChoiceOverturnImage() {
    UIPaintImageItem* opened = context.navigator ? context.navigator->levelloadingPicturePaintImageItem.Get() : nullptr;
    if (!opened) return 0;
    // Only a thumbnail of this map counts (the pointer is compared before it is read).
    UILevelImageItem* played = nullptr;
    for (UILevelImageItem* item : paintImageItemList)
        if (opened == item) played = item;
    if (!played || !DataLevel::Instance()->isFinishedLevel(played->mDataLevelName())) return 0;
    const int n = static_cast<int>(paintImageItemList.size());
    for (int p = 0; p < n; ++p) {
        if (paintImageItemList[p]->mDataLevelName() != played->mDataLevelName()) continue;
        if (p + 1 < n && !paintImageItemList[p + 1]->levelIsShow) {
            paintImageItemList[p + 1]->SetLevelIsShow(true);
            return p + 1;
        }
        return 0;
    }
    return 0;
}

void UILevel::ShowTipUnLockMenu() {
    if (!context.popups || levelIndex < 0) return;
    const int groups = static_cast<int>(DataManager::Instance()->GetGameLevels().size());
    // Counting from 0, group 4 of five is the last: 5 >= 5, so no offer is made.
    if (levelIndex + 1 >= groups) return;
    // The answer may come later; the Ref lets the callback find out that the map is gone.
    engine::Ref<UILevel> self(this);
    context.popups->ShowTipUnLockMenu(levelIndex + 1, [self](int index) {
        if (self) self->UpdateLevel(index);
    });
}

void UILevel::ItemClick(UIPaintImageItem* item) {
    if (context.navigator && item) context.navigator->Open(item->Request(Define::GameType::level), item, this);
}

void UILevel::TurnToMenu() {
    StartRoutine(After(0.1f, [this] { DoClose(); }));
}

void UILevel::DoClose() {
    for (const auto& floating : floatSonDialog)
        if (floating) return;  // the back key belongs to the pop-up
    // The thumbnails are removed only after the close, so they stay in place until then.
    afterCloseCallback = [this] { RemoveItems(); };
    Close(true);
}
