/*
 * Loads the statistics record when the object wakes and writes the whole record back after each
 * change. The play day is not stored: GetPlayDay derives it from the clock and firstTimestamp, so
 * InitData has to settle that field first.
 */
#include "catalog/DataStatistics.h"

#include "common/GameSaveData.h"
#include "common/Utils.h"
#include "engine/core/Log.h"

namespace {
// Built on the first call, so a clock can be set before other statics exist.
std::function<int64_t()>& Clock() {
    static std::function<int64_t()> clock;
    return clock;
}
}  // namespace

void DataStatistics::SetClock(std::function<int64_t()> clock) { Clock() = std::move(clock); }

int64_t DataStatistics::Now() {
    if (auto& c = Clock()) return c();
    return Kelmot::Utils::GetTimeStamp();
}

void DataStatistics::Awake() { InitData(); }

void DataStatistics::InitData() {
    engine::Log::Info("mosalo: data statistics init");
    const int32_t m = EARLIEST_FIRST_START;
    std::string error;
    auto stored = GameSaveData::Instance()->LoadOrSetAside<DataStatisticsSave>(keyData, &error);
    if (!error.empty()) engine::Log::Info("InitData exception = " + error);
    // No record, or one that did not parse: the first start is now, and playtimes stays 0 until
    // StartGame.
    if (!stored) {
        dataSave = DataStatisticsSave();
        dataSave.firstTimestamp = static_cast<int32_t>(Now());
        Save();
        return;
    }
    dataSave = *stored;
    // A stored 0, for example, is lifted to the floor; otherwise days would count from 1970.
    if (dataSave.firstTimestamp > m) return;
    engine::Log::Info("mosalo: firstTimestamp = " + std::to_string(dataSave.firstTimestamp) +
                      " di = " + std::to_string(m));
    dataSave.firstTimestamp = m;
    Save();
}

void DataStatistics::StartGame() {
    ++dataSave.playtimes;
    Save();
}

void DataStatistics::SetRated(bool rated) {
    dataSave.isRated = rated;
    Save();
}

int DataStatistics::GetPlayDay() const {
    const int64_t s = Now() - dataSave.firstTimestamp;
    if (s < 0) return 1;
    // Whole days elapsed plus one: 86399 seconds give day 1, 86400 give day 2.
    const int64_t d = s / SECONDS_PER_DAY + 1;
    // Asked every frame by some screens: said when the day changes.
    engine::Log::WriteOnChange(engine::LogLevel::Info, "get play day", std::to_string(d),
                               "mosalo: get play day. seconds = " + std::to_string(s) + " day = " + std::to_string(d));
    return static_cast<int>(d);
}

void DataStatistics::SetRestPoly(const std::string& name, float percent) {
    dataSave.resttPolyName = name;
    dataSave.restPolyValue = percent;
    Save();
}

void DataStatistics::Save() { GameSaveData::Instance()->Save(keyData, dataSave); }
