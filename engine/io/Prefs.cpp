/*
 * Keeps typed settings in memory and mirrors them in an SQLite file. Getters and setters touch
 * only the map; a change also marks its key in dirty, or sets clearAll, and Save writes just what
 * is marked in one transaction. Open loads the file, lays changes made without one over it, and
 * registers hooks so that frame end, pause and quit trigger write-outs. Everything shares one
 * static State without a lock, so calls must not overlap across threads.
 */
#include "engine/io/Prefs.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Clock = std::chrono::steady_clock;

struct State {
    std::map<std::string, Value> values;
    // A key listed here but absent from values is a pending delete.
    std::set<std::string> dirty;  // keys set or deleted since the last write-out
    bool clearAll = false;        // DeleteAll since the last write-out
    bool failing = false;         // the last write-out failed
    std::unique_ptr<SQLite::Database> db;
    std::string path;
    std::vector<int> hooks;
    // Also moved forward by Open and by failed attempts, as it paces Tick.
    Clock::time_point lastWrite;
    std::map<std::string, uint64_t> reads;  // per key, since start
};

State& S() {
    static State s;
    return s;
}

// The value column has no declared type, so SQLite keeps each value's own storage class and the
// type of a value needs no column of its own.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";

// Opens the file and reads every value; nullopt (with the reason) when the file is unusable.
std::optional<std::map<std::string, Value>> TryLoad(const std::string& path, std::string& why) {
    try {
        auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Waits up to two seconds for another connection's lock instead of failing at once.
        db->setBusyTimeout(2000);
        // A sound file yields the single row "ok"; otherwise the first row describes the damage
        // and becomes the reason.
        std::string check = db->execAndGet("PRAGMA quick_check").getString();
        if (check != "ok") {
            why = "integrity check: " + check;
            return std::nullopt;
        }
        // WAL with full sync: a commit is on disk when Save returns, and a process killed halfway
        // through a write leaves the last committed state behind.
        db->execAndGet("PRAGMA journal_mode=WAL");
        db->exec("PRAGMA synchronous=FULL");
        db->exec(kSchema);
        std::map<std::string, Value> loaded;
        SQLite::Statement q(*db, "SELECT key, value FROM prefs");
        while (q.executeStep()) {
            SQLite::Column v = q.getColumn(1);
            std::string key = q.getColumn(0).getString();
            switch (v.getType()) {
                case SQLITE_INTEGER:
                    loaded[key] = static_cast<int>(v.getInt64());
                    break;
                case SQLITE_FLOAT:
                    loaded[key] = static_cast<float>(v.getDouble());
                    break;
                // A NULL row is skipped, so its key reads as absent.
                case SQLITE_NULL:
                    break;
                default:
                    loaded[key] = v.getString();
                    break;
            }
        }
        // The database becomes the store's own only after every row was read. On the earlier exits
        // db is destroyed and the file closed, so Open can move it aside and try again.
        S().db = std::move(db);
        return loaded;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

std::string TimeStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the file (with its journal files) to prefs.db.corrupt-<time stamp>; false when it stays.
bool MoveAside(const std::string& path, std::string& movedTo) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present and can be
    // moved away.
    if (!fs::exists(fs::symlink_status(path, ec))) return false;  // nothing there: the folder is the problem
    std::string base = path + ".corrupt-" + TimeStamp();
    movedTo = base;
    // If the name is taken, as when two files are set aside in the same second, "-2", "-3" and so
    // on are tried.
    for (int n = 2; fs::exists(movedTo); ++n) movedTo = base + "-" + std::to_string(n);
    fs::rename(path, movedTo, ec);
    if (ec) return false;
    // A write-ahead log left behind would sit beside the new database of the same name, though it
    // belongs to the old one. Either file may be absent.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, movedTo + suffix, ignored);
    }
    return true;
}

// Write-outs from the frame loop and from pause and quit must not throw into the loop.
Prefs::FailureHandler& OnFailure() {
    static Prefs::FailureHandler handler;
    return handler;
}

bool WriteOutQuietly() {
    try {
        Prefs::Save();
        S().failing = false;
        return true;
    } catch (const std::exception& e) {
        S().lastWrite = Clock::now();  // try again in a second, not every frame
        Log::Error(std::string("Prefs: ") + e.what());
        // The handler hears only of the first failure in a row: three failed tries log three
        // errors but call it once, and a success arms it again. The flag is set before the call,
        // so a handler that tries SaveQuietly does not call itself.
        if (!S().failing) {
            S().failing = true;
            if (OnFailure()) OnFailure()(e.what());
        }
        return false;
    }
}

void RemoveHooks() {
    for (int id : S().hooks) Engine::RemoveHook(id);
    S().hooks.clear();
}

void MarkDirty(const std::string& key) {
    S().dirty.insert(key);
}

// Each test starts with an empty, memory-only store.
const bool kRegistered = (StaticResets::Add([] { Prefs::ResetForTests(); }), true);

}  // namespace

