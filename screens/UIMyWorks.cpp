/*
 * Fills a scrolling grid from two sources: the stored list of works, taken in batches from its
 * newest end, and the player's own pictures, listed in full and kept in front. consumed_ ties the
 * batches together: it is the number of entries already taken, counted from the end of
 * mMyWorksData, so it has to change whenever an entry is added or deleted there. mIsCreating keeps
 * a second batch from starting while one runs. Changes made to pictures meanwhile are only noted,
 * and BeforeShow applies them.
 */
#include "screens/UIMyWorks.h"

#include <algorithm>

#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "common/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "photo/OwnPictures.h"
#include "puzzle/DataLevel.h"
#include "puzzle/UIGame.h"
#include "screens/Navigator.h"
#include "screens/Popups.h"
#include "screens/UILoading.h"
#include "screens/UIPaintImageItem.h"

void UIMyWorks::Awake() {
    UIDialog::Awake();
    mMyWorksData = DataLevel::Instance()->LoadMyWorkLevels();
    ShowOwnPictures();
    mIsCreating = true;
    const int n = std::min<int>(FIRST_BATCH, static_cast<int>(mMyWorksData.size()));
    for (int i = 0; i < n; ++i) CreateThumbnail(mMyWorksData[mMyWorksData.size() - 1 - i]);
    mIsCreating = false;
    if (mScroll) {
        // Remembered apart from mScroll, so that OnDestroy takes the listener off the same scroll
        // it was added to.
        listened_ = mScroll;
        mScroll->onValueChanged.AddListener(engine::Delegate<glm::vec2>(this, &UIMyWorks::ScrollCreatePartItems));
    }
    AddListener(GameEvent::GAME_POLY_UPDATE, Callback<std::string>(this, &UIMyWorks::OnPolyImageUpdate));
    FillView();
}

void UIMyWorks::FillView() {
    if (mIsCreating || !mScroll || !mScroll->content() || !(consumed_ < static_cast<int>(mMyWorksData.size()))) return;
    // The height read below has to include the thumbnails just made, so the layout is brought up
    // to date first.
    engine::LayoutRebuilder::Rebuild(mScroll->content());
    const float view = mScroll->viewport()->rect().height;
    // Position 1 is the top and 0 the bottom. NextBatch calls FillView again when it ends, so
    // batches follow one another until the view is filled and its bottom out of sight, or the list
    // is used up.
    if (mScroll->content()->rect().height <= view || mScroll->verticalNormalizedPosition() <= LOAD_MORE_AT)
        StartRoutine(NextBatch());
}

void UIMyWorks::OnDestroy() {
    if (auto* scroll = listened_.Get())
        scroll->onValueChanged.RemoveListener(engine::Delegate<glm::vec2>(this, &UIMyWorks::ScrollCreatePartItems));
    UIDialog::OnDestroy();
}

UIPaintImageItem* UIMyWorks::CreateThumbnail(const std::string& name) {
    // Counted before the early returns: own pictures and entries without a record use up their
    // place in the list too, and the next batch must start below them.
    ++consumed_;
    if (OwnPictures::IsOwnName(name)) return nullptr;  // shown with the own pictures
    DataLevelSavePtr record = DataLevel::Instance()->LoadLevel(name);
    if (!record) return nullptr;
    engine::Transform* parent = mParent ? mParent : transform();
    UIPaintImageItem* item =
        UIPaintImageItem::Create(parent, record->fileName, record->levelType, 0,
                                 UIPaintImageItem::ClickCallback(this, &UIMyWorks::ItemClick));
    item->context = context;
    item->mTapFilter = [this] { return editMode_; };
    item->StartUpdate(0);
    mPaintImageItems.push_back(item);
    imageMap.emplace(name, item);
    return item;
}

UIPaintImageItem* UIMyWorks::ThumbnailOf(const std::string& name) const {
    auto it = imageMap.find(name);
    return it == imageMap.end() ? nullptr : it->second;
}

