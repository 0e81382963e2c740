#pragma once
// A picture of the library, one row of the DataPics table. The promoted, daily and level-map
// pictures (DataPromo, DataDailyPics, DataLevels) have the same columns in tables of their own.
#include <string>

#include "catalog/CatalogTable.h"

struct DataPics {
    std::string pic_id;     // also the name of the picture's level data
    int priority = 0;       // sort weight
    int type = 0;           // a LevelType value
    std::string category;   // category names joined by "|"
    std::string tags;
    int show = 0;           // 1 = listed
    std::string date;       // "yyyyMMdd" or "yyyyMMdd HH:mm"
    int timestamp = 0;      // seconds of `date`, read as UTC
    int is_safe = 0;
    bool is_promo = false;  // never written by the inserts
    int visible_day = 0;    // play day from which the picture is offered

    // Builds the record from a catalogue row: pic_id, priority, type, category, tags, show, date,
    // is_safe, visible_day. Raises CatalogRowError for a short row or a field that does not read.
    static DataPics FromRow(const CsvRow& row);
    static const SqlTable<DataPics>& Table();

    // The same, for the three tables that share these columns.
    template <class R>
    static R FromRowAs(const CsvRow& row) {
        R record;
        static_cast<DataPics&>(record) = FromRow(row);
        return record;
    }
    template <class R>
    static SqlTable<R> ColumnsFor(const char* table);
};

template <class R>
SqlTable<R> DataPics::ColumnsFor(const char* table) {
    using S = std::string R::*;
    using I = int R::*;
    using B = bool R::*;
    return {table,
            {{"pic_id", S(&R::pic_id), true, false},
             {"priority", I(&R::priority)},
             {"type", I(&R::type)},
             {"category", S(&R::category)},
             {"tags", S(&R::tags)},
             {"show", I(&R::show)},
             {"date", S(&R::date)},
             {"timestamp", I(&R::timestamp), false, true},
             {"is_safe", I(&R::is_safe)},
             {"is_promo", B(&R::is_promo)},
             {"visible_day", I(&R::visible_day)}}};
}
