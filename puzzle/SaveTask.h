#pragma once
// One record waiting in the progress store's queue: the store key and the record itself (by handle, so
// the write picks up every change made while it waited).
#include <string>

#include "puzzle/DataLevelSave.h"

class SaveTask {
public:
    std::string taskKey;
    DataLevelSavePtr taskValue;

    SaveTask& Init(std::string key, DataLevelSavePtr value) {
        taskKey = std::move(key);
        taskValue = std::move(value);
        return *this;
    }
};
