/*
 * Loads the stage flags at start, or creates them, and writes them back either way.
 */
#include "catalog/DataMenuGameLevels.h"

#include "common/GameSaveData.h"

void DataMenuGameLevels::Awake() {
    auto stored =
        GameSaveData::Instance()->LoadOrSetAside<std::vector<DataMenuGameLevelsSave>>(DataMenuGameLevelsSaveName);
    if (stored) {
        saves = std::move(*stored);
    } else {
        // With nothing usable in the store, the list starts as one record of ten flags, all false.
        DataMenuGameLevelsSave first;
        first.levelsIsShow.assign(DEFAULT_FLAGS, false);
        saves = {first};
    }
    Save();
}

void DataMenuGameLevels::Save() { GameSaveData::Instance()->Save(DataMenuGameLevelsSaveName, saves); }
