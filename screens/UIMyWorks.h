#pragma once
// My Works: every picture the player has worked on, newest first, as library thumbnails showing
// their painted snapshots. 6 thumbnails when the screen is created, 10 more whenever the bottom
// fifth of the gallery comes into view; pictures added while the screen was away appear at the
// top the next time it shows, and replayed pictures refresh their snapshot in place.
#include <map>
#include <string>
#include <vector>

#include "common/UIDialog.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine
class UIPaintImageItem;

class UIMyWorks : public UIDialog {
public:
    static constexpr int FIRST_BATCH = 6;
    static constexpr int NEXT_BATCH = 10;
    static constexpr int FRAME_BREAK_EVERY = 5;
    static constexpr float LOAD_MORE_AT = 0.2f;

    engine::ScrollRect* mScroll = nullptr;
    engine::Transform* mParent = nullptr;
    engine::GameObject* dailyTip = nullptr;
    std::vector<std::string> mMyWorksData;  // oldest first, as stored
    std::vector<UIPaintImageItem*> mPaintImageItems;
    bool mIsCreating = false;
    int beginIndex = 0;
    std::vector<std::string> imageWillUpdate;
    std::map<std::string, UIPaintImageItem*> imageMap;

    void ItemClick();
    void OnPolyImageUpdate(std::string fileName);
    void ShowLibrary();
    void ShowDaily();
    void ShowMenu();
    // The options control of this screen does nothing.
    void ShowOption() {}
    void UpdateDaily();

    void BeforeShow() override;
    // The back key does nothing while My Works is the current screen.
    void DoClose() override {}

protected:
    void Awake() override;
    // A batch ends with the screen's activity; the next show starts afresh.
    void OnDisable() override { mIsCreating = false; }

    void OnDestroy() override;

private:
    // The thumbnail of a My Works entry; null when its record cannot be loaded.
    UIPaintImageItem* CreateThumbnail(const std::string& name);
    void ScrollCreatePartItems(glm::vec2);
    engine::Routine NextBatch();
    // After a batch: while the grid does not fill its view (nothing to scroll) or its bottom is
    // still in view, the next batch comes without waiting for another scroll.
    void FillView();

    engine::Ref<engine::ScrollRect> listened_;
    // Entries taken from the list so far, made into thumbnails or skipped for want of a record:
    // the next batch starts after them, so a skipped entry is not taken again.
    int consumed_ = 0;
};
