#pragma once
// A banner at the top of the library, one row of the DataBanner table (no key). A set of banners
// shares one target_date.
#include <string>

#include "catalog/CatalogTable.h"

struct DataBanner {
    std::string banner_id;
    std::string banner_type;
    std::string banner_pic;
    std::string banner_title;
    std::string banner_desc;
    std::string button_tag;
    std::string button_pic;
    std::string target_pics;  // pic_ids joined by "|"
    std::string target_date;  // "yyyyMMdd"
    int timestamp = 0;        // seconds of target_date, read as UTC

    // Nine texts in column order; target_date must be exactly "yyyyMMdd".
    static DataBanner FromRow(const CsvRow& row);
    static const SqlTable<DataBanner>& Table();
};
