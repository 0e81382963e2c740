#pragma once
// How a catalogue record lies in its table: the table's name and, column by column, the column's
// name, the record member that holds it and its key and index flags. Each record class gives one
// of these from a static Table(); CatalogDb creates tables, maps rows and inserts lists from it.
#include <string>
#include <variant>
#include <vector>

template <class R>
struct SqlColumn {
    using Member = std::variant<std::string R::*, int R::*, bool R::*>;
    const char* name;
    Member member;
    bool primaryKey = false;
    bool indexed = false;
};

template <class R>
struct SqlTable {
    const char* name;
    std::vector<SqlColumn<R>> columns;
};

// The rows the catalogue files deliver: one line split at its commas.
using CsvRow = std::vector<std::string>;
