/*
 * Describes the table of picture and category pairs, indexed on both columns to serve lookups from
 * either side.
 */
#include "catalog/DataCatPicMap.h"

const SqlTable<DataCatPicMap>& DataCatPicMap::Table() {
    static const SqlTable<DataCatPicMap> table{"DataCatPicMap",
                                               {{"pic_id", &DataCatPicMap::pic_id, false, true},
                                                {"category", &DataCatPicMap::category, false, true}}};
    return table;
}
