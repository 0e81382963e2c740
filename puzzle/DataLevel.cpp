#include "puzzle/DataLevel.h"

#include <algorithm>

#include "common/GameSaveData.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"

namespace {

std::vector<std::string> LoadList(const char* key) {
    return GameSaveData::Instance()->LoadOrSetAside<std::vector<std::string>>(key).value_or(
        std::vector<std::string>{});
}

// Adds or removes a name; the list never holds a name twice.
void Change(std::vector<std::string>& list, const std::string& name, bool isAdd) {
    auto it = std::find(list.begin(), list.end(), name);
    if (isAdd && it == list.end()) list.push_back(name);
    if (!isAdd && it != list.end()) list.erase(it);
}

}  // namespace

std::string DataLevel::DataFolderLevelPath(const std::string& fileName) {
    // Only a bare file name: a name from a record or a catalogue row must not reach another folder.
    const bool plain = !fileName.empty() && fileName != "." && fileName != ".." &&
                       std::none_of(fileName.begin(), fileName.end(), [](char c) {
                           return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
                       });
    if (!plain) return {};
    return engine::Paths::persistentDataPath() + "/Level/json/" + fileName + ".json";
}

std::string DataLevel::ReadLevelText(const std::string& fileName) {
    const std::string own = DataFolderLevelPath(fileName);
    if (!own.empty() && engine::Files::Exists(own)) return engine::Files::ReadText(own);
    return engine::Assets::ReadText("Level/json/" + fileName);
}

void DataLevel::Awake() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::StaticResets::Add([] {
            saveTasks.clear();
            taskRunning = false;
            finishedLevel.reset();
            myWorkLevel.clear();
            taskRoutine = {};
        });
    }
}

DataLevelSavePtr DataLevel::LoadLevel(const std::string& key) {
    auto record = GameSaveData::Instance()->LoadOrSetAside<DataLevelSave>(key);
    return record ? std::make_shared<DataLevelSave>(std::move(*record)) : nullptr;
}

void DataLevel::SaveLevel(const std::string& key, const DataLevelSavePtr& value) { AddSaveTask(key, value); }

DataLevelSavePtr DataLevel::CreateDataLevel(const std::string& fileName, Define::LevelType levelType,
                                            const PolyData& levelData, bool force) {
    if (!force) {
        if (auto stored = LoadLevel(fileName)) return stored;
    }
    auto record = std::make_shared<DataLevelSave>(fileName, levelType, DataLevelSave::FreshPolys(levelData), levelData);
    AddSaveTask(fileName, record);
    return record;
}

void DataLevel::SetFinishedLevel(const std::string& levelName, bool isAdd) {
    LoadFinishedLevel();
    Change(*finishedLevel, levelName, isAdd);
    GameSaveData::Instance()->DefaultSave(FINISHED_LEVEL, *finishedLevel);
}

const std::vector<std::string>& DataLevel::LoadFinishedLevel() {
    if (finishedLevel) return *finishedLevel;
    std::string error;
    auto list = GameSaveData::Instance()->LoadOrSetAside<std::vector<std::string>>(FINISHED_LEVEL, &error);
    if (!list && !error.empty()) {
        // The list was set aside: a finished picture would open fully painted with an empty tray
        // that never finishes. Its progress records still tell which pictures are done.
        list = FinishedFromRecords();
        engine::Log::Warning("mosalo: finished pictures rebuilt from the progress records: " +
                             std::to_string(list->size()));
        GameSaveData::Instance()->Save(FINISHED_LEVEL, *list);
    }
    finishedLevel = list.value_or(std::vector<std::string>{});
    return *finishedLevel;
}

std::vector<std::string> DataLevel::FinishedFromRecords() {
    std::vector<std::string> done;
    for (const std::string& key : engine::Prefs::Keys()) {
        // A progress record is stored under its picture's name, which it also holds; other records
        // do not read as one.
        std::optional<DataLevelSave> record;
        try {
            record = GameSaveData::Instance()->Load<DataLevelSave>(key);
        } catch (const std::exception&) {
            continue;  // not a progress record, or one set aside when its picture is opened
        }
        if (!record || record->fileName != key || record->polys.empty()) continue;
        const bool all = std::all_of(record->polys.begin(), record->polys.end(),
                                     [](const auto& p) { return p.second == DataLevelSave::polyStatus::RIGHT; });
        if (all) done.push_back(key);
    }
    return done;
}

