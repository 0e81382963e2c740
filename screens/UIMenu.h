#pragma once
// The level menu: one card per level group of the catalogue, made once in catalogue order. Group i
// (from 0) is open while i is at most the number of complete groups, so the first is always open
// and each completed group opens one more. A card opens the group's level map as the menu's son.
#include <vector>

#include "common/UIDialog.h"
#include "screens/ScreenContext.h"

namespace engine {
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine
class UIMenuItem;

class UIMenu : public UIDialog {
public:
    // Handed in by the scene builder.
    ScreenContext context;
    engine::ScrollRect* mScroll = nullptr;
    engine::Transform* mParent = nullptr;
    engine::GameObject* dailyTip = nullptr;
    std::vector<UIMenuItem*> mMenuItems;  // one per level group, in catalogue order

    void levelsItemClick(UIDialog* target);
    void SetMenuItemState();
    // The number of groups all of whose pictures are finished (a group without pictures counts).
    int SetMenuItemLockState();
    void UpdateDaily();
    void ShowLibrary();
    void ShowMyWorks();
    void ShowDaily();

    void BeforeShow() override;

protected:
    void Awake() override;
};
