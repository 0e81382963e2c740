/*
 * Turns a CSV row into a level-map stage and describes the table that stores it. FromRow fills the
 * text members by position and derives the timestamp from one of them; Table binds the same
 * members to column names.
 */
#include "catalog/DataGameLevels.h"

#include "catalog/CatalogRow.h"

DataGameLevels DataGameLevels::FromRow(const CsvRow& row) {
    DataGameLevels g;
    // The array order is the CSV column order: field 0 goes to level_id, field 8 to target_date.
    // Moving an entry sends fields to the wrong members.
    std::string* texts[] = {&g.level_id,   &g.level_type, &g.level_pic,   &g.level_title, &g.level_desc,
                            &g.button_tag, &g.button_pic, &g.target_pics, &g.target_date};
    for (size_t i = 0; i < 9; ++i) *texts[i] = CatalogRow::Field(row, i);
    // Has to follow the loop, whose last pass fills target_date.
    g.timestamp = CatalogRow::DaySeconds(g.target_date);
    return g;
}

const SqlTable<DataGameLevels>& DataGameLevels::Table() {
    using G = DataGameLevels;
    static const SqlTable<G> table{"DataGameLevels",
                                   {{"level_id", &G::level_id},
                                    {"level_type", &G::level_type},
                                    {"level_pic", &G::level_pic},
                                    {"level_title", &G::level_title},
                                    {"level_desc", &G::level_desc},
                                    {"button_tag", &G::button_tag},
                                    {"button_pic", &G::button_pic},
                                    {"target_pics", &G::target_pics},
                                    {"target_date", &G::target_date},
                                    {"timestamp", &G::timestamp, false, true}}};
    return table;
}
