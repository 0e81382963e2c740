/*
 * Fills the home screen and passes its taps on to the navigator. The grid grows by a chain:
 * FirstBatch ends in FillView, which starts NextBatch while the bottom is near, and NextBatch ends
 * in FillView again; once the chain rests, ScrollCreatePartItems restarts it. mAllPics is the list
 * on display, beginIndex is the next entry of it to get a thumbnail, and mIsCreating keeps a
 * second batch from starting while one runs. ShowTheme swaps the list, so it has to stop the batch
 * and reset all of these together. Names of changed pictures wait in imageWillUpdate until
 * BeforeShow redraws them.
 */
#include "screens/UILibrary.h"

#include <algorithm>
#include <set>

#include "adsdk/AdSdk.h"
#include "ads/SelfAdPlacement.h"
#include "ads/UIAdPlacement.h"
#include "catalog/DataManager.h"
#include "catalog/DataStatistics.h"
#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "common/GameEvents.h"
#include "common/UIFloatDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
#include "screens/UIScrollRectController.h"

void UILibrary::Awake() {
    UIDialog::Awake();
    CreateBanners();
    // The list has to be ready before FirstBatch starts, which takes its size from it. No theme is
    // chosen yet, so this is the whole catalogue.
    mAllPics = PicturesShown();
    engine::Log::Info("mosalo: allpics count=" + std::to_string(mAllPics.size()));
    CreateThemeChips();
    batch_ = StartRoutine(FirstBatch());
    if (mScroll) {
        // OnDestroy asks this Ref whether the scroll view is still there before it removes the
        // listener; the raw mScroll could not tell.
        listened_ = mScroll;
        mScroll->onValueChanged.AddListener(engine::Delegate<glm::vec2>(this, &UILibrary::ScrollCreatePartItems));
    }
    AddListener(GameEvent::GAME_POLY_UPDATE, Callback<std::string>(this, &UILibrary::OnPolyImageUpdate));
    AddListener(SelfAdPlacement::AD_PLACEMENT_READY, Callback<>(this, &UILibrary::InsertBannerAdPlacement));
    AddListener(GameEvent::OWN_PICTURES_CHANGED, Callback<>(this, &UILibrary::ShowOwnPictures));
    ShowOwnPictures();

    // A picture left unfinished when the app last stopped is reported once, then forgotten.
    DataStatistics* stats = DataStatistics::Instance();
    if (!stats->GetRestPolyName().empty()) {
        UIGame::SendRestPolyToUmeng(stats->GetRestPolyName(), stats->GetRestPolyValue());
        stats->ClearRestPoly();
    }
}

// Does nothing while a batch runs, without a grid, or once beginIndex has reached the end of the
// list, which is what finally ends the chain of batches.
void UILibrary::FillView() {
    if (mIsCreating || !mScroll || !mScroll->content() || !(beginIndex < static_cast<int>(mAllPics.size()))) return;
    // The heights read below must include the cells just added, so the layout is brought up to
    // date first.
    engine::LayoutRebuilder::Rebuild(mScroll->content());
    const float view = mScroll->viewport()->rect().height;
    // Content no taller than its view cannot be scrolled, so no scroll event would ever ask for
    // more. Position 1 is the top of the grid and 0 the bottom: at 0.08 another batch starts, at
    // 0.5 none does.
    if (mScroll->content()->rect().height <= view || mScroll->verticalNormalizedPosition() <= LOAD_MORE_AT)
        batch_ = StartRoutine(NextBatch());
}

void UILibrary::OnDestroy() {
    if (auto* scroll = listened_.Get())
        scroll->onValueChanged.RemoveListener(engine::Delegate<glm::vec2>(this, &UILibrary::ScrollCreatePartItems));
    UIDialog::OnDestroy();
}

void UILibrary::CreateBanners() {
    if (!mBannerScrollController) return;
    UIScrollRectController* strip = mBannerScrollController;
    const std::vector<DataBanner> banners = DataManager::Instance()->GetBanners();
    engine::Log::Info("banners.Count:" + std::to_string(banners.size()));
    strip->SetMaxPageNum(static_cast<int>(banners.size()));
    // A copy of the page list: a page dropped by its banner's callback during the loop does not
    // shift the indices of the others.
    const std::vector<engine::RectTransform*> pages = strip->GetPages();
    std::vector<engine::RectTransform*> failed;
    for (size_t i = 0; i < banners.size() && i < pages.size(); ++i) {
        const DataBanner& b = banners[i];
        // The callback may run long after this loop, so it holds a Ref and not the raw pointer;
        // DropBannerPage ignores a null page.
        engine::Ref<engine::RectTransform> page(pages[i]);
        engine::Component* item =
            mBannerFactory ? mBannerFactory(pages[i], b, [this](UIDialog* target) { BannerItemClick(target); },
                                            [this, page] { DropBannerPage(page.Get()); })
                           : nullptr;
        // A banner whose picture is missing has dropped its page already.
        if (!item)
            failed.push_back(pages[i]);
        else if (pages[i]->gameObject()->activeSelf())
            mBannerItems.push_back(item);
    }
    for (engine::RectTransform* page : failed) strip->RemovePage(page);
    // The placements may be ready before this screen exists or only later. This call serves the
    // first case and the AD_PLACEMENT_READY listener the second; the check of mBannerAdPlacement
    // keeps a second card out.
    if (SelfAdPlacement::Instance()->cardIndex >= 0) InsertBannerAdPlacement();
}

