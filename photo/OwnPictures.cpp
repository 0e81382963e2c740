/*
 * Keeps the player's own pictures as one saved record plus a set of files per picture, both tied
 * together by the generated name. Changes load the whole record, edit the copy, save it and then
 * broadcast, so a listener that asks for the list again reads the new state. The name test guards
 * the steps that delete, as the name becomes both a file path and a preference key. The sweep
 * compares the folders with the record and removes files that have no entry.
 */
#include "photo/OwnPictures.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <set>

#include "common/GameEvents.h"
#include "common/GameSaveData.h"
#include "common/Messenger.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "puzzle/DataLevel.h"

namespace {

std::vector<OwnPicture> Stored() {
    return GameSaveData::Instance()->LoadOrSetAside<std::vector<OwnPicture>>(OwnPictures::RECORD_KEY).value_or(
        std::vector<OwnPicture>{});
}

std::string Data() { return engine::Paths::persistentDataPath(); }

}  // namespace

std::vector<OwnPicture> OwnPictures::List() {
    std::vector<OwnPicture> list;
    for (const OwnPicture& p : Stored()) {
        // The name is tested first, so a malformed one from the record never becomes part of a
        // path.
        if (!IsOwnName(p.name) || !engine::Files::Exists(LevelPath(p.name))) {
            engine::Log::Warning("own picture " + p.name + " has no level file; it is not listed");
            continue;
        }
        list.push_back(p);
    }
    // Add appends, so the record runs from oldest to newest: A, B, C is returned as C, B, A.
    std::reverse(list.begin(), list.end());
    return list;
}

// Searches the raw record, not List, so an entry whose level file is gone still holds its name and
// NewName will not give it out again.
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
    // Both tests come before the first change, so false means that nothing was touched. The name
    // test also keeps DeleteKey below from reaching a preference that is not a picture's progress.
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
    // "photo-" and 12 digits make 18 characters: "photo-0123456789ab" passes, while
    // "photo-0123456789AB" fails because capitals are refused. No slash or dot can pass, so a path
    // built from an accepted name stays in its folder.
    if (name.size() != prefix.size() + 12 || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string OwnPictures::NewName() {
    static std::mt19937_64 random{std::random_device{}()};
    for (;;) {
        static const char* hex = "0123456789abcdef";
        std::string name = NAME_PREFIX;
        uint64_t bits = random();
        // Each digit takes the lowest four bits, then the shift brings up the next four. Bits
        // ending in 0x2f begin the name with "f2"; twelve digits use 48 of the 64 bits.
        for (int i = 0; i < 12; ++i, bits >>= 4) name += hex[bits & 15];
        if (!Contains(name) && !engine::Files::Exists(LevelPath(name)) && !engine::Files::Exists(GrayPath(name)))
            return name;
    }
}

std::string OwnPictures::LevelPath(const std::string& name) { return DataLevel::DataFolderLevelPath(name); }
std::string OwnPictures::GrayPath(const std::string& name) { return Data() + "/gray/" + name + ".png"; }
std::string OwnPictures::ColourPath(const std::string& name) { return Data() + "/photos/" + name + ".png"; }

void OwnPictures::DeleteFiles(const std::string& name) {
    // Each path has its own try, so one file that cannot be deleted does not keep the others. The
    // record, the progress and the painted snapshot are left alone here.
    for (const std::string& path : {LevelPath(name), GrayPath(name), ColourPath(name)}) {
        try {
            engine::Files::Delete(path);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("own picture file stays behind: ") + e.what());
        }
    }
}

namespace {

// "<file>.tmp-<pid>" of a writer that no longer runs (Files writes under that name first).
bool DeadWritersTemporary(const std::string& file) {
    const size_t at = file.rfind(".tmp-");
    if (at == std::string::npos || at + 5 >= file.size()) return false;
    const std::string digits = file.substr(at + 5);
    // Nine digits at most keep the number below one billion, which std::stol and a 32-bit pid can
    // both hold.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 9)
        return false;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone means it is
    // gone; EPERM means it runs under another user, so its file must stay. Zero is refused because
    // kill would take it as the caller's process group.
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The own picture a file of the folder belongs to: "<name><tail>" for an own name, else "".
std::string OwnNameOf(const std::string& file, const std::string& head, const std::string& tail) {
    // With "<=" a file made of head and tail alone is refused, and the two can never overlap in a
    // short name.
    if (file.size() <= head.size() + tail.size() || file.compare(0, head.size(), head) != 0 ||
        file.compare(file.size() - tail.size(), tail.size(), tail) != 0)
        return {};
    const std::string name = file.substr(head.size(), file.size() - head.size() - tail.size());
    return OwnPictures::IsOwnName(name) ? name : std::string();
}

}  // namespace

int OwnPictures::SweepLeftovers() {
    if (!engine::Prefs::isOpen() || !engine::Prefs::movedAside().empty())
        return 0;
    std::set<std::string> listed;
    // Taken from the record, not from List, so an entry without its level file still protects its
    // thumbnails and snapshot.
    for (const OwnPicture& p : Stored()) listed.insert(p.name);
    struct Folder {
        std::string path, head, tail;
    };
    // These rows repeat the layout used by the path methods and by Remove; a folder or ending
    // changed there must change here too, or its leftovers are no longer found.
    const Folder folders[] = {{Data() + "/Level/json", "", ".json"},
                              {Data() + "/gray", "", ".png"},
                              {Data() + "/photos", "", ".png"},
                              {Data(), "U", ".png"}};
    int swept = 0;
    for (const Folder& folder : folders) {
        for (const std::string& file : engine::Files::ListFiles(folder.path)) {
            const std::string own = OwnNameOf(file, folder.head, folder.tail);
            const bool orphan = !own.empty() && !listed.count(own);
            if (!orphan && !DeadWritersTemporary(file)) continue;
            try {
                if (engine::Files::Delete(folder.path + "/" + file)) ++swept;
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("own picture leftover stays: ") + e.what());
            }
        }
    }
    if (swept > 0) engine::Log::Info("own pictures: " + std::to_string(swept) + " leftover files swept");
    return swept;
}
