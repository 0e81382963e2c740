#pragma once
// The catalogue's connection: a small object-mapping layer over SQLiteCpp. It creates a table from
// a record's column list, runs statements and queries with positional "?" parameters (values are
// always bound, never pasted into the text), maps result rows onto records by column name and
// inserts a list of records in one transaction. Prepared statements are kept per SQL text, so the
// fixed statements of the catalogue are compiled once per connection.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "catalog/CatalogTable.h"

class CatalogDb {
public:
    // Opens (and with `create`, creates) the database file.
    explicit CatalogDb(const std::string& path, bool create = true);
    ~CatalogDb();
    CatalogDb(const CatalogDb&) = delete;
    CatalogDb& operator=(const CatalogDb&) = delete;

    const std::string& path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }
    // Finalises the cached statements and closes the file; later calls raise.
    void Close();
    // Opens the same file again after Close (the file may have been replaced meanwhile).
    void Reopen();

    // Called when a statement finds the file damaged ("database disk image is malformed", "file
    // is not a database"): it is to put a sound file in place, between Close and Reopen. The
    // statement then runs once more. Only a statement outside any transaction, with no other
    // statement running, recovers; the others raise as before.
    using DamageHandler = std::function<void(CatalogDb&)>;
    void SetDamageHandler(DamageHandler handler) { onDamage_ = std::move(handler); }
    static bool IsDamage(const SQLite::Exception& e);

    // The version stamp of the file (PRAGMA user_version); the installer compares it.
    int UserVersion();
    void SetUserVersion(int version);

    template <class R>
    void CreateTable();

    // Runs a statement; returns the number of rows it changed.
    template <class... A>
    int Execute(const std::string& sql, const A&... args);

    // Runs a query and maps every row onto a new R by column name; unknown columns are ignored.
    template <class R, class... A>
    std::vector<R> Query(const std::string& sql, const A&... args);
    template <class R, class... A>
    std::vector<R> QueryOnce(const std::string& sql, const A&... args);

    // Inserts every record (all columns of R's table) inside one savepoint: all or nothing.
    template <class R>
    void InsertAll(const std::vector<R>& records);

    // Runs `fn` inside a savepoint that is released (kept) whether or not `fn` raises, so the rows
    // written before an error stay written, as they would without a transaction, while the work is
    // committed to the file once instead of once per statement.
    template <class Fn>
    void KeepingWrites(Fn&& fn);

    SQLite::Database& database();

private:
    struct Entry {
        std::unique_ptr<SQLite::Statement> stmt;
        bool busy = false;
    };
    // A cached statement, reset and unbound when the caller is done with it.
    class Lease {
    public:
        Lease(CatalogDb& db, const std::string& sql);
        ~Lease();
        SQLite::Statement& operator*() { return *stmt_; }
        SQLite::Statement* operator->() { return stmt_; }

    private:
        CatalogDb& db_;
        Entry* entry_ = nullptr;
        std::unique_ptr<SQLite::Statement> own_;  // when the cached one is already in use
        SQLite::Statement* stmt_ = nullptr;
    };

    static void BindOne(SQLite::Statement& st, int index, int v) { st.bind(index, v); }
    static void BindOne(SQLite::Statement& st, int index, int64_t v) { st.bind(index, v); }
    static void BindOne(SQLite::Statement& st, int index, bool v) { st.bind(index, v ? 1 : 0); }
    static void BindOne(SQLite::Statement& st, int index, const std::string& v) { st.bind(index, v); }
    static void BindOne(SQLite::Statement& st, int index, const char* v) { st.bind(index, v); }
    template <class... A>
    static void BindAll(SQLite::Statement& st, const A&... args) {
        [[maybe_unused]] int index = 1;
        (BindOne(st, index++, args), ...);
    }
    template <class R>
    static void BindRecord(SQLite::Statement& st, const SqlTable<R>& table, const R& record);
    template <class R>
    static void ReadColumn(const SqlColumn<R>& column, const SQLite::Column& value, R& record);

    // Releases (keep) or rolls back and releases the named savepoint; never raises, since it runs
    // while another error may be on its way out.
    void EndSavepoint(const char* name, bool keep) noexcept;

    static std::string CreateTableSql(const char* table, const std::vector<std::pair<const char*, std::string>>& defs);
    static std::string InsertSql(const char* table, const std::vector<const char*>& names);

    // Runs `fn`; on damage, once, hands the file to the damage handler and runs `fn` again.
    template <class Fn>
    auto Recovering(Fn&& fn) -> decltype(fn());
    bool CanRecover();

    std::string path_;
    DamageHandler onDamage_;
    int leases_ = 0;  // statements being run
    bool recovering_ = false;
    std::unique_ptr<SQLite::Database> db_;
    std::unordered_map<std::string, std::unique_ptr<Entry>> cache_;
};