std::string UILibrary::ThemeCaption(const std::string& category) {
    std::string caption = category;
    // Only a plain a to z is raised. Any other first byte, such as the start of a multi-byte
    // character, stays as it is.
    if (!caption.empty() && caption[0] >= 'a' && caption[0] <= 'z') caption[0] = static_cast<char>(caption[0] - 'a' + 'A');
    return caption;
}

std::vector<DataPics> UILibrary::PicturesShown() const {
    DataManager* catalogue = DataManager::Instance();
    std::vector<DataPics> pictures = catalogue->GetAllPics();
    if (theme_.empty()) return pictures;
    // The full list is filtered instead of returning the category's own list, which keeps the
    // grid's order: with a, b, c, d in the catalogue and a category listing d, b, the result is b,
    // d.
    std::set<std::string> inTheme;
    for (const DataPics& pic : catalogue->GetCategoryPics(theme_)) inTheme.insert(pic.pic_id);
    std::erase_if(pictures, [&](const DataPics& pic) { return !inTheme.count(pic.pic_id); });
    return pictures;
}

void UILibrary::CreateThemeChips() {
    if (!mThemeScroll || !mThemeScroll->content() || !mChipFactory) return;
    themes_.clear();
    for (const DataCategory& category : DataManager::Instance()->GetCategory()) themes_.push_back(category.name);
    engine::Transform* row = mThemeScroll->content();
    chips_.push_back(mChipFactory(row, ALL_THEMES_CAPTION, [this] { ShowTheme(""); }));
    for (const std::string& name : themes_)
        chips_.push_back(mChipFactory(row, ThemeCaption(name), [this, name] { ShowTheme(name); }));
    for (size_t i = 0; i < chips_.size(); ++i)
        if (chips_[i].showSelected) chips_[i].showSelected(i == 0);
}

void UILibrary::ShowTheme(const std::string& category) {
    if (category == theme_) return;
    engine::Log::Info("mosalo: library theme " + (category.empty() ? std::string(ALL_THEMES_CAPTION) : category));
    theme_ = category;
    for (size_t i = 0; i < chips_.size(); ++i) {
        // Chip 0 is "All", so chip i stands for themes_[i - 1]: with the themes animals and food,
        // chip 2 is food.
        const bool selected = i == 0 ? category.empty() : themes_[i - 1] == category;
        if (chips_[i].showSelected) chips_[i].showSelected(selected);
    }
    // The grid starts again from the top with the chosen pictures.
    StopRoutine(batch_);
    // The stopped batch never reaches its own line that clears the flag.
    mIsCreating = false;
    if (mScroll && mScroll->content()) {
        engine::RectTransform* content = mScroll->content();
        // Runs backwards because each cell leaves the content, which would shift the indices of
        // those after it. Ad items are children too, so they go with the thumbnails.
        for (int i = content->childCount() - 1; i >= 0; --i) {
            engine::GameObject* cell = content->GetChild(i)->gameObject();
            cell->SetActive(false);
            // Moving the cell out empties the content at once, whenever the destruction itself
            // takes effect, so the new cells are not laid out behind old ones. It is hidden first
            // because it now hangs directly under the screen.
            cell->transform()->SetParent(transform(), false);
            engine::Destroy(cell);
        }
        mScroll->StopMovement();
        mScroll->SetVerticalNormalizedPosition(1);
    }
    // The map holds raw pointers to the cells just destroyed, so it must be emptied before
    // anything looks up a thumbnail.
    imageMap.clear();
    beginIndex = 0;
    mAllPics = PicturesShown();
    batch_ = StartRoutine(FirstBatch());
}

