/*
 * Builds the promo table's column description once, on first use.
 */
#include "catalog/DataPromo.h"

const SqlTable<DataPromo>& DataPromo::Table() {
    static const SqlTable<DataPromo> table = ColumnsFor<DataPromo>("DataPromo");
    return table;
}
