#pragma once
// A thumbnail of the daily carousel: the library thumbnail with the day's number, a today
// background, only the video and finished tags, and a tap that also records the day as opened.
// Every daily picture needs a video except today's (and a day already unlocked by one).
#include "daily/DailyDate.h"
#include "screens/UIPaintImageItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct DataDailyPics;

class UIDailyImageItem : public UIPaintImageItem {
public:
    static constexpr const char* DAILY_TEMPLATE = "Prefabs/UIDailyImageItem";

    engine::Transform* parent = nullptr;
    int parentIndex = 0;
    engine::Text* showDailyText = nullptr;
    engine::Text* showDailyTextToday = nullptr;
    engine::GameObject* gDailyBGToday = nullptr;
    // The tags the day numbers stand on (a past day's and today's), and the frame of the selected day.
    engine::GameObject* mDayTag = nullptr;
    engine::GameObject* mTodayTag = nullptr;
    engine::GameObject* mSelectFrame = nullptr;
    engine::GameObject* dateSelectAniImg = nullptr;
    engine::GameObject* questionMask = nullptr;
    engine::GameObject* imgCrownShadow = nullptr;
    engine::GameObject* imgCrown = nullptr;
    bool isNeedShowDailyFinishCrown = false;

    // The day the calendar and the carousel have picked: framed, unless it is today (framed anyway).
    void ShowSelected(bool selected);
    const DailyDate& dailyDate() const { return dailyDate_; }

    static UIDailyImageItem* Create(engine::Transform* parent, int parentIndex, const DataDailyPics& pic, int dailyDay,
                                    ClickCallback click);
    static UIDailyImageItem* DailyCreate(engine::Transform* parent, int parentIndex, const std::string& levelName,
                                         Define::LevelType levelType, int32_t timeStamp, ClickCallback click);
    // Today's picture is free; other days keep the video lock unless a video already unlocked them.
    void SetDailyDate(const DailyDate& date);
    void UpdateTag() override;

protected:
    void ClickRecord() override;
    void OnUnlocked() override;

private:
    DailyDate dailyDate_ = DailyDate::Epoch();
};
