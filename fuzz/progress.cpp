// A stored progress record, as the preference store hands it back. Any std::exception is a refusal:
// the store sets such a record aside.
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "puzzle/DataLevelSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    DataLevelSave record;
    try {
        record = DataLevelSave::FromJson(fuzz::Text(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    const DataLevelSave again = DataLevelSave::FromJson(record.ToJson());
    fuzz::Expect(again.fileName == record.fileName && again.polys == record.polys &&
                     again.levelData.path == record.levelData.path,
                 "a record reads back as itself");
    for (const auto& [index, status] : record.polys) (void)record.isPainted(index);
    return 0;
}
