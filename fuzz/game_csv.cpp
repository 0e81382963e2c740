// A whole catalogue CSV file as the game's import reads it: lines, then fields, then the rows of
// the table its name would choose (the first byte picks one here).
#include "catalog/CatalogRow.h"
#include "catalog/DataBanner.h"
#include "catalog/DataCategory.h"
#include "catalog/DataCsvReader.h"
#include "catalog/DataPics.h"
#include "catalog/DataPromo.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const int kind = data[0] % 4;
    const std::vector<std::string> lines = DataCsvReader::SplitLines(fuzz::Text(data + 1, size - 1));
    for (size_t i = 1; i < lines.size(); ++i) {  // the first line is the header
        const CsvRow row = DataCsvReader::SplitFields(lines[i]);
        size_t joined = row.empty() ? 0 : row.size() - 1;
        for (const auto& f : row) joined += f.size();
        fuzz::Expect(joined == lines[i].size(), "fields and commas make up the line");
        try {
            switch (kind) {
                case 0: DataPics::FromRow(row); break;
                case 1: DataCategory::FromRow(row); break;
                case 2: DataPromo::FromRow(row); break;
                default: DataBanner::FromRow(row); break;
            }
        } catch (const CatalogRowError&) {
        }
    }
    (void)DataCsvReader::IsPlainFileName(lines.empty() ? std::string() : lines[0]);
    return 0;
}
