#pragma once
// A category of the library, one row of the DataCategory table.
#include <string>

#include "catalog/CatalogTable.h"

struct DataCategory {
    std::string name;
    int priority = 0;
    int show = 0;

    // name, priority, show; an empty priority is an error here.
    static DataCategory FromRow(const CsvRow& row);
    static const SqlTable<DataCategory>& Table();
};
