#include "platform/storage/record_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <cstdlib>
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/storage/sqlite_db.h"

namespace wex {
namespace {

std::atomic<RecordStore*> g_current{nullptr};

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS records ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value TEXT NOT NULL,"
    " saved_at INTEGER NOT NULL"
    ") WITHOUT ROWID";

std::int64_t nowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// UTC time with microseconds, so two side copies made in one second stay apart.
std::string stampNow() {
    std::int64_t us = nowMicros();
    std::time_t secs = static_cast<std::time_t>(us / 1'000'000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}.{:06}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec, us % 1'000'000);
}

// What went wrong, without quoting the record: JSON parse messages echo the text they read.
std::string describeReadFault(const std::exception& e) {
    if (const auto* pe = dynamic_cast<const nlohmann::json::parse_error*>(&e))
        return fmt::format("malformed JSON at byte {}", pe->byte);
    if (const auto* je = dynamic_cast<const nlohmann::json::exception*>(&e))
        return fmt::format("JSON error {}: {}", je->id, je->what());
    if (dynamic_cast<const std::range_error*>(&e)) return e.what();
    return "its fields could not be read";
}

void compareNumbers(const nlohmann::json& a, const nlohmann::json& b, std::string& path) {
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end()) continue;
            std::size_t mark = path.size();
            path += '.';
            path += it.key();
            compareNumbers(it.value(), *other, path);
            path.resize(mark);
        }
    } else if (a.is_array() && b.is_array()) {
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            std::size_t mark = path.size();
            path += '[';
            path += std::to_string(i);
            path += ']';
            compareNumbers(a[i], b[i], path);
            path.resize(mark);
        }
    } else if (a.is_number() && b.is_number()) {
        bool same;
        if (a.is_number_float() || b.is_number_float()) {
            double x = a.get<double>(), y = b.get<double>();
            same = std::fabs(x - y) <= 1e-6 * std::max({1.0, std::fabs(x), std::fabs(y)});
        } else if (a.is_number_unsigned() && b.is_number_unsigned()) {
            same = a.get<std::uint64_t>() == b.get<std::uint64_t>();
        } else {
            same = a.get<std::int64_t>() == b.get<std::int64_t>() && (a.get<std::int64_t>() >= 0) == (b.get<std::int64_t>() >= 0);
        }
        if (!same) throw std::range_error("number out of range for field " + (path.empty() ? "(record)" : path));
    }
}

}  // namespace

void detail::checkNumbersSurvived(const nlohmann::json& stored, const nlohmann::json& reloaded) {
    std::string path;
    compareNumbers(stored, reloaded, path);
}

std::filesystem::path RecordStore::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "wexaloo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "wexaloo";
    return std::filesystem::current_path() / "wexaloo-data";
}

RecordStore::RecordStore(std::filesystem::path dataDir) : file_(dataDir / kFileName) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) throw GameError(fmt::format("record folder {} cannot be created: {}", dataDir.string(), ec.message()));
    try {
        open();
    } catch (const SqliteError& e) {
        upsert_.reset(), select_.reset(), erase_.reset(), db_.reset();
        auto aside = file_;
        aside += std::string(kCorruptMarker) + stampNow();
        log::error("record database {} unusable ({}); moved aside as {}", file_.string(), e.what(), aside.string());
        std::filesystem::rename(file_, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) {
            auto side = file_;
            side += suffix;
            std::filesystem::remove(side, ec);
        }
        try {
            open();
        } catch (const SqliteError& again) {
            throw GameError(fmt::format("record database {} cannot be opened: {}", file_.string(), again.what()));
        }
    }
    writer_ = std::thread([this] { writerLoop(); });
}

void RecordStore::open() {
    db_ = std::make_unique<SqliteDatabase>(file_);
    db_->exec("PRAGMA busy_timeout = 2000");
    auto mode = db_->queryText("PRAGMA journal_mode = WAL");
    if (!mode || *mode != "wal") throw SqliteError(SQLITE_ERROR, "WAL mode refused");
    db_->exec("PRAGMA synchronous = NORMAL");
    db_->exec(kSchema);
    upsert_ = std::make_unique<SqliteStatement>(
        db_->handle(),
        "INSERT INTO records(key, value, saved_at) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(key) DO UPDATE SET value = excluded.value, saved_at = excluded.saved_at");
    select_ = std::make_unique<SqliteStatement>(db_->handle(), "SELECT value FROM records WHERE key = ?1");
    erase_ = std::make_unique<SqliteStatement>(db_->handle(), "DELETE FROM records WHERE key = ?1");
}

RecordStore::~RecordStore() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    if (writer_.joinable()) writer_.join();
    if (g_current.load() == this) g_current.store(nullptr);
}

