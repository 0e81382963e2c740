#pragma once
// My Works: every picture the player has worked on, newest first, as library thumbnails showing
// their painted snapshots. 6 thumbnails when the screen is created, 10 more whenever the bottom
// fifth of the gallery comes into view; pictures added while the screen was away appear at the
// top the next time it shows, and replayed pictures refresh their snapshot in place.
//
// The player's own pictures (made from their photos) come first, newest first, after the "New
// from photo" card, which stands first of all; with nothing else on the screen the card is also
// what invites a newcomer to start. Own pictures can be deleted: in edit mode a tap on one asks
// to confirm, then the picture and its files go.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/PictureList.h"
#include "common/UIDialog.h"
#include "engine/core/Routine.h"
#include "screens/ScreenContext.h"

namespace engine {
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine
class UIPaintImageItem;

class UIMyWorks : public UIDialog, public PictureList {
public:
    // Handed in by the scene builder.
    ScreenContext context;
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

    // The "New from photo" card (kept first in the grid) and the edit-mode switch; the scene
    // builder makes them. `confirmDelete` asks the player and calls back with the answer.
    engine::GameObject* newPhotoCard = nullptr;
    engine::GameObject* editButton = nullptr;  // shown while there is an own picture
    std::function<void(const std::string& name, std::function<void()> onYes)> confirmDelete;
    // Makes the mark an own picture wears in edit mode (it can be deleted) over its thumbnail.
    std::function<engine::GameObject*(engine::Transform* thumbnail)> makeDeleteMark;

    // The thumbnail of a picture on this screen, or null.
    UIPaintImageItem* ThumbnailOf(const std::string& name) const;
    // Own pictures on the screen, newest first.
    const std::vector<std::string>& ownShown() const { return ownShown_; }
    bool editMode() const { return editMode_; }
    // In edit mode the own pictures wear their delete mark and a tap on any other picture does
    // nothing (shipped pictures are not deleted, and not opened by mistake either).
    void SetEditMode(bool on);
    // The delete mark of an own picture's thumbnail, or null.
    engine::GameObject* DeleteMarkOf(const std::string& name) const;
    // Puts the card and the own pictures back in front of the other thumbnails.
    void KeepOwnFirst();
    // Deletes an own picture (no question asked) and takes its thumbnail away.
    void DeleteOwnPicture(const std::string& name);

    void ItemClick(UIPaintImageItem* item);
    // The next unfinished picture in the grid's order (own pictures first, then the works, newest
    // first); it opens through its thumbnail's tap.
    std::string NextUnfinishedAfter(const std::string& fileName) const override;
    bool OpenFromList(const std::string& fileName) override;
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

    // Own pictures listed since the screen last showed get their thumbnails; the card and the own
    // pictures are put back in front of the others.
    void ShowOwnPictures();
    void UpdateEditButton();
    void ShowDeleteMarks();
    // In edit mode a tap on an own picture asks to delete it (and takes the tap).
    bool OwnTap(const std::string& name);

    engine::Ref<engine::ScrollRect> listened_;
    std::vector<std::string> ownShown_;
    bool editMode_ = false;
    std::map<std::string, engine::GameObject*> deleteMarks_;
    // Entries taken from the list so far, made into thumbnails or skipped for want of a record:
    // the next batch starts after them, so a skipped entry is not taken again.
    int consumed_ = 0;
};
