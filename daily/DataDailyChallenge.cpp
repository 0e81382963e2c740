/*
 * Holds the daily challenge months in one list and answers for single days, whole months and the
 * pictures shown on days. Awake loads and mends the list; after that the per-day getters and
 * setters go through Day, which yields a record only when the day exists in it, so the index day -
 * 1 stays inside the record's lists. The front record sets the start date, from which DateSpan
 * counts and PicturesOfDays chooses. A pointer to a record is good only until a month is appended,
 * because the vector may then move its elements.
 */
#include "daily/DataDailyChallenge.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "common/GameSaveData.h"
#include "engine/core/Log.h"
#include "engine/io/Strings.h"

// Each loaded month must pass Repair before it is kept, since the other methods index its lists
// without checking their lengths.
void DataDailyChallenge::Awake() {
    std::string error;
    auto stored = GameSaveData::Instance()->LoadOrSetAside<std::vector<DataDailyChallengeSave>>(
        DataDailyChallengeSaveName, &error);
    dataDailyChallengeSave.clear();
    if (stored) {
        for (DataDailyChallengeSave& month : *stored) {
            if (month.Repair())
                dataDailyChallengeSave.push_back(std::move(month));
            else
                engine::Log::Warning("mosalo: daily record of " + std::to_string(month.year) + "-" +
                                     std::to_string(month.month) + " is no real month, dropped");
        }
    }
    // Also reached when nothing was loaded or when every stored month was dropped, so the list
    // holds at least two months once this method ends.
    if (dataDailyChallengeSave.empty()) {
        // A new player can play the whole previous month too.
        const DailyDate today = DailyDate::Today();
        const DailyDate previous = today.AddMonths(-1);
        // The earlier month goes in first because the start date is read from the front of the
        // list.
        Append(previous.year, previous.month);
        Append(today.year, today.month);
    }
    GetStartDailyDate();
    Save();
}

void DataDailyChallenge::Append(int year, int month) {
    dataDailyChallengeSave.push_back(DataDailyChallengeSave::ForMonth(year, month));
}

void DataDailyChallenge::Save() {
    GameSaveData::Instance()->Save(DataDailyChallengeSaveName, dataDailyChallengeSave);
}

// Reads the front record afresh on each call, so the date follows the list; with an empty list the
// last value stays.
DailyDate DataDailyChallenge::GetStartDailyDate() {
    if (!dataDailyChallengeSave.empty())
        startDailyDate = {dataDailyChallengeSave.front().year, dataDailyChallengeSave.front().month, 1};
    return startDailyDate;
}

DataDailyChallengeSave* DataDailyChallenge::GetOneDailyChallengeData(int year, int month) {
    for (auto& record : dataDailyChallengeSave)
        if (record.year == year && record.month == month) return &record;
    return nullptr;
}

DataDailyChallengeSave* DataDailyChallenge::Day(const DailyDate& date, const char* operation) {
    DataDailyChallengeSave* record = GetOneDailyChallengeData(date.year, date.month);
    if (record && record->HasDay(date.day)) return record;
    engine::Log::Info(std::string("mosalo: ") + operation + " ignores " + date.ToString() +
                      (record ? ", a day outside its month" : ", a month with no record"));
    return nullptr;
}

int DataDailyChallenge::GetStateByDateTime(int year, int month, int day) {
    auto* record = Day({year, month, day}, "GetStateByDateTime");
    // The cap makes any stored number above 1 read as won.
    return record ? std::min(record->dayRecords[day - 1], 1) : 0;
}

bool DataDailyChallenge::GetStateIsPlay(int year, int month, int day) {
    auto* record = Day({year, month, day}, "GetStateIsPlay");
    return record && record->isDailyPlay[day - 1];
}

bool DataDailyChallenge::GetStateByisUnLockDaily(int year, int month, int day) {
    auto* record = Day({year, month, day}, "GetStateByisUnLockDaily");
    return record && record->isUnLockDailyList[day - 1];
}

bool DataDailyChallenge::GetStateByShowCrown(int year, int month, int day) {
    auto* record = Day({year, month, day}, "GetStateByShowCrown");
    return record && record->isShowCrown[day - 1];
}

// The index picks one of the month's goals, not a day, so it is checked against GOAL_COUNT here
// instead of going through Day.
bool DataDailyChallenge::GetProCrownState(int year, int month, int index) {
    auto* record = GetOneDailyChallengeData(year, month);
    if (!record || index < 0 || index >= DataDailyChallengeSave::GOAL_COUNT) return false;
    return record->isShowProCrown[index];
}

