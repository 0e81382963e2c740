#pragma once
// Coins and best score, stored under "DataUserSave".
#include <cstdint>

#include "engine/io/JsonRecords.h"

class DataUserSave {
public:
    int32_t coins = 0;
    int32_t bestScore = 0;

    ENGINE_JSON_RECORD(DataUserSave, coins, bestScore)
};
