/*
 * Turns a month's record into a summary and shows a panel for one picked cell. UpdateItemState
 * redraws the month figures from the record handed in, while SelectThisDay first stores the cell's
 * date in DataDailyChallenge and then redraws the panel from the cell's state. Widget pointers are
 * tested before use, so a scene may leave some unset.
 */
#include "daily/UIDailyChallenge.h"

#include <algorithm>

#include "daily/DataDailyChallenge.h"
#include "daily/UIDailyItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
void Active(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Counts from 1: 1 February gives 32, and 1 March gives 60, or 61 in a leap year.
int DayOfYear(const DailyDate& d) { return static_cast<int>(d.ToDays() - DailyDate{d.year, 1, 1}.ToDays()) + 1; }
}  // namespace

void UIDailyChallenge::Start() {
    UIDialog::Start();
    inited = true;
}

void UIDailyChallenge::UpdateItemState(const DataDailyChallengeSave& record) {
    const int n = static_cast<int>(record.dayRecords.size());
    int won = 0;
    // A day adds at most one whatever its value: -1 and 0 add nothing, 1 and 2 both add one.
    for (int v : record.dayRecords) won += std::min(std::max(v, 0), 1);
    if (mDateCompete) mDateCompete->SetKey("daily.challenge.totalWin", {{"count", won}});
    engine::Log::Info("monthdays:" + std::to_string(n));
    // Medal i shows from 10 and 20 won days, the last one when every day of the month is won.
    for (size_t i = 0; i < uiMedalBarIcon.size(); ++i) {
        // The i < 2 test also keeps the index inside MEDAL_AT, and n > 0 stops an empty record,
        // where 0 equals 0, from showing the last medal.
        const bool shown = i < 2 ? won >= MEDAL_AT[i] : (n > 0 && won == n);
        Active(uiMedalBarIcon[i], shown);
    }
    if (barImage && n > 0) {
        float width = static_cast<float>(won) / static_cast<float>(n) * BAR_WIDTH;
        // One win in 31 days gives about 16 units and is widened to 27; two give about 33 and
        // stay; no win leaves the bar at 0.
        if (width > 0 && width < BAR_MIN_WIDTH) width = BAR_MIN_WIDTH;
        barImage->SetSizeDelta({width, barImage->sizeDelta().y});
    }
    if (lastDayText) lastDayText->SetText(engine::Strings::Number(n));
}

void UIDailyChallenge::SelectThisDay(UIDailyItem* cell) {
    if (!cell) return;
    DataDailyChallenge::Instance()->SetSelectedDate(cell->date);
    RefreshDayText(cell);
}

void UIDailyChallenge::RefreshDayText(UIDailyItem* cell) {
    if (!cell) return;
    if (uiPlayBtn) uiPlayBtn->SetInteractable(true);
    // A won day is settled here whatever its date; the date check below matters only to unsolved
    // ones.
    if (cell->state == 1) {
        Active(btnDoneGo, true);
        Active(btnPlayGo, false);
        Active(btnVideoGo, false);
        Active(imgCrown, true);
        if (IsComplete) IsComplete->SetKey("daily.challenge.solved");
        return;
    }
    Active(imgCrown, false);
    if (IsComplete) IsComplete->SetKey("daily.challenge.unsolved");
    Active(btnDoneGo, false);
    const DailyDate today = DailyDate::Today();
    if (cell->date.SameMonth(today) && cell->date.day == today.day) {
        Active(btnPlayGo, true);
        Active(btnVideoGo, false);
    }
}

void UIDailyChallenge::PlayDaily() {
    // The play button has no game to start here yet.
    (void)DataDailyChallenge::Instance()->selectedDate();
}

void UIDailyChallenge::UpdateCoinNum(int num) {
    // A negative count is shown as 0.
    if (coinNum) coinNum->SetText(std::to_string(std::max(num, 0)));
}

UIDailyItem* UIDailyChallenge::GetDailyItemByDate(const DailyDate& date) const {
    for (UIDailyItem* cell : dayList)
        if (!cell->IsEmpty() && DayOfYear(cell->date) == DayOfYear(date)) return cell;
    return nullptr;
}

UIDailyItem* UIDailyChallenge::GetOneDailyItemByDay(int day) const {
    for (UIDailyItem* cell : dayList)
        if (cell->date.day == day) return cell;
    return nullptr;
}

std::string UIDailyChallenge::GetMonthName(int month) { return DataDailyChallenge::GetMonthName(month); }