void UILibrary::InsertBannerAdPlacement() {
    SelfAdPlacement* placement = SelfAdPlacement::Instance();
    UIScrollRectController* strip = mBannerScrollController;
    if (!strip || !placement->inited || placement->cardIndex < 0 || mBannerAdPlacement) return;
    // A card index past the end puts the card last: index 5 with 3 pages becomes 3.
    const int index = std::min<int>(placement->cardIndex, static_cast<int>(strip->GetPages().size()));
    engine::RectTransform* page = strip->AddPage(index);
    if (!page) return;
    for (int i = page->childCount() - 1; i >= 0; --i) engine::Destroy(page->GetChild(i)->gameObject());
    auto unit = placement->GetRandomAdUnit();
    if (!unit) {
        engine::Log::Info("SelfAdPlacement: SelfAdPlacementUnitData is null");
        strip->RemovePage(page);
        return;
    }
    // Set only once there is an ad to show, so a call that found none leaves the way open for a
    // later one.
    mBannerAdPlacement = page;
    UIAdPlacement::Create(page, SelfAdPlacementSize::SIZE_CARD, unit, nullptr);
}

void UILibrary::InsertGridAdPlacement(int index) {
    SelfAdPlacement* placement = SelfAdPlacement::Instance();
    // The step is tested before the remainder is taken, as a step of 0 would divide by zero. Only
    // NextBatch calls this, so with a step of 4 the first ads follow indices 12, 16 and 20, and
    // the first twelve pictures have none between them.
    if (!placement->inited || placement->itemStep <= 0 || index % placement->itemStep != 0) return;
    if (!mScroll || !mScroll->content()) return;
    auto unit = placement->GetRandomAdUnit();
    if (!unit) return;
    UIAdPlacement::Create(mScroll->content(), SelfAdPlacementSize::SIZE_ITEM, unit, nullptr);
}

void UILibrary::DropBannerPage(engine::RectTransform* page) {
    UIScrollRectController* strip = mBannerScrollController;
    // An inactive page counts as already dropped, the same test CreateBanners uses to decide
    // whether to keep the item.
    if (!strip || !page || !page->gameObject()->activeSelf()) return;
    strip->RemovePage(page);
    std::erase_if(mBannerItems, [page](engine::Component* item) { return item->transform()->parent() == page; });
    // A single page has nothing to turn to; BeforeShow applies the same limit before it starts the
    // paging.
    if (strip->pageNum <= 1) strip->StopAutoScroll();
}

UIPaintImageItem* UILibrary::CreateThumbnail(const DataPics& pic) {
    engine::Transform* parent = mScroll && mScroll->content() ? mScroll->content() : transform();
    UIPaintImageItem* item = UIPaintImageItem::Create(parent, pic, UIPaintImageItem::ClickCallback(this, &UILibrary::ItemClick));
    item->context = context;
    item->StartUpdate(0);
    return item;
}

engine::Routine UILibrary::FirstBatch() {
    mIsCreating = true;
    const int n = std::min<int>(FIRST_BATCH, static_cast<int>(mAllPics.size()));
    for (int i = 0; i < n; ++i) {
        UIPaintImageItem* item = CreateThumbnail(mAllPics[i]);
        ++beginIndex;
        // If an id occurs twice, emplace keeps the first thumbnail in the map.
        imageMap.emplace(mAllPics[i].pic_id, item);
    }
    co_await engine::EndOfFrame{};
    mIsCreating = false;
    FillView();
}

void UILibrary::ScrollCreatePartItems(glm::vec2) {
    // Scroll events can come in quick succession, and the flag lets just one of them start a
    // batch.
    if (mIsCreating || !mScroll || beginIndex >= static_cast<int>(mAllPics.size())) return;
    if (mScroll->verticalNormalizedPosition() > LOAD_MORE_AT) return;
    batch_ = StartRoutine(NextBatch());
}

engine::Routine UILibrary::NextBatch() {
    mIsCreating = true;
    // With 20 pictures and beginIndex at 12, this batch ends at 18 and the next at 20. The indices
    // stay valid across the waits because ShowTheme stops the routine before it replaces the list.
    const int end = std::min<int>(beginIndex + NEXT_BATCH, static_cast<int>(mAllPics.size()));
    for (int i = beginIndex; i < end; ++i) {
        UIPaintImageItem* item = CreateThumbnail(mAllPics[i]);
        // Spreads the work over frames: a batch from 12 to 17 pauses once, after index 14.
        if ((i + 1) % FRAME_BREAK_EVERY == 0) co_await engine::EndOfFrame{};
        InsertGridAdPlacement(i);
        ++beginIndex;
        imageMap.emplace(mAllPics[i].pic_id, item);
    }
    co_await engine::NextFrame{};
    mIsCreating = false;
    FillView();
}

