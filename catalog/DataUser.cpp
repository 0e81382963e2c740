/*
 * Keeps one record in memory, which each change edits and then writes back whole; the store is
 * read only on waking.
 */
#include "catalog/DataUser.h"

#include "common/GameSaveData.h"

void DataUser::Awake() {
    // Text that does not parse is set aside before the save below writes a fresh record under the
    // same name.
    dataUserSave = GameSaveData::Instance()->LoadOrSetAside<DataUserSave>(DataUserSaveName).value_or(DataUserSave());
    Save();
}

void DataUser::AddCoins(int num) {
    dataUserSave.coins += num;
    Save();
}

void DataUser::ReduceCoins(int num) {
    dataUserSave.coins -= num;
    Save();
}

void DataUser::SetBestScore(int score) {
    if (score > dataUserSave.bestScore) dataUserSave.bestScore = score;
    Save();
}

void DataUser::Save() { GameSaveData::Instance()->Save(DataUserSaveName, dataUserSave); }
