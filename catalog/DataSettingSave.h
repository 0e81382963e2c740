#pragma once
// The player's switches, stored under "DataSettingSave". Sound and music are on for a new player:
// a first start that is silent reads as a broken game.
#include "engine/io/JsonRecords.h"

class DataSettingSave {
public:
    bool sound = true;
    bool music = true;
    bool highlight = true;

    ENGINE_JSON_RECORD(DataSettingSave, sound, music, highlight)
};
