#pragma once
// The player's switches, stored under "DataSettingSave".
#include "engine/io/JsonRecords.h"

class DataSettingSave {
public:
    bool sound = true;
    bool music = false;
    bool highlight = true;

    ENGINE_JSON_RECORD(DataSettingSave, sound, music, highlight)
};
