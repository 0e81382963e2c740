#pragma once
// The progress of one picture, stored under the picture's file name. Key order of the stored JSON:
// fileName, levelType, levelFinished, polys, levelData. `polys` is an object keyed by the decimal piece
// index, with the status number as value.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "common/Define.h"
#include "puzzle/PolyData.h"

class DataLevelSave {
public:
    enum class polyStatus : int32_t { NONE = 0, RIGHT = 1, WRONG = 2 };
    using PolyMap = std::map<int32_t, polyStatus>;

    std::string fileName;
    Define::LevelType levelType = Define::LevelType::normal;
    bool levelFinished = false;  // always written false; the finished list says whether a picture is done
    PolyMap polys;
    PolyData levelData;

    DataLevelSave() = default;
    DataLevelSave(std::string name, Define::LevelType type, PolyMap polys, PolyData levelData);

    // A fresh record: every piece 1..n NONE.
    static PolyMap FreshPolys(const PolyData& levelData);

    // True only for an index held in `polys` with status RIGHT.
    bool isPainted(int32_t index) const;

    std::string ToJson() const;
    static DataLevelSave FromJson(const std::string& text);
};

// Records are passed around by handle: the board keeps changing the record that waits in the save queue,
// and the queue writes whatever the record holds when its turn comes.
using DataLevelSavePtr = std::shared_ptr<DataLevelSave>;

void to_json(nlohmann::ordered_json& j, const DataLevelSave& d);
void from_json(const nlohmann::ordered_json& j, DataLevelSave& d);
void to_json(nlohmann::json& j, const DataLevelSave& d);
void from_json(const nlohmann::json& j, DataLevelSave& d);
