#pragma once
// The daily screen: one picture per calendar day of a month, as a carousel of thumbnails (the
// 1st up to today, or to the month's last day for a past month; the page nearest the centre drawn
// largest) and a calendar of 43 cells with a medal on every won day, a progress bar with four
// crowns (first win, 10 wins, 20 wins, every day won) and buttons to the previous and next month.
//
// The daily picture of day k after the daily start date is entry k of the catalogue's daily list;
// past the end of the list the days take the list again from its start, so no day is empty.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "catalog/DataDailyPics.h"
#include "common/PictureList.h"
#include "common/UIDialog.h"
#include "daily/DailyDate.h"
#include "engine/core/Routine.h"
#include "screens/ScreenContext.h"

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
class RectTransform;
class ScrollRect;
class SpriteImage;
class Text;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine
class UIDailyImageItem;
class UIPaintImageItem;
class UIDailyItem;
class UIScrollRectTemplateController;

class UIDaily : public UIDialog, public PictureList {
public:
    // Handed in by the scene builder.
    ScreenContext context;
    static constexpr int CALENDAR_CELLS = 43;
    static constexpr float CAN_CLICK_AFTER_CREATION = 0.6f;
    static constexpr float CAN_CLICK_AFTER_FIRST_ITEMS = 0.45f;
    static constexpr float CAN_CLICK_AFTER_MONTH_ITEMS = 0.5f;
    static constexpr float QUESTION_MASK_OFFSET = 205;
    // Carousel scaling: full size at the centre, 0.3 smaller per 310 units off it, never below 0.7.
    static constexpr float SCALE_FALLOFF = 310;
    static constexpr float SCALE_CENTRE_BAND = 3;
    static constexpr float SCALE_MIN = 0.7f;

    std::vector<engine::Animation*> getCrownAni;  // entries 1-3 are played
    engine::Animation* clickPreMonthAni = nullptr;
    engine::Animation* getBigCrownAni = nullptr;
    const engine::AnimationClip* uigetCrownClip = nullptr;
    const engine::AnimationClip* levelFinishClip = nullptr;
    engine::ScrollRect* mScroll = nullptr;
    UIScrollRectTemplateController* mDailyImageScrollController = nullptr;
    engine::GameObject* preMonthClick = nullptr;
    engine::GameObject* preMonthUnClick = nullptr;
    engine::GameObject* nextMonthClick = nullptr;
    engine::GameObject* nextMonthUnClick = nullptr;
    std::array<engine::SpriteImage*, 3> mProgressBar{};
    engine::GameObject* dailyTip = nullptr;
    engine::GameObject* questionMask = nullptr;
    // The daily list, then the other pictures of the library and the level map, which days past the
    // list fall back on.
    std::vector<DataDailyPics> mAllDailyPics;
    size_t mDailyListLength = 0;
    std::vector<UIDailyImageItem*> mDailyImageItems;
    bool mIsCreating = false;
    int beginIndex = 0;
    std::vector<std::string> imageWillUpdate;
    std::map<std::string, UIDailyImageItem*> imageMap;
    DailyDate currentDate;
    int totalday = 0;
    bool canClick = false;
    engine::Text* currentMonthText = nullptr;
    std::array<engine::GameObject*, 4> barCrown{};
    std::array<engine::GameObject*, 4> barCrownGray{};
    engine::Text* currentMonthTotalDays = nullptr;
    std::vector<UIDailyItem*> dayList;
    engine::Transform* dayItemParent = nullptr;
    engine::VerticalLayoutGroup* vDateControl = nullptr;
    engine::RectTransform* gPicture = nullptr;
    bool isFirstEnterDaily = false;
    // Row spacing of the calendar and top offset of the area under it, for five and for six rows.
    float fiveRowSpacing = -300, sixRowSpacing = -50;
    float fiveRowPictureTop = -700, sixRowPictureTop = -750;

    void BeforeShow() override;
    // The back key does nothing on the daily screen.
    void DoClose() override {}

    void PreMonthClick();
    void NextMonthClick();
    void ShowLibrary();
    void ShowMyWorks();
    void ShowMenu();
    void ShowOption();
    void ItemClick(UIPaintImageItem* item);
    void DailyItemOnClick(DailyDate date);
    void DragImageTurnToDaily(int pageIndex);
    void OnPolyImageUpdate(std::string fileName);
    // The next unfinished day of the month shown that the player may play without a video: from a
    // day back to the nearest earlier one, then round from today (or the month's last day). A day
    // still behind its video is passed over unless a video already unlocked it; days to come have
    // no thumbnail at all.
    std::string NextUnfinishedAfter(const std::string& fileName) const override;
    // Opens the day's picture through its thumbnail once the month's thumbnails are made; never a
    // day that would ask for a video.
    bool OpenFromList(const std::string& fileName) override;
    // "game_finished": a daily picture won marks its day in the record (the day opened last) and
    // clears the selected day.
    void OnGameFinished();
    // Today is neither won nor opened yet: the list screens show their "new" dot.
    static bool UpdateDailyState();
    static std::string GetMonthName(int month);
    void UmengClickDailyTimes();

    // The picture of the day `index` days after the daily start date (DataDailyChallenge::PicturesOfDays
    // chooses it and keeps the choice); null for a negative index or an empty catalogue.
    const DataDailyPics* PictureOfDay(int index);
    // Six calendar rows are needed when the month's first weekday plus its days pass 35.
    static bool NeedsSixRows(int firstWeekday, int days) { return firstWeekday + days > 35; }
    void SetProgressBar();
    void UpdateItemState(const struct DataDailyChallengeSave& record);
    void SetDailySelectState();

protected:
    void Awake() override;
    void Update() override;
    // Routines end with the screen's activity: what a cut creation still owed is done on the next show.
    void OnEnable() override;
    void OnDisable() override { mIsCreating = false; }

private:
    // Fills mAllDailyPics: the daily list, then the library's and the level map's pictures it lacks.
    void LoadPictures();
    // The rows of the pictures of `dates` (null where the catalogue has none).
    std::vector<const DataDailyPics*> PicturesOf(const std::vector<DailyDate>& dates);
    engine::Routine PreCreatePartItems(int startday, int endday);
    engine::Routine CreatePartItems(int startday, int endday);
    engine::Routine SetCanClickAfter(float seconds);
    engine::Routine AnimateCrown(int index);
    void MakeItems(int startday, int endday, bool unconditional);
    void PlaceQuestionMask(int pages);
    void CreateDailyBoard();
    void ShowMonth(int startday, int endday);
    void UpdateMonthButtons();
    void UpdateMonthTitleAndHint();
    void SetCrown(int index, bool coloured);
    // A crown of goal `goal` (flag index `flag`): coloured when already awarded, else awarded now.
    void AwardCrown(int crown, int flag, int goal);
    // Midnight came while the screen was away: the current month shows the new day.
    void FollowToday();

    DailyDate today_;  // the day the carousel was made for
    // The carousel page of `date` in the month shown (0 when it has none).
    int PageOf(const DailyDate& date) const;
    bool awoken_ = false;
};
