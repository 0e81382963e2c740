#pragma once
// The daily challenge record: one DataDailyChallengeSave per month since the player first started,
// in the order they were added, stored as one list under "DataDailyChallengeSave" and flushed after
// every change. The daily screen draws its calendar, medals and crowns from it, the game screen
// records a win, the loading scene adds the months that came since the last start.
//
// Per-day operations ignore a date whose month has no record or whose day is not in the month.
#include <functional>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "daily/DailyDate.h"
#include "daily/DataDailyChallengeSave.h"

class DataDailyChallenge : public Singleton<DataDailyChallenge> {
public:
    static constexpr const char* DataDailyChallengeSaveName = "DataDailyChallengeSave";

    DailyDate startDailyDate;
    std::vector<DataDailyChallengeSave> dataDailyChallengeSave;

    // The day whose picture was opened last from the daily screen; 1970-01-01 once it is won.
    const DailyDate& selectedDate() const { return selectedDate_; }
    void SetSelectedDate(const DailyDate& date) { selectedDate_ = date; }

    // --- reading ---
    DailyDate GetStartDailyDate();
    DataDailyChallengeSave* GetOneDailyChallengeData(int year, int month);
    const std::vector<DataDailyChallengeSave>& GetAllDataDailyChallengeData() const { return dataDailyChallengeSave; }
    int GetStateByDateTime(int year, int month, int day);
    bool GetStateIsPlay(int year, int month, int day);
    bool GetStateByisUnLockDaily(int year, int month, int day);
    bool GetStateByShowCrown(int year, int month, int day);
    bool GetProCrownState(int year, int month, int index);
    int GetWinTimesByOneMonth(int year, int month);
    int GetAllWinTimes() const;
    // "yyyy MMMMM dd": 2019 May 05.
    std::string GetSelectedDateString() const;
    // Calendar days from the start date to `date`, never negative.
    int DateSpan(const DailyDate& date);

    // The picture of each of `dates`: the one the day showed before, else one chosen now and kept
    // with the day, so a past day shows the same picture whenever it is looked at again, whatever
    // a later catalogue lists. `pool` is the daily list (its first `listLength` entries) followed
    // by the other pictures a day may fall back on. The day n days after the start date gets entry
    // n of the list while the list lasts; a later day gets the first picture, going round the pool
    // from entry n % listLength, that the player has not finished and no other day shows; failing
    // that, the first one not finished; with everything finished, entry n % listLength. A kept
    // picture the pool no longer holds is chosen anew. New days are chosen in date order; a date
    // without a record gets a picture that is not kept. Empty names for an empty pool.
    std::vector<std::string> PicturesOfDays(const std::vector<DailyDate>& dates, const std::vector<std::string>& pool,
                                            size_t listLength,
                                            const std::function<bool(const std::string&)>& finished);

    // --- writing (each saves) ---
    void SetDailyWin(const DailyDate& date);
    void SetWinCurrentSelectedDaily() { SetDailyWin(selectedDate_); }
    void SetDailyIsPlay(const DailyDate& date);
    void SetisUnLockDaily(const DailyDate& date, bool isWatch);
    void SetDailyIsSupplement(const DailyDate& date, bool isWatch);
    void SetHaveShowCrown(const DailyDate& date, bool isShow);
    void SetShowCrown(const DailyDate& date, bool isShow);
    void SetProCrownState(int year, int month, int index);
    // Appends the record of the current local month.
    void AddOneMonth();
    // Adds the current month when the list lacks it, together with every month skipped since the
    // last record (a month in which the game was never started still gets its page).
    void isNeedAddOneMonth();
    void Save();

    // The month's name in the player's language ("January" ... "December" in English), empty
    // outside 1 ... 12.
    static std::string GetMonthName(int month);

protected:
    void Awake() override;

private:
    // The day's record, or null (logged) when the month has none or the day is not in it.
    DataDailyChallengeSave* Day(const DailyDate& date, const char* operation);
    void Append(int year, int month);

    DailyDate selectedDate_ = DailyDate::Epoch();
};
