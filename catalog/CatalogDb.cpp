#include "catalog/CatalogDb.h"

#include <sqlite3.h>

#include <stdexcept>

CatalogDb::CatalogDb(const std::string& path, bool create) : path_(path) {
    int flags = SQLite::OPEN_READWRITE | (create ? SQLite::OPEN_CREATE : 0);
    db_ = std::make_unique<SQLite::Database>(path, flags);
}

CatalogDb::~CatalogDb() { Close(); }

void CatalogDb::Close() {
    // Statements first: a connection with live statements does not close.
    cache_.clear();
    db_.reset();
}

void CatalogDb::Reopen() {
    Close();
    db_ = std::make_unique<SQLite::Database>(path_, SQLite::OPEN_READWRITE);
}

bool CatalogDb::IsDamage(const SQLite::Exception& e) {
    const int code = e.getErrorCode() & 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool CatalogDb::CanRecover() {
    return onDamage_ && !recovering_ && leases_ == 0 && db_ && sqlite3_get_autocommit(db_->getHandle()) != 0;
}

SQLite::Database& CatalogDb::database() {
    if (!db_) throw std::logic_error("catalogue database is closed: " + path_);
    return *db_;
}

int CatalogDb::UserVersion() {
    SQLite::Statement st(database(), "PRAGMA user_version");
    return st.executeStep() ? st.getColumn(0).getInt() : 0;
}

void CatalogDb::SetUserVersion(int version) {
    // A pragma takes no parameters; the value is a number formatted here, never outside text.
    database().exec("PRAGMA user_version = " + std::to_string(version));
}

void CatalogDb::EndSavepoint(const char* name, bool keep) noexcept {
    try {
        if (!keep) database().exec(std::string("ROLLBACK TO ") + name);
        database().exec(std::string("RELEASE ") + name);
    } catch (...) {
        // The failing statement may already have ended the transaction; nothing is left to end.
    }
}

std::string CatalogDb::CreateTableSql(const char* table,
                                      const std::vector<std::pair<const char*, std::string>>& defs) {
    std::string sql = std::string("CREATE TABLE IF NOT EXISTS \"") + table + "\"(";
    for (size_t i = 0; i < defs.size(); ++i) {
        if (i) sql += ", ";
        sql += std::string("\"") + defs[i].first + "\" " + defs[i].second;
    }
    return sql + ")";
}

std::string CatalogDb::InsertSql(const char* table, const std::vector<const char*>& names) {
    std::string sql = std::string("INSERT INTO \"") + table + "\" (";
    std::string marks;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) {
            sql += ", ";
            marks += ", ";
        }
        sql += std::string("\"") + names[i] + "\"";
        marks += "?";
    }
    return sql + ") VALUES (" + marks + ")";
}

// Counted only once made: a statement that fails to prepare leaves the count as it was.
CatalogDb::Lease::Lease(CatalogDb& db, const std::string& sql) : db_(db) {
    auto it = db.cache_.find(sql);
    if (it == db.cache_.end()) {
        auto entry = std::make_unique<Entry>();
        entry->stmt = std::make_unique<SQLite::Statement>(db.database(), sql);
        it = db.cache_.emplace(sql, std::move(entry)).first;
    }
    Entry* slot = it->second.get();
    if (slot->busy) {
        // The same statement is already being stepped further up the stack: use a fresh one.
        own_ = std::make_unique<SQLite::Statement>(db.database(), sql);
        stmt_ = own_.get();
        ++db_.leases_;
        return;
    }
    entry_ = slot;
    entry_->busy = true;
    stmt_ = entry_->stmt.get();
    ++db_.leases_;
}

CatalogDb::Lease::~Lease() {
    --db_.leases_;
    if (!entry_) return;
    try {
        stmt_->reset();
        stmt_->clearBindings();
    } catch (...) {
        // reset reports the last step's error again; it was raised to the caller already.
    }
    entry_->busy = false;
}