// Brings the strip in line with the store by its differences, so it can be called repeatedly:
// thumbnails of listed pictures are kept, and only new names get one made.
void UILibrary::ShowOwnPictures() {
    if (!mPhotoStrip || !mPhotoScroll || !mPhotoScroll->content()) return;
    engine::RectTransform* row = mPhotoScroll->content();
    std::vector<std::string> names;
    for (const OwnPicture& p : OwnPictures::List()) names.push_back(p.name);  // newest first
    for (auto it = photoMap.begin(); it != photoMap.end();) {
        if (std::find(names.begin(), names.end(), it->first) == names.end()) {
            if (it->second) engine::Destroy(it->second->gameObject());
            it = photoMap.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // A name not yet in the map is added with a null pointer, which marks a thumbnail still to
        // be made; the reference then stores it in place.
        UIPaintImageItem*& item = photoMap[names[i]];
        if (!item) {
            item = UIPaintImageItem::Create(row, names[i], Define::LevelType::normal, 0,
                                            UIPaintImageItem::ClickCallback(this, &UILibrary::ItemClick));
            item->context = context;
            item->StartUpdate(0);
        }
        // Kept thumbnails are placed again as well: when c joins b and a, c goes to 0, b to 1 and
        // a to 2.
        item->transform()->SetSiblingIndex(static_cast<int>(i));
    }
    // Compared before the old list is overwritten. A deletion leaves the row where the player had
    // scrolled it.
    const bool grew = names.size() > photosShown_.size();
    photosShown_ = std::move(names);
    if (grew) mPhotoScroll->SetHorizontalNormalizedPosition(0);  // the newest, at the start, in view
    const bool shown = !photosShown_.empty();
    if (mPhotoStrip->activeSelf() != shown) {
        mPhotoStrip->SetActive(shown);
        if (layoutPhotoStrip) layoutPhotoStrip(shown);
    }
}

void UILibrary::BeforeShow() {
    // The banners page by themselves while the library is up (a routine needs the strip live).
    if (UIScrollRectController* strip = mBannerScrollController;
        strip && strip->autoScroll && strip->pageNum > 1 && strip->gameObject()->activeInHierarchy() &&
        !strip->autoScrollRoutine.IsRunning())
        strip->StartAutoScroll(strip->autoScrollTime);
    UpdateDaily();
    ShowOwnPictures();
    for (const std::string& name : imageWillUpdate)
        for (auto* map : {&imageMap, &photoMap}) {
            // A changed picture without a thumbnail is skipped; CreateThumbnail starts the update
            // itself when its turn comes.
            auto it = map->find(name);
            if (it != map->end()) it->second->StartUpdate(0);
        }
    imageWillUpdate.clear();
    // Hiding the screen clears mIsCreating, so a grid left short is carried on from beginIndex
    // here.
    FillView();
}

void UILibrary::OnPolyImageUpdate(std::string fileName) { imageWillUpdate.push_back(std::move(fileName)); }

void UILibrary::UpdateDaily() {
    if (dailyTip) dailyTip->SetActive(context.navigator && context.navigator->DailyHasNews());
}

void UILibrary::DoClose() {
    for (const auto& floating : floatSonDialog)
        if (floating) return;  // the back key belongs to the pop-up
    // The SDK's quit dialog (a promotion or the plain one); the app goes to the back when it has
    // none to show.
    OndrelSDK::AdSdk::Instance()->ShowQuit();
}

void UILibrary::ItemClick(UIPaintImageItem* item) {
    if (context.navigator && item) context.navigator->Open(item->Request(Define::GameType::normal), item, this);
}

std::string UILibrary::NextUnfinishedAfter(const std::string& fileName) const {
    std::vector<std::string> order = photosShown_;
    // Pictures without a thumbnail are left out, since OpenFromList can only open what is in one
    // of the maps. With own picture p and thumbnails for a and b out of a, b, c, the order is p,
    // a, b.
    for (const DataPics& pic : mAllPics)
        if (imageMap.count(pic.pic_id)) order.push_back(pic.pic_id);
    return NextUnfinished(order, fileName, [](const std::string& n) { return DataLevel::Instance()->isFinishedLevel(n); });
}

bool UILibrary::OpenFromList(const std::string& fileName) {
    for (auto* map : {&imageMap, &photoMap}) {
        auto it = map->find(fileName);
        // False tells the caller that nothing was opened: the name has no thumbnail, or its tap
        // was refused.
        if (it != map->end()) return it->second && it->second->TapForNext();
    }
    return false;
}

void UILibrary::BannerItemClick(UIDialog* target) {
    SetSonDialog(target);
    Close(true);
}

void UILibrary::ShowMyWorks() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::myWorks, this);
}

void UILibrary::ShowDaily() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::daily, this);
}

void UILibrary::ShowMenu() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::levels, this);
}

void UILibrary::ShowOption() {
    if (context.popups) context.popups->ShowOption();
}
