#include "daily/PictureOpener.h"

#include <algorithm>

#include "catalog/DataManager.h"
#include "common/UIFloatDialog.h"
#include "daily/DataDailyChallenge.h"
#include "daily/UIDaily.h"
#include "daily/UIDailyImageItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "photo/OwnPictures.h"
#include "puzzle/DataLevel.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"
#include "screens/UILevelImageItem.h"
#include "screens/UILibrary.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuItem.h"
#include "screens/UIMyWorks.h"
#include "screens/UIPaintImageItem.h"
#include "screens/scene/GameSceneBuilder.h"

namespace polypuzzle {
namespace {

// Frames any one step may take before the walk gives up (a screen that never shows, a list that
// never brings the thumbnail).
constexpr int kStepFrames = 600;
// Frames a screen is given after it shows before its thumbnails are tapped (its own show and
// the first batch have run).
constexpr int kSettleFrames = 20;

bool Listed(const std::vector<DataLevels>& pics, const std::string& name) {
    return std::any_of(pics.begin(), pics.end(), [&](const DataLevels& p) { return p.pic_id == name; });
}

UILibrary* Library() { return SceneControl() ? dynamic_cast<UILibrary*>(SceneControl()->uiLibrary) : nullptr; }

// A thumbnail is tapped once it shows its picture, as a player would see it.
bool Shown(UIPaintImageItem* item) {
    return item && item->gameObject()->activeInHierarchy() && item->mImage && item->mImage->gameObject()->activeSelf();
}

}  // namespace

PictureOpener::Route PictureOpener::RouteOf(const std::string& picture) {
    DataManager* catalogue = DataManager::Instance();
    if (!catalogue->dbManager) return Route::none;  // no catalogue open: no screen lists anything
    const auto all = catalogue->GetAllPics();
    if (std::any_of(all.begin(), all.end(), [&](const DataPics& p) { return p.pic_id == picture; })) return Route::library;
    const auto daily = catalogue->GetDailyPics();
    if (std::any_of(daily.begin(), daily.end(), [&](const DataDailyPics& p) { return p.pic_id == picture; }))
        return Route::daily;
    for (const DataGameLevels& group : catalogue->GetGameLevels())
        if (Listed(catalogue->GetLevelsPics(group.target_pics), picture)) return Route::levels;
    if (OwnPictures::Contains(picture) || DataLevel::Instance()->isPlayed(picture)) return Route::myWorks;
    return Route::none;
}

PictureOpener* PictureOpener::Start(const std::string& picture, Route route,
                                    std::function<void(const std::string& why)> failed) {
    auto* go = engine::GameObject::Create("PictureOpener");
    auto* opener = go->AddComponent<PictureOpener>();
    opener->picture_ = picture;
    opener->route_ = route;
    opener->failed_ = std::move(failed);
    if (route == Route::levels) {
        const auto groups = DataManager::Instance()->GetGameLevels();
        for (size_t i = 0; i < groups.size(); ++i)
            if (Listed(DataManager::Instance()->GetLevelsPics(groups[i].target_pics), picture)) {
                opener->groupIndex_ = static_cast<int>(i);
                break;
            }
    }
    engine::Log::Info("opening the picture " + picture);
    return opener;
}

void PictureOpener::Update() {
    UILibrary* library = Library();
    if (frames_ == 0 && (!library || !library->IsShow())) return;
    if (++frames_ < kSettleFrames) return;
    if (++waited_ > kStepFrames) {
        Fail("no way to its thumbnail came up in time");
        return;
    }
    if (!tapped_) {
        if (Step()) {
            tapped_ = true;
            waited_ = 0;
        }
        return;
    }
    // Tapped: the game opens, perhaps after a pop-up (a picture a video unlocked says so first),
    // which is closed with its own button (its OK, else its cross) the way a player closes it.
    if (SceneControl() && SceneControl()->mCurrentDataLevel) {
        engine::Destroy(gameObject());
        return;
    }
    UIDialog* top = UIDialog::CurrentTopDialog();
    if (!top || !dynamic_cast<UIFloatDialog*>(top) || !top->IsShow()) return;
    for (const char* name : {"OK", "Close"})
        for (auto* button : top->gameObject()->GetComponentsInChildren<engine::Button>())
            if (button->gameObject()->name() == name && button->gameObject()->activeInHierarchy()) {
                button->onClick.Invoke();
                return;
            }
}

bool PictureOpener::Step() {
    switch (route_) {
        case Route::library: return TapLibrary();
        case Route::daily: return TapDaily();
        case Route::levels: return TapLevels();
        case Route::myWorks: return TapMyWorks();
        case Route::none: break;
    }
    Fail("no screen lists it");
    return false;
}

void PictureOpener::Fail(const std::string& why) {
    engine::Log::Error("cannot open the picture " + picture_ + ": " + why);
    auto failed = std::move(failed_);
    engine::Destroy(gameObject());
    if (failed) failed(why);
}

// The library's grid: scrolled down batch by batch until the thumbnail is made.
bool PictureOpener::TapLibrary() {
    UILibrary* library = Library();
    if (!library || !library->IsShow()) return false;
    auto it = library->imageMap.find(picture_);
    if (it == library->imageMap.end()) {
        if (library->mScroll) library->mScroll->SetVerticalNormalizedPosition(waited_ % 2 ? 0.0f : 0.05f);
        return false;
    }
    if (!Shown(it->second)) return false;
    it->second->OnClick();
    return true;
}

// The daily feed through the library's Daily tab, a month back at a time until the day's
// thumbnail is there.
bool PictureOpener::TapDaily() {
    auto* daily = SceneControl() ? dynamic_cast<UIDaily*>(SceneControl()->uiDaily) : nullptr;
    if (!daily) return false;
    if (stage_ == 0) {
        Library()->ShowDaily();
        stage_ = 1;
        return false;
    }
    if (!daily->IsShow() || daily->mIsCreating || !daily->canClick) return false;
    for (UIDailyImageItem* item : daily->mDailyImageItems) {
        if (item->mDataLevelName() != picture_) continue;
        if (!Shown(item)) return false;
        item->OnClick();
        return true;
    }
    if (daily->currentDate.MonthIndex() <= DataDailyChallenge::Instance()->GetStartDailyDate().MonthIndex()) {
        Fail("no month of the daily feed shows it");
        return false;
    }
    daily->PreMonthClick();
    waited_ = 0;
    return false;
}

// The level menu through the library's Levels tab, the group's card, then its picture on the map.
bool PictureOpener::TapLevels() {
    auto* menu = SceneControl() ? dynamic_cast<UIMenu*>(SceneControl()->uiMenu) : nullptr;
    auto* map = SceneControl() ? dynamic_cast<UILevel*>(SceneControl()->uiLevel) : nullptr;
    if (!menu || !map) return false;
    if (stage_ == 0) {
        Library()->ShowMenu();
        stage_ = 1;
        return false;
    }
    if (stage_ == 1) {
        if (!menu->IsShow()) return false;
        if (groupIndex_ < 0 || groupIndex_ >= static_cast<int>(menu->mMenuItems.size())) {
            Fail("its level group has no card on the level menu");
            return false;
        }
        UIMenuItem* card = menu->mMenuItems[groupIndex_];
        if (!card->canClick) {
            Fail("its level group is still locked");
            return false;
        }
        card->OnClick();
        stage_ = 2;
        waited_ = 0;
        return false;
    }
    if (!map->IsShow()) return false;
    auto it = map->imageMap.find(picture_);
    if (it == map->imageMap.end()) {
        Fail("the level map of its group does not show it");
        return false;
    }
    UILevelImageItem* item = it->second;
    if (item->numberOnly()) {
        Fail("it is not open yet on the level map (the pictures before it come first)");
        return false;
    }
    if (!Shown(item)) return false;
    item->OnClick();
    return true;
}

// My Works through the library's tab, scrolled down until the thumbnail is made.
bool PictureOpener::TapMyWorks() {
    auto* works = SceneControl() ? dynamic_cast<UIMyWorks*>(SceneControl()->uiMyWorks) : nullptr;
    if (!works) return false;
    if (stage_ == 0) {
        Library()->ShowMyWorks();
        stage_ = 1;
        return false;
    }
    if (!works->IsShow()) return false;
    auto it = works->imageMap.find(picture_);
    if (it == works->imageMap.end()) {
        if (works->mScroll) works->mScroll->SetVerticalNormalizedPosition(waited_ % 2 ? 0.0f : 0.05f);
        return false;
    }
    if (!Shown(it->second)) return false;
    it->second->OnClick();
    return true;
}

}  // namespace polypuzzle
