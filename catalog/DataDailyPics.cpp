/*
 * Builds the daily table's column description once, on first use.
 */
#include "catalog/DataDailyPics.h"

const SqlTable<DataDailyPics>& DataDailyPics::Table() {
    static const SqlTable<DataDailyPics> table = ColumnsFor<DataDailyPics>("DataDailyPics");
    return table;
}
