#pragma once
// Thin owners of a SQLite connection and its prepared statements. Values reach SQL only through
// bound parameters; the SQL texts themselves are constants of the code. Every failure throws
// SqliteError with SQLite's message.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wex {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }
    // SQLite says the file is damaged or is not a database at all.
    bool isCorruption() const { return (code_ & 0xff) == SQLITE_CORRUPT || (code_ & 0xff) == SQLITE_NOTADB; }

private:
    int code_;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are 1-based, as in SQLite.
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, std::int64_t value);
    // Steps once; true while a row is available.
    bool step();
    // Steps to the end, for statements that return no rows.
    void run();
    std::string columnText(int index) const;
    std::int64_t columnInt(int index) const;
    // Clears bindings and rewinds, ready for the next use.
    void reset();

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDatabase {
public:
    // `vfs`: the name of a registered SQLite VFS, or null for the system's own. A read-only
    // connection never creates the file.
    explicit SqliteDatabase(const std::filesystem::path& file, const char* vfs = nullptr, bool readOnly = false);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs constant SQL text (pragmas, schema, transaction control).
    void exec(std::string_view sql);
    // The first column of the first row of constant SQL text, if any.
    std::optional<std::string> queryText(std::string_view sql);
    sqlite3* handle() const { return db_; }
    // True when SQLite opened the file read-only (asked to, or the file is write-protected).
    bool readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

private:
    sqlite3* db_ = nullptr;
};

// Runs a statement block as one transaction: committed on commit(), rolled back otherwise.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void commit();

private:
    SqliteDatabase& db_;
    bool done_ = false;
};

}  // namespace wex
