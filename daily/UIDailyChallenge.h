#pragma once
// The month summary of the daily challenge: a grid of calendar cells, the number of won days, a
// progress bar with three medal icons and a panel for the selected day (solved or not, with play,
// video and done buttons). Nothing in the game opens it yet; its month buttons and play button do
// nothing.
#include <string>
#include <vector>

#include "common/UIDialog.h"
#include "daily/DailyDate.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class SpriteImage;
class Text;
class Transform;
}  // namespace engine
class DataDailyChallengeSave;
class UIDailyItem;

class UIDailyChallenge : public UIDialog {
public:
    static constexpr const char* MESSAGE_REWARDED_VIDEO_COMPLETE = "MESSAGE_REWARDED_VIDEO_COMPLETE";
    static constexpr float BAR_WIDTH = 510;
    static constexpr float BAR_MIN_WIDTH = 27;
    // Won days at which medal icons 0, 1 and 2 show (the last: every day of the month).
    static constexpr int MEDAL_AT[2] = {10, 20};

    engine::Transform* parent = nullptr;
    engine::Text* mMonthName = nullptr;
    engine::Text* mDateText = nullptr;
    engine::Text* mDateCompete = nullptr;
    engine::Text* IsComplete = nullptr;
    engine::Text* coinNum = nullptr;
    engine::Text* lastDayText = nullptr;
    engine::GameObject* imgCrown = nullptr;
    engine::GridLayoutGroup* mDateListGrid = nullptr;
    engine::GameObject* btnDoneGo = nullptr;
    engine::GameObject* btnPlayGo = nullptr;
    engine::GameObject* btnVideoGo = nullptr;
    engine::GameObject* btnNextMonth = nullptr;
    engine::GameObject* btnPreviousMonth = nullptr;
    engine::GameObject* btnNextLock = nullptr;
    engine::GameObject* btnPreviousLock = nullptr;
    engine::Button* uiPlayBtn = nullptr;
    int currentPage = 0;
    bool needNewGame = false;
    bool inited = false;
    std::vector<UIDailyItem*> dayList;
    std::vector<engine::GameObject*> uiMedalBarIcon;  // 3
    engine::RectTransform* barImage = nullptr;

    void CreateDailyBoard() {}
    void BeforeShow() override {}
    void AfterShow() override {}
    void BtnNext() {}
    void BtnPrevious() {}
    void ShowAddCoin() {}
    void DoClose() override { Close(true); }

    void UpdateItemState(const DataDailyChallengeSave& record);
    void SelectThisDay(UIDailyItem* cell);
    void RefreshDayText(UIDailyItem* cell);
    void PlayDaily();
    void UpdateCoinNum(int num);
    UIDailyItem* GetDailyItemByDate(const DailyDate& date) const;
    UIDailyItem* GetOneDailyItemByDay(int day) const;
    static std::string GetMonthName(int month);

protected:
    void Start() override;
};
