/*
 * Reads picture rows by column position and describes their table; the other picture types build
 * on both.
 */
#include "catalog/DataPics.h"

#include "catalog/CatalogRow.h"

DataPics DataPics::FromRow(const CsvRow& row) {
    DataPics p;
    p.pic_id = CatalogRow::Field(row, 0);
    // Priority is the one number read through IntOrZero; the others go through Int.
    p.priority = CatalogRow::IntOrZero(row, 1);
    p.type = CatalogRow::Int(row, 2);
    p.category = CatalogRow::Field(row, 3);
    p.tags = CatalogRow::Field(row, 4);
    p.show = CatalogRow::Int(row, 5);
    p.date = CatalogRow::Field(row, 6);
    p.is_safe = CatalogRow::Int(row, 7);
    p.visible_day = CatalogRow::Int(row, 8);
    // Derived from p.date, so it must come after field 6 is read.
    p.timestamp = CatalogRow::DateSeconds(p.date);
    p.is_promo = false;
    return p;
}

const SqlTable<DataPics>& DataPics::Table() {
    static const SqlTable<DataPics> table = ColumnsFor<DataPics>("DataPics");
    return table;
}
