#include "engine/io/Prefs.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <sys/statvfs.h>

#include <cerrno>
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
    std::set<std::string> dirty;  // keys set or deleted since the last write-out
    bool clearAll = false;        // DeleteAll since the last write-out
    std::optional<Prefs::WriteFailure> failure;  // the current spell of failed write-outs
    bool told = false;                           // the failure handler has heard of this spell
    std::unique_ptr<SQLite::Database> db;
    std::string path;
    bool readOnly = false;  // the file was read but cannot be written: db stays closed until it can
    std::string movedAside;  // where the last Open moved an unreadable file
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

// Why opening or writing failed, and whether it means the file itself is broken (and may be moved
// aside) or only that nothing can be written now (a full disk, a read-only folder).
struct Failure {
    std::string why;
    bool corrupt = false;
    bool full = false;
};

// No room: SQLite says the disk is full, the system refused for want of space or of the
// process's file size allowance, or the folder's file system has no free block left.
bool NoRoom(int code, int sysErrno, const std::string& folder) {
    if ((code & 0xff) == SQLITE_FULL) return true;
    if (sysErrno == ENOSPC || sysErrno == EDQUOT || sysErrno == EFBIG) return true;
    struct statvfs fsInfo {};
    return !folder.empty() && ::statvfs(folder.c_str(), &fsInfo) == 0 && fsInfo.f_bavail == 0;
}

// `sysErrno`: the system's error as SQLite saw it, taken before a rollback forgets it.
Failure Describe(const std::exception& e, SQLite::Database* db, const std::string& path, int sysErrno = 0) {
    Failure f;
    f.why = e.what();
    int code = 0;
    if (const auto* se = dynamic_cast<const SQLite::Exception*>(&e)) code = se->getExtendedErrorCode();
    if (!sysErrno && db) sysErrno = sqlite3_system_errno(db->getHandle());
    f.corrupt = (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
    // Something else in the file's place (a folder) is as unusable as a broken file.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec)) && !fs::is_regular_file(path, ec)) f.corrupt = true;
    if (!f.corrupt) f.full = NoRoom(code, sysErrno, fs::path(path).parent_path().string());
    return f;
}

// A write-out that failed, with what the store learnt about why.
struct WriteError : std::runtime_error {
    WriteError(const std::string& what, bool noRoom) : std::runtime_error(what), full(noRoom) {}
    bool full;
};

std::unique_ptr<SQLite::Database> OpenWritable(const std::string& path) {
    auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db->setBusyTimeout(2000);
    return db;
}

std::map<std::string, Value> ReadAllValues(SQLite::Database& db) {
    std::map<std::string, Value> loaded;
    SQLite::Statement q(db, "SELECT key, value FROM prefs");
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
            case SQLITE_NULL:
                break;
            default:
                loaded[key] = v.getString();
                break;
        }
    }
    return loaded;
}

// WAL with full sync: a commit is on disk when Save returns, and a process killed halfway through
// a write leaves the last committed state behind.
void PrepareForWriting(SQLite::Database& db) {
    db.execAndGet("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=FULL");
    db.exec(kSchema);
}

// Opens the file for writing and reads every value; nullopt (with the reason) when it cannot.
std::optional<std::map<std::string, Value>> TryLoad(const std::string& path, Failure& failure) {
    std::unique_ptr<SQLite::Database> db;
    try {
        db = OpenWritable(path);
        std::string check = db->execAndGet("PRAGMA quick_check").getString();
        if (check != "ok") {
            failure = {"integrity check: " + check, true, false};
            return std::nullopt;
        }
        PrepareForWriting(*db);
        auto loaded = ReadAllValues(*db);
        S().db = std::move(db);
        return loaded;
    } catch (const std::exception& e) {
        failure = Describe(e, db.get(), path);
        return std::nullopt;
    }
}