void Prefs::Open(const std::string& folder) {
    auto& s = S();
    // Writes out and detaches an earlier file first. Changes it could not write stay marked and
    // are carried into the new file below.
    Close();
    std::string path = (fs::path(folder) / "prefs.db").string();
    std::error_code ec;
    fs::create_directories(folder, ec);

    std::string why;
    auto loaded = TryLoad(path, why);
    if (!loaded) {
        std::string movedTo;
        if (MoveAside(path, movedTo)) {
            Log::Warning("Prefs: " + path + " could not be read (" + why + "); moved to " + movedTo +
                         ", starting with an empty store");
            loaded = TryLoad(path, why);
        }
        if (!loaded) {
            Log::Warning("Prefs: cannot open " + path + " (" + why + "); values are kept in memory only");
            return;
        }
    }

    // Changes made while no file was open are kept and written to this one.
    if (s.clearAll) loaded->clear();
    // If the file holds a=1 and b=2, and meanwhile a was set to 5 and b set and then deleted, both
    // keys are marked and the result is just a=5. The marks stay, so the next save brings the file
    // up to date.
    for (const auto& key : s.dirty) {
        auto it = s.values.find(key);
        if (it != s.values.end())
            (*loaded)[key] = it->second;
        else
            loaded->erase(key);
    }
    s.values = std::move(*loaded);
    s.path = path;
    s.lastWrite = Clock::now();

    // The ids are kept so that RemoveHooks can detach all three; otherwise a later Open would
    // register them twice.
    s.hooks.push_back(Engine::AddFrameEnd([] { Prefs::Tick(); }));
    s.hooks.push_back(Engine::AddPauseListener([](bool paused) {
        if (paused) WriteOutQuietly();
    }));
    s.hooks.push_back(Engine::AddQuitListener([] { WriteOutQuietly(); }));
}

void Prefs::Close() {
    auto& s = S();
    if (!s.db) return;
    // Must come before the database is released, because Save without one discards the marks. The
    // values themselves stay readable in memory after closing.
    WriteOutQuietly();
    RemoveHooks();
    s.db.reset();
    s.path.clear();
}

bool Prefs::isOpen() {
    return S().db != nullptr;
}
std::string Prefs::filePath() {
    return S().path;
}

// Counts calls of the typed getters, whether or not the key was found; HasKey and Keys add
// nothing.
uint64_t Prefs::ReadCount(const std::string& key) {
    auto it = S().reads.find(key);
    return it == S().reads.end() ? 0 : it->second;
}

bool Prefs::HasKey(const std::string& key) {
    return S().values.count(key) > 0;
}

std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    // The map is ordered, so the keys come out sorted.
    for (const auto& [key, value] : S().values) keys.push_back(key);
    return keys;
}

// The stored type must match exactly, with no conversion: after SetInt("a", 3), GetFloat("a",
// 1.0f) returns 1.0, and the value stays as it was.
template <class T>
static T GetAs(const std::string& key, const T& def) {
    ++S().reads[key];
    auto it = S().values.find(key);
    if (it == S().values.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) {
    return GetAs(key, def);
}
int Prefs::GetInt(const std::string& key, int def) {
    return GetAs(key, def);
}
float Prefs::GetFloat(const std::string& key, float def) {
    return GetAs(key, def);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    S().values[key] = value;
    MarkDirty(key);
}

void Prefs::SetInt(const std::string& key, int value) {
    S().values[key] = value;
    MarkDirty(key);
}

void Prefs::SetFloat(const std::string& key, float value) {
    S().values[key] = value;
    MarkDirty(key);
}

void Prefs::DeleteKey(const std::string& key) {
    // Deleting an absent key marks nothing and so causes no write.
    if (S().values.erase(key)) MarkDirty(key);
}

void Prefs::DeleteAll() {
    auto& s = S();
    s.values.clear();
    // Emptying the table covers every earlier mark. Keys set afterwards are marked anew and
    // survive, because Save empties the table before it inserts.
    s.dirty.clear();
    s.clearAll = true;
}

void Prefs::Save() {
    auto& s = S();
    if (!hasPending()) return;
    if (!s.db) {
        // Memory-only: there is nowhere to write, so nothing is left waiting either.
        s.dirty.clear();
        s.clearAll = false;
        return;
    }
    try {
        // Without the commit the transaction rolls back when it goes out of scope, so an exception
        // leaves the file as it was.
        SQLite::Transaction tx(*s.db);
        if (s.clearAll) s.db->exec("DELETE FROM prefs");
        SQLite::Statement put(*s.db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)");
        SQLite::Statement del(*s.db, "DELETE FROM prefs WHERE key = ?");
        for (const auto& key : s.dirty) {
            auto it = s.values.find(key);
            if (it == s.values.end()) {
                del.bind(1, key);
                del.exec();
                del.reset();
                continue;
            }
            put.bind(1, key);
            // Each type is bound in its own storage class, which is how TryLoad knows what to
            // restore. Widening a finite float to double and back gives the same float.
            if (auto* i = std::get_if<int>(&it->second))
                put.bind(2, *i);
            else if (auto* f = std::get_if<float>(&it->second))
                put.bind(2, static_cast<double>(*f));
            else
                put.bind(2, std::get<std::string>(it->second));
            put.exec();
            // A statement has to be reset before new values can be bound for the next key.
            put.reset();
        }
        tx.commit();
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot write " + s.path + ": " + e.what());
    }
    // Reached only after a successful commit, so a failed save keeps every change pending for the
    // next attempt.
    s.dirty.clear();
    s.clearAll = false;
    s.lastWrite = Clock::now();
}

bool Prefs::SaveQuietly() { return WriteOutQuietly(); }

void Prefs::SetWriteFailureHandler(FailureHandler handler) { OnFailure() = std::move(handler); }

void Prefs::Tick() {
    if (!hasPending()) return;
    // A key changed in every frame costs about one transaction a second, while a change made after
    // a quiet second is written at the end of that same frame.
    if (Clock::now() - S().lastWrite >= std::chrono::seconds(1)) WriteOutQuietly();
}

bool Prefs::hasPending() {
    return S().clearAll || !S().dirty.empty();
}

void Prefs::ResetForTests() {
    auto& s = S();
    // Unlike Close, this writes nothing: pending changes are dropped along with the values.
    RemoveHooks();
    s.db.reset();
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.reads.clear();
    s.clearAll = false;
    s.failing = false;
}

}  // namespace engine
