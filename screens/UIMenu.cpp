/*
 * Makes the cards of the level groups once, in Awake, and works out in BeforeShow which of them
 * are open. The cards reach the level map and the pop-ups through lambdas set here, which read
 * context at the time of the tap. Progress is not kept in the menu: it is counted again from
 * DataLevel, so a picture finished since the last show is taken into account. A tap on an open
 * card comes back as levelsItemClick, which makes the level map the son dialog and closes the
 * menu.
 */
#include "screens/UIMenu.h"

#include "catalog/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Strings.h"
#include "engine/ui/RawImage.h"
#include "puzzle/DataLevel.h"
#include "screens/Navigator.h"
#include "screens/Popups.h"
#include "screens/UILevel.h"
#include "screens/UIMenuItem.h"

void UIMenu::Awake() {
    UIDialog::Awake();
    engine::Transform* parent = mParent ? mParent : transform();
    const auto groups = DataManager::Instance()->GetGameLevels();
    for (size_t i = 0; i < groups.size(); ++i) {
        const DataGameLevels& g = groups[i];
        UIMenuItem* card = UIMenuItem::Create(parent, g.level_type, g.level_pic, g.level_title, g.level_desc,
                                              g.button_tag, g.button_pic, g.target_pics,
                                              [this](UIDialog* target) { levelsItemClick(target); });
        if (!card) continue;
        card->mLevelIndex = static_cast<int>(i);
        // Yields null when there is no screen set or its level screen is not a UILevel; the card's
        // OnClick then does nothing.
        card->levelMap = [this] { return context.screens ? dynamic_cast<UILevel*>(context.screens->uiLevel) : nullptr; };
        card->showLocked = [this](const std::string& reason) {
            if (context.popups) context.popups->ShowTipLocked(reason);
        };
        mMenuItems.push_back(card);
    }
}

void UIMenu::BeforeShow() {
    UpdateDaily();
    for (UIMenuItem* card : mMenuItems) card->SetState(card->mTargetPics);
    SetMenuItemState();
}

namespace {

bool GroupComplete(const DataGameLevels& g) {
    for (const auto& pic : DataManager::Instance()->GetLevelsPics(g.target_pics))
        if (!DataLevel::Instance()->isFinishedLevel(pic.pic_id)) return false;
    return true;
}

// A card opens once as many groups as come before it are complete, whichever they are: finishing
// the first group not yet complete brings every locked card one nearer.
std::string LockedReason(const std::string& firstIncomplete, int groupsToGo) {
    if (groupsToGo <= 1) return engine::Strings::Get("levels.locked.group", {{"group", firstIncomplete}});
    // The group named in the text is itself one of those to go, hence the minus one: with 3 groups
    // to go, it names the first and counts 2 more.
    return engine::Strings::Get("levels.locked.groups", {{"group", firstIncomplete}, {"count", groupsToGo - 1}});
}

}  // namespace

// Only counts. The cards keep their state, which SetMenuItemState sets from a count of its own.
int UIMenu::SetMenuItemLockState() {
    int complete = 0;
    for (const DataGameLevels& g : DataManager::Instance()->GetGameLevels())
        if (GroupComplete(g)) ++complete;
    return complete;
}

void UIMenu::SetMenuItemState() {
    int complete = 0;
    std::string firstIncomplete;
    for (const DataGameLevels& g : DataManager::Instance()->GetGameLevels()) {
        if (GroupComplete(g))
            ++complete;
        else if (firstIncomplete.empty())
            firstIncomplete = g.level_title;
    }
    for (size_t i = 0; i < mMenuItems.size(); ++i) {
        UIMenuItem* card = mMenuItems[i];
        const bool open = static_cast<int>(i) <= complete;
        // With 2 groups complete, cards 0 to 2 are open, card 3 has 1 group to go and card 4 has
        // 2. A locked card means that some group is still incomplete, so there is one to name.
        card->lockedReason = open ? std::string() : LockedReason(firstIncomplete, static_cast<int>(i) - complete);
        if (card->menuLock) card->menuLock->SetActive(!open);
        if (card->menuUnLock) card->menuUnLock->SetActive(open);
        if (card->mBG_Gray) card->mBG_Gray->gameObject()->SetActive(!open);
        if (card->mBg) card->mBg->gameObject()->SetActive(open);
        card->canClick = open;
    }
}

void UIMenu::levelsItemClick(UIDialog* target) {
    SetSonDialog(target);
    Close(true);
}

void UIMenu::UpdateDaily() {
    if (dailyTip) dailyTip->SetActive(context.navigator && context.navigator->DailyHasNews());
}

void UIMenu::ShowLibrary() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::library, this);
}

void UIMenu::ShowMyWorks() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::myWorks, this);
}

void UIMenu::ShowDaily() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::daily, this);
}
