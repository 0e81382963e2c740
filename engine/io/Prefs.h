#pragma once
// The preference store: string, integer and float values under string keys, kept in memory and
// written to the SQLite file "prefs.db" in the data folder.
//
// Set* and Delete* only change memory and mark the change pending. Pending changes reach the file
// in one transaction when Save() is called, when the app pauses or quits, and about once a second
// from the end of a frame, so a killed process loses at most the last second of changes.
//
// Until Open() is called the store lives in memory only (tools and tests that need no file).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Prefs {
public:
    // Why the store cannot write: `full` when the device has no room left (or the process may
    // not make files larger), `why` the store's error.
    struct WriteFailure {
        bool full = false;
        std::string why;
    };

    // Opens (or creates) <folder>/prefs.db and loads every value. A corrupt file is renamed aside
    // with a time stamp and the store starts empty. A file that is sound but cannot be written (a
    // full disk, a read-only folder) is read as it is and the store starts failing: values stay in
    // memory and pending, and writing out is tried again about once a second. A folder that
    // cannot be made leaves a memory-only store. Either way a warning is logged, never thrown.
    // Opening again (same or other folder) writes out and closes the previous file first.
    // `cannotWrite`, when the caller already knows the folder takes nothing now, opens the file
    // read-only at once with that failure as the store's current one.
    static void Open(const std::string& folder, const std::optional<WriteFailure>& cannotWrite = std::nullopt);
    // Writes out pending values and closes the file. The values stay readable in memory.
    static void Close();
    static bool isOpen();
    // Full path of the open file (empty when memory-only).
    static std::string filePath();
    // Where the last Open moved an unreadable file (empty when it moved none): the records of
    // this run started empty, though the player had some.
    static std::string movedAside();

    static bool HasKey(const std::string& key);
    // Every key held, in order.
    static std::vector<std::string> Keys();
    // A key holding a value of another type reads as the default.
    static std::string GetString(const std::string& key, const std::string& def = "");
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    // How often the value under `key` has been read (Get*) since start: a screen that reads a
    // large record once per item shows here.
    static uint64_t ReadCount(const std::string& key);
    // One value per key: the last Set wins, whatever its type.
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Commits every pending change in one transaction. Throws std::runtime_error when the file
    // cannot be written; the changes stay pending and are tried again later.
    static void Save();
    // Save for callers in the middle of play: a failure is logged and handed to the failure
    // handler instead of raised, and the values stay in memory and pending, tried again about
    // once a second. False when the file could not be written.
    static bool SaveQuietly();
    // Told once when writing out starts failing (a full disk, a read-only file), and again only
    // after a write-out has succeeded in between: once per failure spell. A spell that started
    // before a handler was set (while opening, or during the loading scene) is told when the
    // handler is set, so whoever listens hears of every spell.
    using FailureHandler = std::function<void(const WriteFailure&)>;
    static void SetWriteFailureHandler(FailureHandler handler);
    // The current failure spell, if writing out is failing now.
    static std::optional<WriteFailure> writeFailure();
    // Writes out when about a second of real time has passed since the last write-out (called
    // at the end of every frame once the store is open).
    static void Tick();
    // True while changes wait to be written out.
    static bool hasPending();

    // Forgets every value and closes the file without writing (tests).
    static void ResetForTests();
};

}  // namespace engine
