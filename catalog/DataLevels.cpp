/*
 * Builds the level-map picture table's column description once, on first use.
 */
#include "catalog/DataLevels.h"

const SqlTable<DataLevels>& DataLevels::Table() {
    static const SqlTable<DataLevels> table = ColumnsFor<DataLevels>("DataLevels");
    return table;
}
