#pragma once
// Games started, the first start (Unix seconds), the rated flag and the pending progress report of a
// picture left by ending the app. Stored under "DataStatistics"; "resttPolyName" is spelled with two t's
// in every stored record, so it stays that way.
#include <cstdint>
#include <string>

#include "engine/io/JsonRecords.h"

class DataStatisticsSave {
public:
    bool isRated = false;
    int32_t playtimes = 0;
    int32_t firstTimestamp = 0;
    float restPolyValue = 0;
    std::string resttPolyName;

    ENGINE_JSON_RECORD(DataStatisticsSave, isRated, playtimes, firstTimestamp, restPolyValue, resttPolyName)
};
