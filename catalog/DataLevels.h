#pragma once
// A row of the DataLevels table: pictures of the level map. Same columns as DataPics.
#include "catalog/DataPics.h"

struct DataLevels : DataPics {
    static DataLevels FromRow(const CsvRow& row) { return FromRowAs<DataLevels>(row); }
    static const SqlTable<DataLevels>& Table();
};
