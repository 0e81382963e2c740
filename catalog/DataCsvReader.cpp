/*
 * Scans the import folder for CSV files, loads each through a request on its file URL and hands
 * the split rows to DataManager, spread over frames by coroutines. CheckInsertTable picks the
 * names not yet recorded and awaits ReadPersistentDataPathCsv for them one at a time. Two saved
 * records carry the state between runs: the list of finished names and, for picture files, the
 * line to resume at. DataManager and its dbManager must exist before rows are inserted.
 */
#include "catalog/DataCsvReader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "catalog/DataManager.h"
#include "common/GameSaveData.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/WebRequest.h"

namespace {

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

bool EndsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}


// Looked up again for each insert, so no reference is held across the frames the import waits.
DataManager& Catalog() {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->dbManager) throw std::logic_error("DataCsvReader: the catalogue database is not open");
    return *dm;
}

void SkipUnsafe(const std::string& name) {
    engine::Log::Warning("mosalo: csv file name skipped, it does not stay in the CSV folder: " + name);
}

}  // namespace

std::string DataCsvReader::CsvFolder() { return engine::Paths::persistentDataPath() + "/CSV/"; }

bool DataCsvReader::IsPlainFileName(const std::string& name) {
    // The ".." test is a plain search, so "a..b.csv" is refused too. A NUL is refused because a
    // C-string call would end the path there.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// "a\r\nb" gives "a" and "b"; "a\n" gives "a" and an empty last line; an empty text gives one
// empty line.
std::vector<std::string> DataCsvReader::SplitLines(std::string text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t lf = text.find('\n', start);
        std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        // A CR right before the LF belongs to the line break.
        if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (lf == std::string::npos) return lines;
        start = lf + 1;
    }
}

// "a,,b" gives three fields, the middle one empty. An empty line would give one empty field, which
// is why the import drops blank lines before calling this.
CsvRow DataCsvReader::SplitFields(const std::string& line) {
    CsvRow fields;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

std::vector<std::string> DataCsvReader::LoadInsertedCsvName() {
    // An unreadable list is set aside like any record: the import starts again from an empty one.
    auto names = GameSaveData::Instance()->LoadOrSetAside<std::vector<std::string>>(kInsertedCsvName);
    return names ? *names : std::vector<std::string>{};
}

void DataCsvReader::AddInsertedCsvName(const std::string& name) {
    auto names = LoadInsertedCsvName();
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    names.push_back(name);
    GameSaveData::Instance()->Save(kInsertedCsvName, names);
}

void DataCsvReader::CopyCsvFromResourceToPersistentDataPath(const std::string& name) {
    if (!IsPlainFileName(name)) {
        SkipUnsafe(name);
        return;
    }
    const std::string folder = engine::Paths::persistentDataPath() + "/CSV";
    engine::Files::CreateFolder(folder);
    const std::string target = folder + "/" + name + ".csv";
    // A file already in the folder wins, so its contents are not overwritten by the shipped text.
    if (engine::Files::Exists(target)) return;
    auto text = engine::Assets::TryReadText("Level/" + name);
    if (text) engine::Files::WriteText(target, *text);
}

engine::Routine DataCsvReader::CheckInsertTable() {
    const auto inserted = LoadInsertedCsvName();
    for (const std::string& name : engine::Files::ListFiles(CsvFolder())) {
        // Exactly ".csv": "x.CSV" is not a catalogue file.
        if (!EndsWith(name, ".csv")) continue;
        if (std::find(inserted.begin(), inserted.end(), name) != inserted.end()) continue;
        // With an error code passed, a failed link check returns false instead of throwing.
        std::error_code ec;
        if (!IsPlainFileName(name) || std::filesystem::is_symlink(CsvFolder() + name, ec)) {
            SkipUnsafe(name);
            continue;
        }
        co_await ReadPersistentDataPathCsv(name).Labelled("CSV file " + name);
    }
}

// The name is taken by value: the coroutine keeps its own copy, which stays valid across the
// frames it waits.
engine::Routine DataCsvReader::ReadPersistentDataPathCsv(std::string fileName) {
    std::error_code ec;
    // A link could lead the read out of the folder as surely as a "../" in the name.
    if (!IsPlainFileName(fileName) || std::filesystem::is_symlink(CsvFolder() + fileName, ec)) {
        SkipUnsafe(fileName);
        co_return;
    }
    auto request = engine::WebRequest::Get(engine::WebRequest::FileUrl(CsvFolder() + fileName));
    while (!request->isDone()) co_await engine::NextFrame{};
    // Leaving here records nothing, so a file that is empty or fails to load is tried again on the
    // next CheckInsertTable.
    if (!request->error().empty() || request->text().empty()) {
        engine::Log::Warning("ReadPersistentDataPathCsv error: " + request->error());
        co_return;
    }
    const bool pictures = Contains(fileName, "pictures");
    const std::vector<std::string> lines = SplitLines(request->text());
    request.reset();

    // A picture file cut off by quitting goes on after its last batch.
    const size_t from = pictures ? std::max<size_t>(1, LoadCsvProgress(fileName)) : 1;
    DataManager::Rows rows;
    for (size_t i = from; i < lines.size(); ++i) {
        if (!lines[i].empty()) rows.push_back(SplitFields(lines[i]));
        // Blank lines count here too: the batches follow line numbers.
        if (pictures && (i + 1) % kPictureBatch == 0) {
            Catalog().InsertPicDatas(rows);
            rows.clear();
            // Saved after the insert, so a stop between the two repeats a batch rather than losing
            // it.
            SaveCsvProgress(fileName, i + 1);
            co_await engine::NextFrame{};
        }
    }
    co_await engine::NextFrame{};
    if (pictures)
        Catalog().InsertPicDatas(rows);
    else if (Contains(fileName, "catalogs"))
        Catalog().InsertCategoryDatas(rows);
    else if (Contains(fileName, "operations"))
        Catalog().InsertPromoDatas(rows);
    else if (Contains(fileName, "banners"))
        Catalog().InsertBannerDatas(rows);
    co_await engine::NextFrame{};
    // The name is recorded before the progress is cleared: a stop in between leaves a stale entry,
    // but CheckInsertTable skips the file. The other way round, the import would start over.
    AddInsertedCsvName(fileName);
    SaveCsvProgress(fileName, 0);
}

size_t DataCsvReader::LoadCsvProgress(const std::string& fileName) {
    auto progress = GameSaveData::Instance()->LoadOrSetAside<std::map<std::string, size_t>>(kCsvProgress);
    if (!progress) return 0;
    auto it = progress->find(fileName);
    return it == progress->end() ? 0 : it->second;
}

void DataCsvReader::SaveCsvProgress(const std::string& fileName, size_t nextLine) {
    auto progress = GameSaveData::Instance()->LoadOrSetAside<std::map<std::string, size_t>>(kCsvProgress)
                        .value_or(std::map<std::string, size_t>{});
    if (nextLine == 0) {
        // Without an entry there is nothing to write, which spares a save for files that had no
        // progress.
        if (progress.erase(fileName) == 0) return;
    } else {
        progress[fileName] = nextLine;
    }
    GameSaveData::Instance()->Save(kCsvProgress, progress);
}
