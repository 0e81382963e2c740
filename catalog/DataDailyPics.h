#pragma once
// A row of the DataDailyPics table: pictures of the daily feed (all offered from play day 0). Same columns as DataPics.
#include "catalog/DataPics.h"

struct DataDailyPics : DataPics {
    static DataDailyPics FromRow(const CsvRow& row) { return FromRowAs<DataDailyPics>(row); }
    static const SqlTable<DataDailyPics>& Table();
};
