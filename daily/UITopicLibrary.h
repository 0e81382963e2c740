#pragma once
// The topic library: a banner's own set of pictures as library thumbnails under a title. Filled
// anew each time a banner opens it, emptied when it is left with the back key; between shows it
// refreshes only the thumbnails whose pictures changed. A no-number topic plays its pictures
// without number labels.
#include <map>
#include <string>
#include <vector>

#include "common/PictureList.h"
#include "common/UIDialog.h"
#include "screens/ScreenContext.h"

namespace engine {
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class UIPaintImageItem;

class UITopicLibrary : public UIDialog, public PictureList {
public:
    // Handed in by the scene builder.
    ScreenContext context;
    static constexpr const char* NO_NUMBER_TITLE = "Classic Puzzles";

    engine::Text* mTitle = nullptr;
    engine::ScrollRect* mScroll = nullptr;
    engine::Transform* mParent = nullptr;
    std::map<std::string, UIPaintImageItem*> imageMap;
    std::vector<std::string> imageWillUpdate;
    bool isNoNumber = false;

    // Numbers off exactly for the title "Classic Puzzles".
    void SetTitle(const std::string& title) { SetTitle(title, title == NO_NUMBER_TITLE); }
    // The banner's row decides whether the pictures play without numbers.
    void SetTitle(const std::string& title, bool noNumber);
    void SetItems(const std::string& targetPics);
    void RemoveItems();
    void ItemClick(UIPaintImageItem* item);
    // The next unfinished picture of the topic, in its order; it opens through its thumbnail's tap.
    std::string NextUnfinishedAfter(const std::string& fileName) const override;
    bool OpenFromList(const std::string& fileName) override;
    void OnPolyImageUpdate(std::string fileName);

    void BeforeShow() override;
    void DoClose() override;

protected:
    void Awake() override;

private:
    void CreatePaintImageItems(const std::string& targetPics);
    std::vector<UIPaintImageItem*> items_;  // every thumbnail made, duplicates included
};
