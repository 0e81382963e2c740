// One catalogue row, split the way the import splits it, read as a row of every table.
#include "catalog/CatalogRow.h"
#include "catalog/DataBanner.h"
#include "catalog/DataCategory.h"
#include "catalog/DataCsvReader.h"
#include "catalog/DataDailyPics.h"
#include "catalog/DataGameLevels.h"
#include "catalog/DataLevels.h"
#include "catalog/DataPics.h"
#include "catalog/DataPromo.h"
#include "FuzzInput.h"

namespace {
template <class F>
void Row(F&& read) {
    try {
        read();
    } catch (const CatalogRowError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    const CsvRow row = DataCsvReader::SplitFields(text);
    Row([&] { DataPics::FromRow(row); });
    Row([&] { DataPromo::FromRow(row); });
    Row([&] { DataDailyPics::FromRow(row); });
    Row([&] { DataLevels::FromRow(row); });
    Row([&] { DataCategory::FromRow(row); });
    Row([&] { DataBanner::FromRow(row); });
    Row([&] { DataGameLevels::FromRow(row); });
    // The field readers on their own, on every field.
    for (size_t i = 0; i < row.size(); ++i) {
        Row([&] { CatalogRow::Int(row, i); });
        Row([&] { CatalogRow::IntOrZero(row, i); });
        Row([&] { CatalogRow::DateSeconds(row[i]); });
        Row([&] { CatalogRow::DaySeconds(row[i]); });
    }
    return 0;
}
