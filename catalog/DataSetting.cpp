/*
 * Keeps the player's switches in memory and writes the whole record to the store on each change;
 * defaults are saved when nothing usable is stored.
 */
#include "catalog/DataSetting.h"

#include "common/GameSaveData.h"

void DataSetting::Awake() {
    auto stored = GameSaveData::Instance()->LoadOrSetAside<DataSettingSave>(SaveName);
    if (stored) {
        save = *stored;
    } else {
        save = DataSettingSave();
        Save();
    }
}

void DataSetting::SetGameSound(bool on) {
    save.sound = on;
    Save();
}

void DataSetting::SetMusic(bool on) {
    save.music = on;
    // Calling an empty std::function would throw, hence the test.
    if (musicSwitch) musicSwitch(on);
    Save();
}

void DataSetting::SetHighlight(bool on) {
    save.highlight = on;
    Save();
}

void DataSetting::Save() { GameSaveData::Instance()->Save(SaveName, save); }
