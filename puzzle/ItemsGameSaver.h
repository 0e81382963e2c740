#pragma once
// The stored hint record, under "itemsSaveConfig". hintCount -1 means the starting stock has not been
// given yet.
#include <cstdint>

#include "engine/io/JsonRecords.h"

class ItemsGameSaver {
public:
    int32_t hintCount = -1;
    bool hintGuideShowed = false;

    ENGINE_JSON_RECORD(ItemsGameSaver, hintCount, hintGuideShowed)
};
