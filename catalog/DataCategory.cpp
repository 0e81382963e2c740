/*
 * Reads a category from the first three fields of a row and describes its table, keyed by name.
 */
#include "catalog/DataCategory.h"

#include "catalog/CatalogRow.h"

DataCategory DataCategory::FromRow(const CsvRow& row) {
    DataCategory c;
    c.name = CatalogRow::Field(row, 0);
    c.priority = CatalogRow::Int(row, 1);
    // An empty field throws here as well, since Int has no default.
    c.show = CatalogRow::Int(row, 2);
    return c;
}

const SqlTable<DataCategory>& DataCategory::Table() {
    static const SqlTable<DataCategory> table{"DataCategory",
                                              {{"name", &DataCategory::name, true, false},
                                               {"priority", &DataCategory::priority},
                                               {"show", &DataCategory::show}}};
    return table;
}
