#pragma once
// A card of the level menu, a picture row (PictureRow.h) made from a level group: its picture in
// colour once open, grey while locked, progress "finished/total" and a done mark. A tap on an open
// card fills the level map with the group and hands the map to the menu; a tap on a locked one says
// which group to finish first.
#include <functional>
#include <string>

#include "screens/PictureRow.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
class Transform;
}  // namespace engine
class UIDialog;

class UILevel;

class UIMenuItem : public PictureRow {
public:
    static constexpr const char* TEMPLATE = "Prefabs/UIMenuItem";

    engine::RawImage* mBG_Gray = nullptr;
    std::string mMenuItemTitle;
    std::string mMenuItemPicName;
    // The level map the card fills and opens; its menu hands it in.
    std::function<UILevel*()> levelMap;
    engine::GameObject* imgDone = nullptr;
    engine::Text* levelCompletePro = nullptr;
    engine::GameObject* menuLock = nullptr;
    engine::GameObject* menuUnLock = nullptr;
    bool canClick = false;
    // What opens a locked card ("Finish Spring Garden to unlock"); a tap on the locked card hands
    // it to `showLocked`. The menu sets both.
    std::string lockedReason;
    std::function<void(const std::string&)> showLocked;
    // The group's place in the catalogue's list; the map keeps it to find the next group.
    int mLevelIndex = -1;

    static UIMenuItem* Create(engine::Transform* parent, const std::string& menuType, const std::string& picName,
                              const std::string& title, const std::string& desc, const std::string& buttonTag,
                              const std::string& buttonPic, const std::string& targetPics,
                              std::function<void(UIDialog*)> click);
    // "finished/total" of the group's pictures and the done mark.
    void SetState(const std::string& targetPics);
    void SetImage(const std::string& picName, const std::string& buttonPic);
    void SetGrayImage(const std::string& picName);
    void OnClick() override;
};