int DataDailyChallenge::GetWinTimesByOneMonth(int year, int month) {
    auto* record = GetOneDailyChallengeData(year, month);
    if (!record) return 0;
    return static_cast<int>(std::count_if(record->dayRecords.begin(), record->dayRecords.end(), [](int v) { return v > 0; }));
}

int DataDailyChallenge::GetAllWinTimes() const {
    int total = 0;
    for (const auto& record : dataDailyChallengeSave)
        total += static_cast<int>(
            std::count_if(record.dayRecords.begin(), record.dayRecords.end(), [](int v) { return v > 0; }));
    return total;
}

std::string DataDailyChallenge::GetSelectedDateString() const {
    // A date names its month in a form of its own in some languages ("4 января" beside "Январь").
    const int m = selectedDate_.month;
    const std::string month = m >= 1 && m <= 12 ? engine::Strings::Get("daily.date.month." + std::to_string(m)) : "";
    std::string year = std::to_string(selectedDate_.year);  // digits as they are: a year has no grouping
    while (year.size() < 4) year = "0" + year;
    return engine::Strings::Get("daily.date", {{"year", year}, {"month", month}, {"day", selectedDate_.day}});
}

// The start date is the first of its month: with a first record of April 2019, 5 May 2019 gives 30
// + 4 = 34. A date before the start gives 0 and so shares the entry of the first day.
int DataDailyChallenge::DateSpan(const DailyDate& date) {
    const int64_t days = date.ToDays() - GetStartDailyDate().ToDays();
    return days > 0 ? static_cast<int>(days) : 0;
}

std::vector<std::string> DataDailyChallenge::PicturesOfDays(const std::vector<DailyDate>& dates,
                                                           const std::vector<std::string>& pool, size_t listLength,
                                                           const std::function<bool(const std::string&)>& finished) {
    std::vector<std::string> out(dates.size());
    if (pool.empty()) return out;
    // At least 1 keeps the modulo below from dividing by zero; at most the pool's size keeps
    // pool[n] in range.
    listLength = std::clamp<size_t>(listLength, 1, pool.size());
    const std::unordered_set<std::string> offered(pool.begin(), pool.end());
    // How many days show each picture, to keep a new day off the pictures other days show.
    std::unordered_map<std::string, int> shown;
    for (const auto& month : dataDailyChallengeSave)
        for (const std::string& name : month.dayPictures)
            if (!name.empty()) ++shown[name];

    // Sorts indexes instead of the dates themselves, so the days are handled from oldest to newest
    // while each result still lands at its caller's position.
    std::vector<size_t> order(dates.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return dates[a].ToDays() < dates[b].ToDays(); });
    bool changed = false;
    for (size_t i : order) {
        const DailyDate& date = dates[i];
        DataDailyChallengeSave* record = GetOneDailyChallengeData(date.year, date.month);
        // A day outside its month is treated like a date with no record: it gets a picture, but
        // nothing is stored for it.
        if (record && !record->HasDay(date.day)) record = nullptr;
        std::string* kept = record ? &record->dayPictures[date.day - 1] : nullptr;
        if (kept && !kept->empty()) {
            if (offered.count(*kept)) {
                // A date given twice ends here the second time, with the picture its first turn
                // has just stored.
                out[i] = *kept;
                continue;
            }
            engine::Log::Info("mosalo: the picture " + *kept + " of the day " + date.ToString() +
                              " is no longer offered, the day gets another");
            --shown[*kept];
        }
        const size_t n = static_cast<size_t>(DateSpan(date));
        std::string choice;
        if (n < listLength) {
            // While the list lasts the entry is fixed by the date alone; neither finished pictures
            // nor those on other days are looked at.
            choice = pool[n];
        } else {
            // With 30 list entries, a pool of 50 and n = 34, the search starts at entry 4, runs to
            // entry 49 and goes on from 0 to 3, so each picture is tried once. Without a finished
            // callback no picture counts as finished.
            const size_t from = n % listLength;
            const std::string* notFinished = nullptr;
            for (size_t k = 0; k < pool.size() && choice.empty(); ++k) {
                const std::string& name = pool[(from + k) % pool.size()];
                if (finished && finished(name)) continue;
                // An unfinished picture that no day shows ends the search at once; the first
                // unfinished one that is already shown is only remembered in case none turns up.
                if (shown[name] == 0) choice = name;
                else if (!notFinished) notFinished = &name;
            }
            if (choice.empty()) choice = notFinished ? *notFinished : pool[from];
        }
        out[i] = choice;
        if (kept) {
            *kept = choice;
            // Counted at once, so the later days of this same call see the picture as taken. A
            // choice for a date without a record is not counted.
            ++shown[choice];
            changed = true;
        }
    }
    // One save covers all the new choices, and a call that only found kept pictures writes
    // nothing.
    if (changed) Save();
    return out;
}

