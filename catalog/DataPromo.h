#pragma once
// A row of the DataPromo table: pictures promoted at the top of a category. Same columns as DataPics.
#include "catalog/DataPics.h"

struct DataPromo : DataPics {
    static DataPromo FromRow(const CsvRow& row) { return FromRowAs<DataPromo>(row); }
    static const SqlTable<DataPromo>& Table();
};
