#pragma once
// The player's own pictures, made from their photos. Each has a generated name ("photo-" and
// twelve hex digits, never taken from the photo's file name) and its files in the data folder:
// the level "Level/json/<name>.json", the grey thumbnail "gray/<name>.png" (where the picture
// lists look for unplayed thumbnails) and a colour rendition "photos/<name>.png". The list of them
// is a record of the preference store, apart from the catalogue, so a newer shipped catalogue
// never takes them away. A picture is listed only once all its files are written. Listing or
// deleting one says so on the game's bus ("own_pictures_changed"), for the lists that show them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/JsonRecords.h"

struct OwnPicture {
    std::string name;
    int32_t pieces = 0;
    int64_t created = 0;  // Unix seconds
    ENGINE_JSON_RECORD(OwnPicture, name, pieces, created)
};

class OwnPictures {
public:
    static constexpr const char* RECORD_KEY = "ownPictures";
    static constexpr const char* NAME_PREFIX = "photo-";

    // Newest first. An entry whose level file is gone (deleted by hand) is left out.
    static std::vector<OwnPicture> List();
    static bool Contains(const std::string& name);
    // Lists a picture whose files are written; flushes the store.
    static void Add(const OwnPicture& picture);
    // Forgets the picture and everything made of it: its files, its painted snapshot, its progress
    // and its places in the My Works and finished lists. False when it was not an own picture.
    static bool Remove(const std::string& name);

    // A name no listed picture and no file has.
    static std::string NewName();
    static bool IsOwnName(const std::string& name);

    static std::string LevelPath(const std::string& name);
    static std::string GrayPath(const std::string& name);
    static std::string ColourPath(const std::string& name);
    // Deletes whatever files of `name` exist (an import that failed or was cancelled).
    static void DeleteFiles(const std::string& name);
    // At start: deletes what an import killed half-way left in the data folder, the files of an
    // own picture no record lists (its level, thumbnails and painted snapshot) and the temporary
    // files of writers no longer running. Listed pictures and every other file stay. Nothing is
    // swept when the store could not be read (its record would be missing, not the pictures).
    // The number of files deleted.
    static int SweepLeftovers();
};
