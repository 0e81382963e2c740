/*
 * Loads category tables from text resources into memory by index and hands them out singly or
 * joined. A category has no rows until InitData has run for it.
 */
#include "catalog/DataLevelCsv.h"

#include <stdexcept>

#include "catalog/DataCsvReader.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"

void DataLevelCsv::InitData(int index) {
    if (index < 0 || index >= static_cast<int>(conf.size())) return;
    Rows rows;
    if (auto text = engine::Assets::TryReadText("Level/" + conf[index])) {
        for (const auto& line : DataCsvReader::SplitLines(*text))
            if (!line.empty()) rows.push_back(DataCsvReader::SplitFields(line));
    } else {
        engine::Log::Warning("mosalo: level table not found: Level/" + conf[index]);
    }
    // Blank lines were skipped above, so the header is the first non-blank line; a table with
    // nothing but a header ends up empty.
    if (!rows.empty()) rows.erase(rows.begin());  // the header
    *mLevels[index] = std::move(rows);
}

const DataLevelCsv::Rows& DataLevelCsv::GetLevels(int index) const {
    if (index < 0 || index >= static_cast<int>(mLevels.size()))
        throw std::out_of_range("DataLevelCsv: no category " + std::to_string(index));
    return *mLevels[index];
}

DataLevelCsv::Rows DataLevelCsv::GetAllLevels() const {
    Rows all;
    // Copies the rows, so the result does not change when a category is loaded again.
    for (const Rows* rows : mLevels) all.insert(all.end(), rows->begin(), rows->end());
    return all;
}
