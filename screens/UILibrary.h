#pragma once
// The home screen: a strip of banners at the top and below it the grid of every picture of the
// catalogue. Thumbnails are made in batches, 12 when the screen is created and 6 more whenever the
// bottom tenth of the grid comes into view, so the first display does not wait for the rest.
//
// Under the banners, a row of theme chips: "All" first, then each category the catalogue shows. A
// chip filters the grid to its category's pictures (in the grid's own order), "All" brings back
// every picture; the choice holds while the library stays open, and the batches, the thumbnails
// and Next follow it.
//
// Between the two, the "My photos" strip: the player's own pictures (made from their photos),
// newest first, in a row that scrolls sideways, shown only while there is one. They play like any
// other thumbnail, and Next goes on through them first, then through the grid.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalog/DataBanner.h"
#include "catalog/DataPics.h"
#include "common/PictureList.h"
#include "common/UIDialog.h"
#include "engine/core/Routine.h"
#include "screens/ScreenContext.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine
class UIPaintImageItem;
class UIScrollRectController;

class UILibrary : public UIDialog, public PictureList {
public:
    static constexpr int FIRST_BATCH = 12;
    static constexpr int NEXT_BATCH = 6;
    static constexpr int FRAME_BREAK_EVERY = 5;
    static constexpr float LOAD_MORE_AT = 0.1f;  // vertical normalized position of the grid

    // Handed in by the scene builder: the ways to the game and the tabs, the pop-ups, the session.
    ScreenContext context;
    UIScrollRectController* mBannerScrollController = nullptr;
    engine::ScrollRect* mScroll = nullptr;  // thumbnails go under its content
    engine::GameObject* dailyTip = nullptr;
    std::vector<DataPics> mAllPics;
    // The banners made, one per page in use (daily's UIBannerItem: the scene builder supplies the
    // maker, since the library sits below the daily folder).
    std::vector<engine::Component*> mBannerItems;
    // Makes the banner of `row` on `page`; `click` opens a screen from the library, `pictureMissing`
    // is run when the banner's picture cannot be shown. Null when no banner could be made.
    using BannerFactory = std::function<engine::Component*(engine::Transform* page, const DataBanner& row,
                                                           std::function<void(UIDialog*)> click,
                                                           std::function<void()> pictureMissing)>;
    BannerFactory mBannerFactory;
    engine::RectTransform* mBannerAdPlacement = nullptr;
    bool mIsCreating = false;
    int beginIndex = 0;
    std::vector<std::string> imageWillUpdate;
    std::map<std::string, UIPaintImageItem*> imageMap;  // picture id -> its thumbnail

    // The theme chips: the row (a sideways scroll view) and the maker of one chip, given by the
    // scene builder; the library makes the chips when it is created.
    struct ThemeChip {
        engine::GameObject* chip = nullptr;
        std::function<void(bool selected)> showSelected;
    };
    using ChipFactory =
        std::function<ThemeChip(engine::Transform* row, const std::string& caption, std::function<void()> click)>;
    engine::ScrollRect* mThemeScroll = nullptr;
    ChipFactory mChipFactory;
    static constexpr const char* ALL_THEMES_CAPTION = "All";
    // The categories of the chips after "All", in the catalogue's order.
    const std::vector<std::string>& themes() const { return themes_; }
    // The category the grid shows; empty for every picture.
    const std::string& theme() const { return theme_; }
    // Shows the pictures of `category` (empty: every picture) from the top of the grid; the same
    // category again changes nothing.
    void ShowTheme(const std::string& category);
    // "Animals" for "animals".
    static std::string ThemeCaption(const std::string& category);

    // The strip and its row, made by the scene builder; `layoutPhotoStrip` moves the grid under
    // the strip when it shows and back up when it goes.
    engine::GameObject* mPhotoStrip = nullptr;
    engine::ScrollRect* mPhotoScroll = nullptr;  // own pictures go under its content
    std::function<void(bool shown)> layoutPhotoStrip;
    std::map<std::string, UIPaintImageItem*> photoMap;  // own picture -> its thumbnail
    // Own pictures in the strip, newest first.
    const std::vector<std::string>& photosShown() const { return photosShown_; }
    // The strip as the store lists own pictures: new ones come in, deleted ones go.
    void ShowOwnPictures();

    void ItemClick(UIPaintImageItem* item);
    // The next picture among the thumbnails made so far, in the grid's order; it opens through
    // its thumbnail's tap (a picture that needs a video asks for it first).
    std::string NextUnfinishedAfter(const std::string& fileName) const override;
    bool OpenFromList(const std::string& fileName) override;
    void BannerItemClick(UIDialog* target);
    void ShowMyWorks();
    void ShowDaily();
    void ShowMenu();
    void ShowOption();
    void UpdateDaily();
    void OnPolyImageUpdate(std::string fileName);
    // The in-house ad card on its banner page, once the placements are ready.
    void InsertBannerAdPlacement();

    void BeforeShow() override;
    void DoClose() override;

protected:
    void Awake() override;
    // A batch ends with the screen's activity; the next show starts afresh.
    void OnDisable() override { mIsCreating = false; }

    void OnDestroy() override;

private:
    void CreateBanners();
    void CreateThemeChips();
    // The library's pictures in the grid's order, those of `theme_` only when one is chosen.
    std::vector<DataPics> PicturesShown() const;
    // The page of a banner whose picture cannot be shown leaves the strip.
    void DropBannerPage(engine::RectTransform* page);
    UIPaintImageItem* CreateThumbnail(const DataPics& pic);
    // An in-house ad item after picture `index` of the grid, every item step.
    void InsertGridAdPlacement(int index);
    void ScrollCreatePartItems(glm::vec2);
    engine::Routine FirstBatch();
    engine::Routine NextBatch();
    // After a batch: while the grid does not fill its view (nothing to scroll) or its bottom is
    // still in view, the next batch comes without waiting for another scroll.
    void FillView();

    engine::Ref<engine::ScrollRect> listened_;
    std::vector<std::string> themes_;
    std::vector<ThemeChip> chips_;  // "All" first
    std::string theme_;
    engine::RoutineHandle batch_;
    std::vector<std::string> photosShown_;
};
