#pragma once
// Imports the catalogue CSV files placed in the "/CSV/" folder of the data folder into the
// catalogue database, each file once, and remembers the imported names under "InsertedCsvName".
// Lines are split at commas (no quoting). What a file holds is told by a word in its name:
// "pictures", "catalogs" (categories), "operations" (promoted pictures) or "banners".
#include <string>
#include <vector>

#include "catalog/CatalogTable.h"
#include "common/Singleton.h"
#include "engine/core/Routine.h"

class DataCsvReader : public Singleton<DataCsvReader> {
public:
    static constexpr const char* kInsertedCsvName = "InsertedCsvName";
    // Picture files whose import was cut off: file name -> the line to go on from.
    static constexpr const char* kCsvProgress = "InsertedCsvProgress";
    // Picture rows go to the database in batches of this many lines, one batch per frame.
    static constexpr int kPictureBatch = 50;

    std::vector<std::string> LoadInsertedCsvName();
    void AddInsertedCsvName(const std::string& name);
    // Puts the shipped text resource "Level/<name>" into the import folder as <name>.csv, unless a
    // file of that name is already there.
    void CopyCsvFromResourceToPersistentDataPath(const std::string& name);

    // Imports every new ".csv" file of the import folder, one after the other.
    engine::Routine CheckInsertTable();
    // Imports one file of the import folder; the name is recorded once every row is in.
    engine::Routine ReadPersistentDataPathCsv(std::string fileName);

    // Where the import of a picture file goes on (0: from its start); set after every batch and
    // cleared once the file is in.
    static size_t LoadCsvProgress(const std::string& fileName);
    static void SaveCsvProgress(const std::string& fileName, size_t nextLine);
    // The import folder: persistent data folder + "/CSV/".
    static std::string CsvFolder();
    // A name that stays inside the import folder: no path separator, no "..", not empty.
    static bool IsPlainFileName(const std::string& name);
    // CRLF to LF, split at LF; every line kept, blank ones too.
    static std::vector<std::string> SplitLines(std::string text);
    // Split at every comma, empty fields kept.
    static CsvRow SplitFields(const std::string& line);
};