void UIMyWorks::ShowOwnPictures() {
    engine::Transform* parent = mParent ? mParent : transform();
    const std::vector<OwnPicture> own = OwnPictures::List();  // newest first
    std::vector<std::string> names;
    for (const OwnPicture& p : own) {
        names.push_back(p.name);
        // A thumbnail made earlier stays as it is; its name is still collected above, because
        // ownShown_ gives the order.
        if (imageMap.count(p.name)) continue;
        UIPaintImageItem* item = UIPaintImageItem::Create(parent, p.name, Define::LevelType::normal, 0, {});
        item->SetClickCallback(UIPaintImageItem::ClickCallback(this, &UIMyWorks::ItemClick));
        item->context = context;
        // The name is copied into the lambda, since the list it comes from ends with this call.
        item->mTapFilter = [this, name = p.name] { return OwnTap(name); };
        item->StartUpdate(0);
        mPaintImageItems.push_back(item);
        imageMap.emplace(p.name, item);
    }
    // Stored before the three calls below, which all read it. UpdateEditButton may end edit mode,
    // so it runs before the marks are shown or hidden.
    ownShown_ = std::move(names);
    KeepOwnFirst();
    UpdateEditButton();
    ShowDeleteMarks();
}

void UIMyWorks::KeepOwnFirst() {
    int index = 0;
    if (newPhotoCard) newPhotoCard->transform()->SetSiblingIndex(index++);
    // The index moves on only for a thumbnail that exists, so there are no gaps: the card takes 0
    // and the own pictures 1, 2 and so on, or start from 0 without a card.
    for (const std::string& name : ownShown_)
        if (UIPaintImageItem* item = ThumbnailOf(name)) item->transform()->SetSiblingIndex(index++);
}

bool UIMyWorks::OwnTap(const std::string& name) {
    if (!editMode_) return false;
    // The answer may come after this screen is gone, so the callback holds a Ref and tests it
    // before deleting.
    engine::Ref<UIMyWorks> self(this);
    if (confirmDelete)
        confirmDelete(name, [self, name] {
            if (self) self->DeleteOwnPicture(name);
        });
    return true;
}

void UIMyWorks::SetEditMode(bool on) {
    editMode_ = on;
    ShowDeleteMarks();
}

engine::GameObject* UIMyWorks::DeleteMarkOf(const std::string& name) const {
    auto it = deleteMarks_.find(name);
    return it == deleteMarks_.end() ? nullptr : it->second;
}

void UIMyWorks::ShowDeleteMarks() {
    for (const std::string& name : ownShown_) {
        // A reference to the map's slot, null on first use: the mark is made the first time edit
        // mode needs it, kept in the slot and from then on only switched on and off.
        engine::GameObject*& mark = deleteMarks_[name];
        if (!mark && editMode_ && makeDeleteMark)
            if (UIPaintImageItem* item = ThumbnailOf(name)) mark = makeDeleteMark(item->transform());
        if (mark) mark->SetActive(editMode_);
    }
}

void UIMyWorks::UpdateEditButton() {
    // With the last own picture gone the edit button is hidden, and edit mode left on would keep
    // swallowing the taps on the other thumbnails.
    if (ownShown_.empty()) editMode_ = false;
    if (editButton) editButton->SetActive(!ownShown_.empty());
}

void UIMyWorks::DeleteOwnPicture(const std::string& name) {
    OwnPictures::Remove(name);
    if (UIPaintImageItem* item = ThumbnailOf(name)) {
        mPaintImageItems.erase(std::remove(mPaintImageItems.begin(), mPaintImageItems.end(), item),
                               mPaintImageItems.end());
        engine::Destroy(item->gameObject());
    }
    imageMap.erase(name);
    deleteMarks_.erase(name);
    ownShown_.erase(std::remove(ownShown_.begin(), ownShown_.end(), name), ownShown_.end());
    UpdateEditButton();
    // The entry leaves the list: when it was among those taken already, the next batch starts
    // one earlier.
    const auto at = std::find(mMyWorksData.begin(), mMyWorksData.end(), name);
    // Uses the old list, so it must come before the reload. Of 20 entries with 6 taken, deleting
    // the one at index 17 (third from the end) leaves 19 entries and 5 taken; the next index is 19
    // - 1 - 5 = 13, the same as 20 - 1 - 6 before.
    if (at != mMyWorksData.end() && static_cast<int>(mMyWorksData.end() - at) <= consumed_) --consumed_;
    mMyWorksData = DataLevel::Instance()->LoadMyWorkLevels();
}

