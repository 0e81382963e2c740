#pragma once
// One (picture, category) pair, derived from DataPics.category; the table has no key.
#include <string>

#include "catalog/CatalogTable.h"

struct DataCatPicMap {
    std::string pic_id;
    std::string category;

    static const SqlTable<DataCatPicMap>& Table();
};