void DataDailyChallenge::SetDailyWin(const DailyDate& date) {
    auto* record = Day(date, "SetDailyWin");
    if (!record) return;
    // A first win gives 0 + 1 = 1 and a repeated one min(1 + 1, 1) = 1, so the entry does not
    // count repeats.
    record->dayRecords[date.day - 1] = std::min(record->dayRecords[date.day - 1] + 1, 1);
    Save();
}

void DataDailyChallenge::SetDailyIsPlay(const DailyDate& date) {
    auto* record = Day(date, "SetDailyIsPlay");
    if (!record) return;
    record->isDailyPlay[date.day - 1] = true;
    Save();
}

// Leaves a day that is already unlocked as it is, so passing false here cannot lock it again;
// SetDailyIsSupplement overwrites the flag either way.
void DataDailyChallenge::SetisUnLockDaily(const DailyDate& date, bool isWatch) {
    auto* record = Day(date, "SetisUnLockDaily");
    if (!record || record->isUnLockDailyList[date.day - 1]) return;
    SetDailyIsSupplement(date, isWatch);
}

void DataDailyChallenge::SetDailyIsSupplement(const DailyDate& date, bool isWatch) {
    auto* record = Day(date, "SetDailyIsSupplement");
    if (!record) return;
    record->isUnLockDailyList[date.day - 1] = isWatch;
    Save();
}

void DataDailyChallenge::SetHaveShowCrown(const DailyDate& date, bool isShow) {
    auto* record = Day(date, "SetHaveShowCrown");
    // Once the flag is set this method no longer changes it; only SetShowCrown can clear it.
    if (!record || record->isShowCrown[date.day - 1]) return;
    SetShowCrown(date, isShow);
}

void DataDailyChallenge::SetShowCrown(const DailyDate& date, bool isShow) {
    auto* record = Day(date, "SetShowCrown");
    if (!record) return;
    record->isShowCrown[date.day - 1] = isShow;
    Save();
}

void DataDailyChallenge::SetProCrownState(int year, int month, int index) {
    auto* record = GetOneDailyChallengeData(year, month);
    if (!record || index < 0 || index >= DataDailyChallengeSave::GOAL_COUNT) return;
    record->isShowProCrown[index] = true;
    Save();
}

// Appends without looking for an existing record of the month; isNeedAddOneMonth makes that check
// before calling it.
void DataDailyChallenge::AddOneMonth() {
    const DailyDate today = DailyDate::Today();
    Append(today.year, today.month);
    Save();
}

void DataDailyChallenge::isNeedAddOneMonth() {
    const DailyDate today = DailyDate::Today();
    if (!dataDailyChallengeSave.empty()) {
        const auto& last = dataDailyChallengeSave.back();
        if (last.year == today.year && last.month == today.month) return;
        // A clock turned back to a month already recorded adds no second record of it.
        if (GetOneDailyChallengeData(today.year, today.month)) return;
        const DailyDate lastMonth{last.year, last.month, 1};
        if (lastMonth.MonthIndex() < today.MonthIndex()) {
            // Stops short of the current month, which AddOneMonth adds below. With a last record
            // of March and today in June, the loop adds April and May, then June follows, and that
            // one save stores all three.
            for (DailyDate m = lastMonth.AddMonths(1); m.MonthIndex() < today.MonthIndex(); m = m.AddMonths(1)) {
                engine::Log::Info("mosalo: daily month " + std::to_string(m.year) + "-" + std::to_string(m.month) +
                                  " added, the game was not started in it");
                Append(m.year, m.month);
            }
        }
    }
    AddOneMonth();
}

std::string DataDailyChallenge::GetMonthName(int month) {
    return month >= 1 && month <= 12 ? engine::Strings::Get("daily.month." + std::to_string(month)) : "";
}