void UIMyWorks::ScrollCreatePartItems(glm::vec2) {
    if (mIsCreating || !mScroll) return;
    if (consumed_ >= static_cast<int>(mMyWorksData.size())) return;
    if (mScroll->verticalNormalizedPosition() > LOAD_MORE_AT) return;
    StartRoutine(NextBatch());
}

engine::Routine UIMyWorks::NextBatch() {
    mIsCreating = true;
    // Counted in entries taken, which include those put on top since: the batch goes on below
    // the oldest one shown.
    beginIndex = consumed_;
    const int length = static_cast<int>(mMyWorksData.size());
    for (int i = beginIndex; i < length && i < beginIndex + NEXT_BATCH; ++i) {
        CreateThumbnail(mMyWorksData[length - 1 - i]);
        // Spreads the work over frames. A batch from 6 to 15 pauses after 9 and 14, so it makes at
        // most 4, 5 and 1 thumbnails in a row.
        if ((i + 1) % FRAME_BREAK_EVERY == 0) co_await engine::EndOfFrame{};
    }
    // Cleared before FillView, which returns at once while it is set.
    mIsCreating = false;
    FillView();
}

void UIMyWorks::BeforeShow() {
    UpdateDaily();
    const std::vector<std::string> current = DataLevel::Instance()->LoadMyWorkLevels();
    if (current.size() > mMyWorksData.size()) {
        if (mScroll) mScroll->SetVerticalNormalizedPosition(1);
        mIsCreating = true;
        // New entries stand at the end of the list, oldest first. Each is put in front of the one
        // before, so the newest ends on top; ShowOwnPictures then moves the own pictures ahead of
        // them.
        for (size_t i = mMyWorksData.size(); i < current.size(); ++i)
            if (UIPaintImageItem* item = CreateThumbnail(current[i])) item->transform()->SetAsFirstSibling();
        mIsCreating = false;
    }
    mMyWorksData = current;
    ShowOwnPictures();
    for (const std::string& name : imageWillUpdate) {
        auto it = imageMap.find(name);
        // A name without a thumbnail is passed over, as its entry has not been made into one yet
        // or cannot be.
        if (it != imageMap.end()) it->second->StartUpdate(0);
    }
    imageWillUpdate.clear();
    FillView();
}

void UIMyWorks::OnPolyImageUpdate(std::string fileName) { imageWillUpdate.push_back(std::move(fileName)); }

void UIMyWorks::UpdateDaily() {
    if (dailyTip) dailyTip->SetActive(context.navigator && context.navigator->DailyHasNews());
}

void UIMyWorks::ItemClick(UIPaintImageItem* item) {
    if (context.navigator && item) context.navigator->Open(item->Request(Define::GameType::normal), item, this);
}

std::string UIMyWorks::NextUnfinishedAfter(const std::string& fileName) const {
    std::vector<std::string> order;
    // Read from the grid itself, because mPaintImageItems is in order of creation, not of display.
    // Children without a UIPaintImageItem are left out.
    if (mParent)
        for (int i = 0; i < mParent->childCount(); ++i)
            if (auto* item = mParent->GetChild(i)->gameObject()->GetComponent<UIPaintImageItem>())
                order.push_back(item->mDataLevelName());
    return NextUnfinished(order, fileName, [](const std::string& n) { return DataLevel::Instance()->isFinishedLevel(n); });
}

bool UIMyWorks::OpenFromList(const std::string& fileName) {
    if (editMode_) return false;  // a tap in edit mode asks to delete
    UIPaintImageItem* item = ThumbnailOf(fileName);
    return item && item->TapForNext();
}

void UIMyWorks::ShowLibrary() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::library, this);
}

void UIMyWorks::ShowDaily() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::daily, this);
}

void UIMyWorks::ShowMenu() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::levels, this);
}