// The values of a sound file that cannot be written now. A missing file reads as empty; nullopt
// when the file cannot even be read.
std::optional<std::map<std::string, Value>> TryReadOnly(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::map<std::string, Value>{};
    // Read-only, and failing that immutable: a write-ahead log cannot be opened without its
    // shared-memory file, which a full disk or a read-only folder may not let SQLite make.
    for (const std::string& name : {path, "file:" + path + "?immutable=1"}) {
        try {
            SQLite::Database db(name, SQLite::OPEN_READONLY | SQLite::OPEN_URI);
            return ReadAllValues(db);
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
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

void TellFailure() {
    auto& s = S();
    if (!s.failure || s.told || !OnFailure()) return;
    s.told = true;
    OnFailure()(*s.failure);
}

// A spell of failures starts with one error line and one word to the handler; the retries of
// the same spell stay quiet, so a session on a full disk does not fill the log.
void StartFailureSpell(const std::string& why, bool full) {
    auto& s = S();
    if (s.failure) return;
    s.failure = Prefs::WriteFailure{full, why};
    s.told = false;
    Log::Error("Prefs: " + why + (full ? " (the device is full)" : "") +
               "; values are kept in memory and writing is tried again");
    TellFailure();
}

void EndFailureSpell() {
    auto& s = S();
    if (!s.failure) return;
    s.failure.reset();
    s.told = false;
    Log::Info("Prefs: " + s.path + " can be written again");
}

bool WriteOutQuietly() {
    try {
        Prefs::Save();
        EndFailureSpell();
        return true;
    } catch (const std::exception& e) {
        S().lastWrite = Clock::now();  // try again in a second, not every frame
        const auto* we = dynamic_cast<const WriteError*>(&e);
        StartFailureSpell(e.what(), we && we->full);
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

void Prefs::Open(const std::string& folder, const std::optional<WriteFailure>& cannotWrite) {
    auto& s = S();
    Close();
    std::string path = (fs::path(folder) / "prefs.db").string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        Log::Warning("Prefs: cannot open " + path + " (no folder " + folder + "); values are kept in memory only");
        return;
    }

    s.movedAside.clear();
    Failure failure;
    std::optional<std::map<std::string, Value>> loaded;
    if (cannotWrite)
        failure = {cannotWrite->why, false, cannotWrite->full};
    else
        loaded = TryLoad(path, failure);
    if (!loaded && failure.corrupt) {
        std::string movedTo;
        if (MoveAside(path, movedTo)) {
            s.movedAside = movedTo;
            Log::Warning("Prefs: " + path + " could not be read (" + failure.why + "); moved to " + movedTo +
                         ", starting with an empty store");
            loaded = TryLoad(path, failure);
        }
    }
    bool readOnly = false;
    if (!loaded && !failure.corrupt) {
        // A sound file on a disk that takes nothing now: play goes on with what was saved, and
        // the store keeps trying to write. Moving it aside would lose every record.
        loaded = TryReadOnly(path);
        readOnly = loaded.has_value();
    }
    if (!loaded) {
        Log::Warning("Prefs: cannot open " + path + " (" + failure.why + "); values are kept in memory only");
        return;
    }

    // Changes made while no file was open are kept and written to this one.
    if (s.clearAll) loaded->clear();
    for (const auto& key : s.dirty) {
        auto it = s.values.find(key);
        if (it != s.values.end())
            (*loaded)[key] = it->second;
        else
            loaded->erase(key);
    }
    s.values = std::move(*loaded);
    s.path = path;
    s.readOnly = readOnly;
    s.lastWrite = Clock::now();

    s.hooks.push_back(Engine::AddFrameEnd([] { Prefs::Tick(); }));
    s.hooks.push_back(Engine::AddPauseListener([](bool paused) {
        if (paused) WriteOutQuietly();
    }));
    s.hooks.push_back(Engine::AddQuitListener([] { WriteOutQuietly(); }));
    if (readOnly) StartFailureSpell(cannotWrite ? failure.why : "cannot write " + path + ": " + failure.why, failure.full);
}

void Prefs::Close() {
    auto& s = S();
    if (!s.db && !s.readOnly) return;
    WriteOutQuietly();
    RemoveHooks();
    s.db.reset();
    s.path.clear();
    s.readOnly = false;
}

bool Prefs::isOpen() {
    return S().db != nullptr || S().readOnly;
}
std::string Prefs::filePath() {
    return S().path;
}
std::string Prefs::movedAside() { return S().movedAside; }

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
    if (!s.db && !s.readOnly) {
        // Memory-only: there is nowhere to write, so nothing is left waiting either.
        s.dirty.clear();
        s.clearAll = false;
        return;
    }
    int sysErrno = 0;
    try {
        if (!s.db) {
            // A file read while it could not be written: try to open it for writing again.
            auto db = OpenWritable(s.path);
            PrepareForWriting(*db);
            s.db = std::move(db);
            s.readOnly = false;
        }
        SQLite::Transaction tx(*s.db);
        try {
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
                if (auto* i = std::get_if<int>(&it->second))
                    put.bind(2, *i);
                else if (auto* f = std::get_if<float>(&it->second))
                    put.bind(2, static_cast<double>(*f));
                else
                    put.bind(2, std::get<std::string>(it->second));
                put.exec();
                put.reset();
            }
            tx.commit();
        } catch (const std::exception&) {
            sysErrno = sqlite3_system_errno(s.db->getHandle());
            throw;
        }
    } catch (const std::exception& e) {
        const Failure f = Describe(e, s.db.get(), s.path, sysErrno);
        throw WriteError("cannot write " + s.path + ": " + e.what(), f.full);
    }
    s.dirty.clear();
    s.clearAll = false;
    s.lastWrite = Clock::now();
    // Each write-out rewrites whole records (a picture's progress is one), so the write-ahead
    // log would grow by that much every second up to SQLite's own checkpoint at 4 MB. Folding it
    // into the file after each commit keeps it empty between write-outs; a checkpoint that
    // cannot run now (a full disk) is simply tried at the next one, the commit already holds.
    sqlite3_wal_checkpoint_v2(s.db->getHandle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool Prefs::SaveQuietly() { return WriteOutQuietly(); }

void Prefs::SetWriteFailureHandler(FailureHandler handler) {
    OnFailure() = std::move(handler);
    TellFailure();
}

std::optional<Prefs::WriteFailure> Prefs::writeFailure() { return S().failure; }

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
    RemoveHooks();
    s.db.reset();
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.reads.clear();
    s.clearAll = false;
    s.readOnly = false;
    s.movedAside.clear();
    s.failure.reset();
    s.told = false;
}

}  // namespace engine
