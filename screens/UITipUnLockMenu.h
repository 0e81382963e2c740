#pragma once
// Offers the next level group once every picture of a level map is finished.
#include <functional>
#include <string>

#include "common/UIFloatDialog.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

class UITipUnLockMenu : public UIFloatDialog {
public:
    engine::RawImage* mBg = nullptr;  // the group picture
    engine::Text* menuName = nullptr;
    int levelIndex = 0;  // the offered group among the level groups
    // The player takes the offer: the level map that asked moves on to the group.
    std::function<void(int levelIndex)> unlocked;

    // Group `index` of the catalogue: its title, and its picture from the data folder when one was
    // written there, else the shipped texture.
    void SetData(int index);
    void SetImage(const std::string& picture);
    void PlayNow();
    void ClickClose() { Close(true); }
};
