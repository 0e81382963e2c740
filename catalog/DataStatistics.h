#pragma once
// Play statistics: games started, the play day counted from the first start, the rated flag and the
// share of an interrupted picture still unpainted. Saved (flushed) after every change.
#include <cstdint>
#include <functional>
#include <string>

#include "catalog/DataStatisticsSave.h"
#include "common/Singleton.h"

class DataStatistics : public Singleton<DataStatistics> {
public:
    static constexpr const char* keyData = "DataStatistics";
    // 2018-09-01 00:00 UTC: no first start is dated earlier.
    static constexpr int32_t EARLIEST_FIRST_START = 1535760000;
    static constexpr int32_t SECONDS_PER_DAY = 86400;

    DataStatisticsSave dataSave;

    // Unix seconds; Kelmot::Utils::GetTimeStamp unless a test sets another clock (empty restores it).
    static void SetClock(std::function<int64_t()> clock);
    static int64_t Now();

    void StartGame();
    bool IsFirstPlay() const { return dataSave.playtimes == 1; }
    int playTimes() const { return dataSave.playtimes; }
    bool isRated() const { return dataSave.isRated; }
    void SetRated(bool rated);
    // Day 1 for the first 24 hours after the first start (and for a clock set before it), then 2, ...
    int GetPlayDay() const;

    void SetRestPoly(const std::string& name, float percent);
    const std::string& GetRestPolyName() const { return dataSave.resttPolyName; }
    float GetRestPolyValue() const { return dataSave.restPolyValue; }
    void ClearRestPoly() { SetRestPoly("", 0); }
    void Save();

protected:
    void Awake() override;

private:
    void InitData();
};
