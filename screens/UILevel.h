#pragma once
// The level map: the pictures of one level group played in order. Finished pictures show their
// painted snapshot, the next one to play its grey picture, every later one only its number. Coming
// back from a win flips the next picture into view; finishing the whole group offers the next one.
// Opened from the level menu or a library banner, always as the son of the screen that opened it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "common/PictureList.h"
#include "common/UIDialog.h"
#include "screens/ScreenContext.h"

namespace engine {
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class UILevelImageItem;
class UIPaintImageItem;

class UILevel : public UIDialog, public PictureList {
public:
    // Handed in by the scene builder.
    ScreenContext context;
    static constexpr float OVERTURN_DELAY = 0.55f;

    engine::Text* mTitle = nullptr;
    engine::ScrollRect* mScroll = nullptr;
    engine::Transform* mParent = nullptr;
    std::map<std::string, UILevelImageItem*> imageMap;  // picture id -> its first thumbnail
    std::vector<std::string> imageWillUpdate;
    std::vector<UILevelImageItem*> paintImageItemList;  // in level order
    std::string levelTitle;
    bool isNotShowUnLockMenu = false;
    // The map's place among the catalogue's level groups (-1: a banner's set, which is no group):
    // the next group is the one after it.
    int levelIndex = -1;

    void SetTitle(const std::string& title);
    void SetItems(const std::string& targetPics);
    // Switches the map to level group `index`: its title, its pictures, their state a moment later.
    void UpdateLevel(int index);
    void ItemClick(UIPaintImageItem* item);
    // The next unfinished picture of the map in level order; it opens through its thumbnail's tap
    // once the map has flipped it over and revealed it.
    std::string NextUnfinishedAfter(const std::string& fileName) const override;
    bool OpenFromList(const std::string& fileName) override;
    // "Level 3": the picture's place on the map.
    std::string PictureTitle(const std::string& fileName) const override;
    void OnPolyImageUpdate(std::string fileName);
    void TurnToMenu();
    void ShowTipUnLockMenu();
    // The position of the thumbnail to flip after a win, or 0.
    int ChoiceOverturnImage();
    void UpdateItemState();
    void RemoveItems();

    void BeforeShow() override;
    void DoClose() override;

protected:
    void Awake() override;

private:
    void CreatePaintImageItems(const std::string& targetPics);
    void UpdateImage();
    // Reveals the thumbnail after position `last`; false when there is none.
    bool RevealNext(int last);
    engine::Routine Overturn(int k, int last);
    engine::RoutineHandle overturn_;
};
