#pragma once
// Visibility flags of the level map's stages; the store holds a list of these under
// "DataMenuGameLevelsSave".
#include <vector>

#include "engine/io/JsonRecords.h"

class DataMenuGameLevelsSave {
public:
    std::vector<bool> levelsIsShow;

    ENGINE_JSON_RECORD(DataMenuGameLevelsSave, levelsIsShow)
};
