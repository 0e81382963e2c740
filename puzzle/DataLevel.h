#pragma once
// The progress store: per-picture records, the finished list and the My Works list, all in the preference
// store. Board writes go through a queue that writes one record per frame, keeps at most one pending
// record per picture (the newest) and leaves flushing to the store.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Routine.h"
#include "puzzle/DataLevelSave.h"
#include "puzzle/SaveTask.h"

class DataLevel : public Singleton<DataLevel> {
public:
    static constexpr const char* FINISHED_LEVEL = "finishedLevel";
    static constexpr const char* MY_WORK_LEVEL = "myWorkLevel";

    // Process-wide state, like the lists it caches.
    static inline std::deque<SaveTask> saveTasks;
    static inline bool taskRunning = false;
    static inline std::optional<std::vector<std::string>> finishedLevel;
    static inline std::vector<std::string> myWorkLevel;

    // The stored record (pending queue entries are not consulted); null when there is none.
    DataLevelSavePtr LoadLevel(const std::string& key);
    void SaveLevel(const std::string& key, const DataLevelSavePtr& value);
    // The stored record unless `force`; otherwise (or when none is stored) a fresh one, queued at once.
    DataLevelSavePtr CreateDataLevel(const std::string& fileName, Define::LevelType levelType,
                                     const PolyData& levelData, bool force);

    // A picture made in the game (a player's own photo) keeps its level file in the data folder,
    // "<data>/Level/json/<name>.json"; the path for a name, empty for a name that is no plain file name.
    static std::string DataFolderLevelPath(const std::string& fileName);
    // The level text of a picture: the data folder's file when there is one, else the shipped
    // resource "Level/json/" + name. Throws std::runtime_error when neither is there.
    static std::string ReadLevelText(const std::string& fileName);

    // The picture's record to play: the stored one, or a fresh one made from its level text
    // (queued for saving at once); either way its levelType becomes `levelType`. A stored record
    // whose picture cannot be played is set aside for a fresh one; a level file that is missing or
    // cannot be played throws (PolyData::FormatError for a broken one) and nothing is stored.
    DataLevelSavePtr OpenLevel(const std::string& fileName, Define::LevelType levelType);

    void SetFinishedLevel(const std::string& levelName, bool isAdd);
    // An unreadable list is set aside and rebuilt from the progress records whose pieces are all
    // placed.
    const std::vector<std::string>& LoadFinishedLevel();
    static std::vector<std::string> FinishedFromRecords();
    bool isFinishedLevel(const std::string& levelName);

    // The My Works list read from the store now.
    const std::vector<std::string>& LoadMyWorkLevels();
    // The list as this store last read or wrote it (read from the store on first use only): what
    // a batch of thumbnails asks, so that the batch reads the store once and not once per
    // thumbnail. Changes made through SetMyWorkLevel and CleanWorksData are seen at once.
    const std::vector<std::string>& MyWorkLevels();
    bool InMyWorks(const std::string& name);  // against MyWorkLevels
    void SetMyWorkLevel(const std::string& name, bool isAdd);
    bool isPlayed(const std::string& name);  // against the store
    void CleanWorksData();

    void AddSaveTask(const std::string& key, const DataLevelSavePtr& value);
    // Writes every queued record now (the app is pausing or quitting, when the store writes out).
    static void DrainSaveTasks();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine RunTask();
    static void WriteOldest();
    bool myWorksRead_ = false;  // myWorkLevel holds what this store read or wrote
    static inline engine::RoutineHandle taskRoutine;
};