// ---- templates ----

template <class R>
void CatalogDb::CreateTable() {
    const SqlTable<R>& table = R::Table();
    std::vector<std::pair<const char*, std::string>> defs;
    for (const auto& c : table.columns) {
        std::string def = std::holds_alternative<std::string R::*>(c.member) ? "varchar" : "integer";
        if (c.primaryKey) def += " primary key not null";
        defs.emplace_back(c.name, def);
    }
    Execute(CreateTableSql(table.name, defs));
    for (const auto& c : table.columns) {
        if (!c.indexed) continue;
        std::string index = std::string(table.name) + "_" + c.name;
        Execute("CREATE INDEX IF NOT EXISTS \"" + index + "\" ON \"" + table.name + "\" (\"" + c.name + "\")");
    }
}

template <class Fn>
auto CatalogDb::Recovering(Fn&& fn) -> decltype(fn()) {
    try {
        return fn();
    } catch (const SQLite::Exception& e) {
        if (!IsDamage(e) || !CanRecover()) throw;
        recovering_ = true;
        try {
            onDamage_(*this);
        } catch (...) {
            recovering_ = false;
            throw;
        }
        recovering_ = false;
        return fn();
    }
}

template <class... A>
int CatalogDb::Execute(const std::string& sql, const A&... args) {
    return Recovering([&] {
        Lease st(*this, sql);
        BindAll(*st, args...);
        return st->exec();
    });
}

template <class R>
void CatalogDb::ReadColumn(const SqlColumn<R>& column, const SQLite::Column& value, R& record) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, std::string>)
                record.*member = value.getText();
            else if constexpr (std::is_same_v<T, bool>)
                record.*member = value.getInt() != 0;
            else
                record.*member = value.getInt();
        },
        column.member);
}

template <class R, class... A>
std::vector<R> CatalogDb::Query(const std::string& sql, const A&... args) {
    return Recovering([&] { return QueryOnce<R>(sql, args...); });
}

template <class R, class... A>
std::vector<R> CatalogDb::QueryOnce(const std::string& sql, const A&... args) {
    Lease st(*this, sql);
    BindAll(*st, args...);
    const SqlTable<R>& table = R::Table();
    // Which record column each result column fills (-1: none), worked out once per query.
    const int count = st->getColumnCount();
    std::vector<int> target(count, -1);
    for (int i = 0; i < count; ++i) {
        const char* name = st->getColumnName(i);
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (std::strcmp(table.columns[c].name, name) == 0) target[i] = static_cast<int>(c);
    }
    std::vector<R> out;
    while (st->executeStep()) {
        R& record = out.emplace_back();
        for (int i = 0; i < count; ++i)
            if (target[i] >= 0) ReadColumn(table.columns[target[i]], st->getColumn(i), record);
    }
    return out;
}

template <class R>
void CatalogDb::BindRecord(SQLite::Statement& st, const SqlTable<R>& table, const R& record) {
    int index = 1;
    for (const auto& c : table.columns) {
        std::visit([&](auto member) { BindOne(st, index, record.*member); }, c.member);
        ++index;
    }
}

template <class R>
void CatalogDb::InsertAll(const std::vector<R>& records) {
    if (records.empty()) return;
    const SqlTable<R>& table = R::Table();
    std::vector<const char*> names;
    for (const auto& c : table.columns) names.push_back(c.name);
    const std::string sql = InsertSql(table.name, names);
    Execute("SAVEPOINT insert_all");
    try {
        for (const R& record : records) {
            Lease st(*this, sql);
            BindRecord(*st, table, record);
            st->exec();
        }
    } catch (...) {
        EndSavepoint("insert_all", false);
        throw;
    }
    EndSavepoint("insert_all", true);
}

template <class Fn>
void CatalogDb::KeepingWrites(Fn&& fn) {
    Execute("SAVEPOINT keep_writes");
    try {
        fn();
    } catch (...) {
        EndSavepoint("keep_writes", true);
        throw;
    }
    EndSavepoint("keep_writes", true);
}
