/*
 * Builds a menu card from its template, shows how far its group has got, and turns a tap into
 * either the level map or the reason for the lock. Create leaves the card locked; the menu sets
 * canClick and lockedReason later, and OnClick acts on them.
 */
#include "screens/UIMenuItem.h"

#include "catalog/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "screens/UILevel.h"

UIMenuItem* UIMenuItem::Create(engine::Transform* parent, const std::string& /*menuType*/, const std::string& picName,
                               const std::string& title, const std::string& desc, const std::string& buttonTag,
                               const std::string& buttonPic, const std::string& targetPics,
                               std::function<void(UIDialog*)> click) {
    auto* item = Instantiate<UIMenuItem>(TEMPLATE, parent);
    if (!item) return nullptr;
    item->mMenuItemTitle = title;
    item->canClick = false;
    item->Fill(title, desc, buttonTag, targetPics, std::move(click));
    item->mMenuItemPicName = picName;
    item->SetImage(picName, buttonPic);
    item->SetGrayImage(picName);
    return item;
}

void UIMenuItem::SetImage(const std::string& picName, const std::string& buttonPic) { LoadPicture(picName, buttonPic); }

void UIMenuItem::SetGrayImage(const std::string& picName) { LoadInto(mBG_Gray, picName + "_gray"); }

void UIMenuItem::SetState(const std::string& targetPics) {
    const auto pics = DataManager::Instance()->GetLevelsPics(targetPics);
    int finished = 0;
    for (const auto& pic : pics)
        if (DataLevel::Instance()->isFinishedLevel(pic.pic_id)) ++finished;
    if (levelCompletePro)
        levelCompletePro->SetKey("levels.group.finished", {{"finished", finished}, {"total", pics.size()}});
    // A group without pictures gives 0 == 0 and wears the mark, in step with the menu, which
    // counts such a group as complete.
    if (imgDone) imgDone->SetActive(finished == static_cast<int>(pics.size()));
}

void UIMenuItem::OnClick() {
    if (!canClick) {
        // A card tapped before the menu has set its state has no reason yet, so nothing is shown.
        if (showLocked && !lockedReason.empty()) showLocked(lockedReason);
        return;
    }
    if (!levelMap) return;
    OpenLevelMap(levelMap(), mMenuItemTitle, mLevelIndex);
}