std::string RecordStore::toText(const nlohmann::json& j) {
    // Invalid UTF-8 in a text field (a name from outside, say) is replaced, not fatal.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RecordStore::writeNow(const Job& job) {
    std::lock_guard lock(dbMutex_);
    SqliteTransaction tx(*db_);
    if (job.remove) {
        erase_->bind(1, job.key).run();
        erase_->reset();
    } else {
        upsert_->bind(1, job.key).bind(2, job.text).bind(3, nowMicros());
        try {
            upsert_->run();
        } catch (...) {
            upsert_->reset();
            throw;
        }
        upsert_->reset();
    }
    tx.commit();
}

void RecordStore::SaveText(std::string_view key, std::string_view text) {
    // Earlier asynchronous writes go first, so a later plain save is never overtaken.
    Flush();
    try {
        writeNow(Job{std::string(key), std::string(text)});
    } catch (const SqliteError& e) {
        log::error("record '{}' could not be saved: {}", key, e.what());
        throw GameError(fmt::format("record '{}' could not be saved", key));
    }
}

void RecordStore::Remove(std::string_view key) {
    Flush();
    try {
        writeNow(Job{std::string(key), {}, true});
    } catch (const SqliteError& e) {
        log::error("record '{}' could not be removed: {}", key, e.what());
        throw GameError(fmt::format("record '{}' could not be removed", key));
    }
}

void RecordStore::SaveTextAsync(std::string_view key, std::string text) {
    enqueue(Job{std::string(key), std::move(text)});
}

void RecordStore::enqueue(Job job) {
    {
        std::lock_guard lock(queueMutex_);
        job.seq = nextSeq_++;
        pending_[job.key] = Pending{job.text, job.seq};
        queue_.push_back(std::move(job));
    }
    queueChanged_.notify_all();
}

void RecordStore::writerLoop() {
    std::unique_lock lock(queueMutex_);
    while (true) {
        queueChanged_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        try {
            writeNow(job);
        } catch (const std::exception& e) {
            log::error("record '{}' could not be saved in the background: {}", job.key, e.what());
        }
        lock.lock();
        writing_ = false;
        // The pending entry goes only once the database holds the same write (or a failure has
        // been logged); a newer pending write of the same key stays.
        if (auto it = pending_.find(job.key); it != pending_.end() && it->second.seq == job.seq) pending_.erase(it);
        queueChanged_.notify_all();
    }
}

void RecordStore::Flush() const {
    std::unique_lock lock(queueMutex_);
    queueChanged_.wait(lock, [&] { return queue_.empty() && !writing_; });
}

std::optional<std::string> RecordStore::LoadText(std::string_view key) const {
    {
        std::lock_guard lock(queueMutex_);
        if (auto it = pending_.find(std::string(key)); it != pending_.end()) return it->second.text;
    }
    std::lock_guard lock(dbMutex_);
    try {
        select_->bind(1, key);
        std::optional<std::string> out;
        if (select_->step()) out = select_->columnText(0);
        select_->reset();
        return out;
    } catch (const SqliteError& e) {
        select_->reset();
        log::error("record '{}' could not be read: {}", key, e.what());
        throw GameError(fmt::format("record '{}' could not be read", key));
    }
}

void RecordStore::setAside(std::string_view key, const std::string& text, const std::exception& why) {
    Flush();
    std::string side = std::string(key) + std::string(kCorruptMarker) + stampNow();
    try {
        std::lock_guard lock(dbMutex_);
        SqliteTransaction tx(*db_);
        upsert_->bind(1, side).bind(2, text).bind(3, nowMicros()).run();
        upsert_->reset();
        erase_->bind(1, key).run();
        erase_->reset();
        tx.commit();
    } catch (const SqliteError& e) {
        upsert_->reset(), erase_->reset();
        log::error("record '{}' is unreadable ({}) and could not be kept aside: {}", key, describeReadFault(why),
                   e.what());
        throw GameError(fmt::format("record '{}' is unreadable", key));
    }
    log::error("record '{}' is unreadable ({}); kept as '{}', defaults take its place", key, describeReadFault(why),
               side);
}

std::vector<std::string> RecordStore::Keys() const {
    Flush();
    std::lock_guard lock(dbMutex_);
    SqliteStatement st(db_->handle(), "SELECT key FROM records ORDER BY key");
    std::vector<std::string> out;
    while (st.step()) out.push_back(st.columnText(0));
    return out;
}

std::string RecordStore::IntegrityCheck() const {
    std::lock_guard lock(dbMutex_);
    SqliteStatement st(db_->handle(), "PRAGMA integrity_check");
    std::string out;
    while (st.step()) {
        if (!out.empty()) out += "\n";
        out += st.columnText(0);
    }
    return out;
}

RecordStore& RecordStore::current() {
    if (auto* s = g_current.load()) return *s;
    throw GameError("no record store is installed");
}
RecordStore* RecordStore::currentOrNull() { return g_current.load(); }
void RecordStore::setCurrent(RecordStore* store) { g_current.store(store); }

}  // namespace wex
