#pragma once
// A plain list of the shipped pictures by file name, the first screen of the main scene that
// --autoplay starts (it opens the picture it is given at once). A tap opens the picture exactly
// as a list screen does: the progress record, the loading screen, the board built behind it, the
// flight onto the board, then the game screen as this screen's son, so that leaving the game
// comes back here.
#include <string>
#include <vector>

#include "common/PictureList.h"
#include "common/UIDialog.h"
#include "screens/ScreenContext.h"

namespace engine {
class GameObject;
class RawImage;
class RectTransform;
class ScrollRect;
}  // namespace engine

class MainScenePictureList : public UIDialog, public PictureList {
public:
    // Handed in by the scene builder.
    ScreenContext context;
    struct Item {
        std::string name;
        engine::RectTransform* rect = nullptr;
        engine::RawImage* image = nullptr;
        engine::GameObject* done = nullptr;  // the finished mark
        bool loaded = false;
    };

    engine::ScrollRect* mScroll = nullptr;
    std::vector<Item> items;
    std::string openOnShow;  // opened once, as soon as the list has shown

    void AddItem(const std::string& name, engine::RectTransform* rect, engine::RawImage* image,
                 engine::GameObject* done);
    void OpenPicture(const std::string& name);
    std::string NextUnfinishedAfter(const std::string& fileName) const override;
    bool OpenFromList(const std::string& fileName) override;
    void BeforeShow() override;
    void AfterShow() override;
    // Thumbnails load as they come into view, a few per frame.
    static constexpr int LOADS_PER_FRAME = 4;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnPolyUpdate(std::string fileName);
    void LoadThumbnail(Item& item);
    void RefreshMark(Item& item);
    bool InView(const Item& item) const;
    bool opening_ = false;
};
