/*
 * Opens a SQLite connection, runs statements on it and turns failures into SqliteError through one
 * helper. A statement is prepared, bound, stepped and read, then reset before it is bound again.
 * Statements and transactions borrow the connection, so they must end before the database object
 * that closes it.
 */
#include "platform/storage/sqlite_db.h"

namespace wex {
namespace {

[[noreturn]] void fail(sqlite3* db, int code, std::string_view doing) {
    std::string msg(doing);
    msg += ": ";
    msg += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw SqliteError(code, msg);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, "prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's view may end
    // before step().
    int rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) fail(db_, rc, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) fail(db_, rc, "bind");
    return *this;
}

bool SqliteStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, rc, "step");
}

void SqliteStatement::run() {
    while (step()) {
    }
}

std::string SqliteStatement::columnText(int index) const {
    // The text call comes first because it may convert the value, and the byte count then measures
    // the converted form. SQL NULL gives a null pointer and so an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    int n = sqlite3_column_bytes(stmt_, index);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

std::int64_t SqliteStatement::columnInt(int index) const { return sqlite3_column_int64(stmt_, index); }

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, const char* vfs, bool readOnly) {
    int mode = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.c_str(), &db_, mode | SQLITE_OPEN_FULLMUTEX, vfs);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, which owns the message, so the text is copied
        // before the close.
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(rc, "open: " + msg);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::exec(std::string_view sql) {
    std::string text(sql);
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db_, rc, "exec");
}

std::optional<std::string> SqliteDatabase::queryText(std::string_view sql) {
    SqliteStatement st(db_, sql);
    if (!st.step()) return std::nullopt;
    return st.columnText(0);
}

// IMMEDIATE takes the write lock here, so a competing writer shows up as a throw before any work
// is done.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

SqliteTransaction::~SqliteTransaction() {
    if (!done_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit() {
    db_.exec("COMMIT");
    // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
    done_ = true;
}

}  // namespace wex