bool DataLevel::isFinishedLevel(const std::string& levelName) {
    const auto& list = LoadFinishedLevel();
    return std::find(list.begin(), list.end(), levelName) != list.end();
}

const std::vector<std::string>& DataLevel::LoadMyWorkLevels() {
    myWorkLevel = LoadList(MY_WORK_LEVEL);
    myWorksRead_ = true;
    return myWorkLevel;
}

const std::vector<std::string>& DataLevel::MyWorkLevels() {
    if (!myWorksRead_) LoadMyWorkLevels();
    return myWorkLevel;
}

bool DataLevel::InMyWorks(const std::string& name) {
    const auto& list = MyWorkLevels();
    return std::find(list.begin(), list.end(), name) != list.end();
}

void DataLevel::SetMyWorkLevel(const std::string& name, bool isAdd) {
    LoadMyWorkLevels();
    Change(myWorkLevel, name, isAdd);
    GameSaveData::Instance()->Save(MY_WORK_LEVEL, myWorkLevel);
}

bool DataLevel::isPlayed(const std::string& name) {
    const auto& list = LoadMyWorkLevels();
    return std::find(list.begin(), list.end(), name) != list.end();
}

void DataLevel::CleanWorksData() {
    GameSaveData::Instance()->Save(MY_WORK_LEVEL, nullptr);
    myWorkLevel.clear();
    myWorksRead_ = true;
}

void DataLevel::AddSaveTask(const std::string& key, const DataLevelSavePtr& value) {
    SaveTask task;
    task.Init(key, value);
    auto it = std::find_if(saveTasks.begin(), saveTasks.end(), [&](const SaveTask& t) { return t.taskKey == key; });
    if (it != saveTasks.end()) saveTasks.erase(it);
    saveTasks.push_back(std::move(task));
    // A routine that died with an earlier owner object must not leave the queue stuck.
    if (!taskRunning || !taskRoutine.IsRunning()) {
        taskRunning = true;
        taskRoutine = StartRoutine(RunTask());
    }
}

void DataLevel::WriteOldest() {
    SaveTask task = std::move(saveTasks.front());
    saveTasks.pop_front();
    // Serialised now, so changes made while the record waited are included.
    if (task.taskValue) GameSaveData::Instance()->DefaultSave(task.taskKey, *task.taskValue);
}

engine::Routine DataLevel::RunTask() {
    // Started on an idle queue it writes the oldest record at once; after that one record per frame,
    // so further placements of the same frame wait and collapse into the newest pending record.
    while (!saveTasks.empty()) {
        WriteOldest();
        co_await engine::NextFrame{};
    }
    taskRunning = false;
}

void DataLevel::DrainSaveTasks() {
    while (!saveTasks.empty()) WriteOldest();
}

void DataLevel::OnApplicationPause(bool paused) {
    if (paused) DrainSaveTasks();
}

void DataLevel::OnApplicationQuit() { DrainSaveTasks(); }

DataLevelSavePtr DataLevel::OpenLevel(const std::string& fileName, Define::LevelType levelType) {
    DataLevelSavePtr record = LoadLevel(fileName);
    if (record) {
        // A record keeps its own copy of the picture: a broken or empty one would stay broken
        // after the level file is mended, so it goes aside and the file is read again.
        try {
            record->levelData.CheckPlayable();
        } catch (const PolyData::FormatError& e) {
            GameSaveData::Instance()->SetAside(fileName, std::string("its picture cannot be played: ") + e.what());
            record.reset();
        }
    }
    if (!record) {
        // A picture with neither record nor resource is a catalogue fault; the asset layer names it.
        // Nothing that cannot be played is stored.
        PolyData picture = PolyData::FromJson(ReadLevelText(fileName));
        picture.CheckPlayable();
        record = CreateDataLevel(fileName, levelType, picture, true);
    }
    record->levelType = levelType;
    return record;
}
