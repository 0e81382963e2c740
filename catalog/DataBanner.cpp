/*
 * Builds a banner from the nine texts of a row plus a timestamp worked out from the last of them,
 * and describes the table that stores it.
 */
#include "catalog/DataBanner.h"

#include "catalog/CatalogRow.h"

DataBanner DataBanner::FromRow(const CsvRow& row) {
    DataBanner b;
    std::string* texts[] = {&b.banner_id,  &b.banner_type, &b.banner_pic,  &b.banner_title, &b.banner_desc,
                            &b.button_tag, &b.button_pic,  &b.target_pics, &b.target_date};
    // The order of `texts` is the order of the fields in the file. A row with fewer than nine
    // fields throws here; further fields are ignored.
    for (size_t i = 0; i < 9; ++i) *texts[i] = CatalogRow::Field(row, i);
    b.timestamp = CatalogRow::DaySeconds(b.target_date);
    return b;
}

const SqlTable<DataBanner>& DataBanner::Table() {
    using B = DataBanner;
    // Built once, on the first call. Only timestamp is indexed.
    static const SqlTable<B> table{"DataBanner",
                                   {{"banner_id", &B::banner_id},
                                    {"banner_type", &B::banner_type},
                                    {"banner_pic", &B::banner_pic},
                                    {"banner_title", &B::banner_title},
                                    {"banner_desc", &B::banner_desc},
                                    {"button_tag", &B::button_tag},
                                    {"button_pic", &B::button_pic},
                                    {"target_pics", &B::target_pics},
                                    {"target_date", &B::target_date},
                                    {"timestamp", &B::timestamp, false, true}}};
    return table;
}
