#pragma once
// A stage of the level map, one row of the DataGameLevels table (no key). The stages on show
// share one target_date.
#include <string>

#include "catalog/CatalogTable.h"

struct DataGameLevels {
    std::string level_id;
    std::string level_type;
    std::string level_pic;
    std::string level_title;
    std::string level_desc;
    std::string button_tag;
    std::string button_pic;
    std::string target_pics;  // pic_ids of DataLevels joined by "|"
    std::string target_date;  // "yyyyMMdd"
    int timestamp = 0;        // seconds of target_date, read as UTC

    // Nine texts in column order; target_date must be exactly "yyyyMMdd".
    static DataGameLevels FromRow(const CsvRow& row);
    static const SqlTable<DataGameLevels>& Table();
};
