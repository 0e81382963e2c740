#pragma once
// The player's coins (may go negative) and best score, saved (flushed) after every change.
#include "catalog/DataUserSave.h"
#include "common/Singleton.h"

class DataUser : public Singleton<DataUser> {
public:
    static constexpr const char* DataUserSaveName = "DataUserSave";

    DataUserSave dataUserSave;

    void AddCoin() { AddCoins(1); }
    void AddCoins(int num);
    void ReduceCoins(int num);
    // Keeps the higher of the stored and the given score; saves in any case.
    void SetBestScore(int score);
    const DataUserSave& GetDataUser() const { return dataUserSave; }
    void Save();

protected:
    void Awake() override;
};
