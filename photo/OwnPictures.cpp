/*
 * Keeps the list of own pictures as one record in the preference store, next to files whose paths
 * are derived from each name. Queries and changes both reload that record through Stored, so no
 * copy lives in memory between calls. A change loads, edits and saves before it broadcasts, so a
 * listener that calls List reads the new state. A name comes from NewName first, files are written
 * under it, and Add follows last.
 */
#include "photo/OwnPictures.h"

#include <algorithm>
#include <random>

#include "common/GameEvents.h"
#include "common/GameSaveData.h"
#include "common/Messenger.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "puzzle/DataLevel.h"

namespace {

std::vector<OwnPicture> Stored() {
    // When the store yields no value the list is empty, so callers need no case for a missing
    // record.
    return GameSaveData::Instance()->LoadOrSetAside<std::vector<OwnPicture>>(OwnPictures::RECORD_KEY).value_or(
        std::vector<OwnPicture>{});
}

std::string Data() { return engine::Paths::persistentDataPath(); }

}  // namespace

std::vector<OwnPicture> OwnPictures::List() {
    std::vector<OwnPicture> list;
    for (const OwnPicture& p : Stored()) {
        // The name is tested before a path is built from it. A skipped entry stays in the stored
        // record and is missing just from this result.
        if (!IsOwnName(p.name) || !engine::Files::Exists(LevelPath(p.name))) {
            engine::Log::Warning("own picture " + p.name + " has no level file; it is not listed");
            continue;
        }
        list.push_back(p);
    }
    // Add appends, so the record runs from oldest to newest.
    std::reverse(list.begin(), list.end());
    return list;
}

bool OwnPictures::Contains(const std::string& name) {
    const auto list = Stored();
    return std::any_of(list.begin(), list.end(), [&](const OwnPicture& p) { return p.name == name; });
}

void OwnPictures::Add(const OwnPicture& picture) {
    auto list = Stored();
    list.push_back(picture);
    GameSaveData::Instance()->Save(RECORD_KEY, list);
    Messenger::Broadcast(GameEvent::OWN_PICTURES_CHANGED);
}

bool OwnPictures::Remove(const std::string& name) {
    auto list = Stored();
    const auto it = std::find_if(list.begin(), list.end(), [&](const OwnPicture& p) { return p.name == name; });
    // Both tests come before any change, because the name is used below as a preference key and as
    // part of file paths.
    if (it == list.end() || !IsOwnName(name)) return false;
    list.erase(it);
    // The list goes first: should a file stay behind, no entry points at it.
    GameSaveData::Instance()->Save(RECORD_KEY, list);
    DataLevel* levels = DataLevel::Instance();
    levels->SetMyWorkLevel(name, false);
    levels->SetFinishedLevel(name, false);
    // A queued write of its progress would bring the record back.
    auto& tasks = DataLevel::saveTasks;
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [&](const SaveTask& t) { return t.taskKey == name; }),
                tasks.end());
    engine::Prefs::DeleteKey(name);
    DeleteFiles(name);
    engine::Files::Delete(Data() + "/U" + name + ".png");
    Messenger::Broadcast(GameEvent::OWN_PICTURES_CHANGED);
    return true;
}

bool OwnPictures::IsOwnName(const std::string& name) {
    const std::string prefix = NAME_PREFIX;
    if (name.size() != prefix.size() + 12 || name.compare(0, prefix.size(), prefix) != 0) return false;
    // Capitals fail: "photo-0123456789ab" passes with its 6 + 12 characters, "photo-0123456789AB"
    // does not.
    return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string OwnPictures::NewName() {
    static std::mt19937_64 random{std::random_device{}()};
    for (;;) {
        static const char* hex = "0123456789abcdef";
        std::string name = NAME_PREFIX;
        uint64_t bits = random();
        // Each digit takes the lowest four bits, so twelve digits use 48 of the 64; bits ending in
        // 0x2f start the name with "f2".
        for (int i = 0; i < 12; ++i, bits >>= 4) name += hex[bits & 15];
        // Files are checked as well as the list, since an import writes them before its picture is
        // listed.
        if (!Contains(name) && !engine::Files::Exists(LevelPath(name)) && !engine::Files::Exists(GrayPath(name)))
            return name;
    }
}

std::string OwnPictures::LevelPath(const std::string& name) { return DataLevel::DataFolderLevelPath(name); }
std::string OwnPictures::GrayPath(const std::string& name) { return Data() + "/gray/" + name + ".png"; }
std::string OwnPictures::ColourPath(const std::string& name) { return Data() + "/photos/" + name + ".png"; }

void OwnPictures::DeleteFiles(const std::string& name) {
    for (const std::string& path : {LevelPath(name), GrayPath(name), ColourPath(name)}) {
        try {
            engine::Files::Delete(path);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("own picture file stays behind: ") + e.what());
        }
    }
}
