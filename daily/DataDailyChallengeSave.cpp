/*
 * Creates a month's record and mends a loaded one. Both give the per-day lists one entry for each
 * day of the month, which HasDay relies on: it measures dayRecords alone and thereby vouches for
 * the others.
 */
#include "daily/DataDailyChallengeSave.h"

#include "daily/DailyDate.h"

DataDailyChallengeSave DataDailyChallengeSave::ForMonth(int year, int month) {
    DataDailyChallengeSave save;
    save.year = year;
    save.month = month;
    save.dailySaveStr = std::to_string(year) + std::to_string(month);
    const size_t days = static_cast<size_t>(DailyDate::DaysInMonth(year, month));
    save.dayRecords.assign(days, 0);
    save.isUnLockDailyList.assign(days, false);
    save.isShowCrown.assign(days, false);
    save.isShowProCrown.assign(GOAL_COUNT, false);
    save.isDailyPlay.assign(days, false);
    save.dayPictures.assign(days, "");
    return save;
}

int DataDailyChallengeSave::DaysInMonth() const { return DailyDate::DaysInMonth(year, month); }

bool DataDailyChallengeSave::Repair() {
    // Checked first because the month's length sizes the lists below. A February 2019 record with
    // 31 entries is then cut to 28, and one with 20 gains eight unset days.
    if (month < 1 || month > 12 || year < 1970 || year > 9999) return false;
    const size_t days = static_cast<size_t>(DaysInMonth());
    dayRecords.resize(days, 0);
    isUnLockDailyList.resize(days, false);
    isShowCrown.resize(days, false);
    isDailyPlay.resize(days, false);
    dayPictures.resize(days);
    isShowProCrown.resize(GOAL_COUNT, false);
    for (int& v : dayRecords)
        if (v < 0) v = 0;
    return true;
}
