#pragma once
// The level map's stage flags. Only created and saved; nothing reads the flags yet.
#include <vector>

#include "catalog/DataMenuGameLevelsSave.h"
#include "common/Singleton.h"

class DataMenuGameLevels : public Singleton<DataMenuGameLevels> {
public:
    static constexpr const char* DataMenuGameLevelsSaveName = "DataMenuGameLevelsSave";
    static constexpr int DEFAULT_FLAGS = 10;

    std::vector<DataMenuGameLevelsSave> saves;

    void Save();

protected:
    void Awake() override;
};
