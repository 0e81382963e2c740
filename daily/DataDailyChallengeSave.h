#pragma once
// One month of the daily challenge: which days were won, opened and unlocked by a video, which
// medal animations and goal crowns (10 and 20 won days, every day won) have been shown, and which
// picture each day showed. The public
// fields, in this order, are also the stored form.
#include <string>
#include <vector>

#include "engine/io/JsonRecords.h"

class DataDailyChallengeSave {
public:
    static constexpr int GOAL_COUNT = 3;

    std::string dailySaveStr;  // year then month, no leading zeros: 20195, 201912
    int year = 1970;
    int month = 1;
    std::vector<int> dayRecords;          // entry d-1: 0 not won, 1 won
    std::vector<bool> isUnLockDailyList;  // unlocked by a video
    std::vector<bool> isShowCrown;        // the day's medal animation has been shown
    std::vector<bool> isShowProCrown;     // goal crowns shown: 10 days, 20 days, all days
    std::vector<bool> isDailyPlay;        // the day's picture has been opened
    std::vector<std::string> dayPictures; // the picture the day showed; empty until it was first shown

    // A fresh month: every day not won, nothing shown.
    static DataDailyChallengeSave ForMonth(int year, int month);
    int DaysInMonth() const;
    // Lists of the wrong length (an edited or older store) cut or padded to the month. False when the
    // record names no real month and cannot be mended.
    bool Repair();
    bool HasDay(int day) const { return day >= 1 && day <= static_cast<int>(dayRecords.size()); }

    ENGINE_JSON_RECORD(DataDailyChallengeSave, dailySaveStr, year, month, dayRecords, isUnLockDailyList, isShowCrown,
                       isShowProCrown, isDailyPlay, dayPictures)
};
