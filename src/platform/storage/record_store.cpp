#include "platform/storage/record_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <cstdlib>
#include <limits>
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/storage/fault_vfs.h"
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

std::filesystem::path withSuffix(std::filesystem::path p, std::string_view suffix) {
    p += std::string(suffix);
    return p;
}

// A failed write, for the one log line of an outage.
std::string describeWriteFault(const SqliteError& e) {
    switch (e.code() & 0xff) {
        case SQLITE_FULL: return fmt::format("the disk is full: {}", e.what());
        case SQLITE_READONLY: return fmt::format("the database is read-only: {}", e.what());
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return fmt::format("another program holds the database: {}", e.what());
        default: return e.what();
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

RecordStoreOptions RecordStoreOptions::fromEnvironment() {
    RecordStoreOptions o;
    const char* spec = std::getenv("WEX_RECORDS_FAIL_WRITES");
    if (!spec || !*spec) return o;
    char* end = nullptr;
    long after = std::strtol(spec, &end, 10);
    long count = 0;
    if (end != spec && *end == ':') {
        const char* rest = end + 1;
        count = std::strtol(rest, &end, 10);
        if (end == rest) end = const_cast<char*>(rest - 1);
    }
    if (end == spec || *end != '\0' || after < 0 || count < 0) {
        log::error("WEX_RECORDS_FAIL_WRITES='{}' is not N or N:M (whole numbers); no faults are injected", spec);
        return o;
    }
    o.vfs = fault_vfs::name();
    o.failWritesAfter = after;
    o.failWritesFor = count;
    log::warning("records: writes fail as a full disk after {} saves, for {}", after,
              count ? fmt::format("{} attempts", count) : std::string("good"));
    return o;
}

struct RecordStore::Connection {
    std::unique_ptr<SqliteDatabase> db;
    std::unique_ptr<SqliteStatement> upsert, select, erase;
    ~Connection() {
        // Statements before the connection they belong to.
        upsert.reset(), select.reset(), erase.reset();
        db.reset();
    }
};

RecordStore::RecordStore(std::filesystem::path dataDir, RecordStoreOptions options)
    : file_(dataDir / kFileName), options_(std::move(options)) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) throw GameError(fmt::format("record folder {} cannot be created: {}", dataDir.string(), ec.message()));
    openOrRecover();
    writer_ = std::thread([this] { writerLoop(); });
}

std::unique_ptr<RecordStore::Connection> RecordStore::connect(bool readOnly) const {
    auto c = std::make_unique<Connection>();
    c->db = std::make_unique<SqliteDatabase>(file_, options_.vfs.empty() ? nullptr : options_.vfs.c_str(), readOnly);
    // Only for opening: writes set their own, shorter wait.
    sqlite3_busy_timeout(c->db->handle(), 2000);
    if (!c->db->readOnly()) {
        auto mode = c->db->queryText("PRAGMA journal_mode = WAL");
        if (!mode || *mode != "wal") throw SqliteError(SQLITE_ERROR, "WAL mode refused");
        c->db->exec("PRAGMA synchronous = NORMAL");
        c->db->exec(kSchema);
    }
    auto check = c->db->queryText("PRAGMA integrity_check");
    if (check && *check != "ok") throw SqliteError(SQLITE_CORRUPT, "integrity check: " + *check);
    c->upsert = std::make_unique<SqliteStatement>(
        c->db->handle(),
        "INSERT INTO records(key, value, saved_at) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(key) DO UPDATE SET value = excluded.value, saved_at = excluded.saved_at");
    c->select = std::make_unique<SqliteStatement>(c->db->handle(), "SELECT value FROM records WHERE key = ?1");
    c->erase = std::make_unique<SqliteStatement>(c->db->handle(), "DELETE FROM records WHERE key = ?1");
    return c;
}

void RecordStore::openOrRecover() {
    try {
        conn_ = connect(false);
    } catch (const SqliteError& e) {
        if (e.isCorruption()) return recover(e);
        // Sound but not writable here (write-protected, no room for the journal, locked):
        // the game runs on what the file holds and saves again once it can.
        try {
            conn_ = connect(true);
        } catch (const SqliteError& again) {
            if (again.isCorruption()) return recover(again);
            throw GameError(fmt::format("record database {} cannot be opened: {}", file_.string(), e.what()));
        }
    }
    if (conn_->db->readOnly()) {
        failing_ = true;
        log::error("record database {} can only be read; the game keeps what it holds and saves again later",
                   file_.string());
    }
}

void RecordStore::recover(const SqliteError& damage) {
    conn_.reset();
    auto aside = withSuffix(file_, std::string(kCorruptMarker) + stampNow());
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec)
        throw GameError(fmt::format("record database {} is damaged ({}) and cannot be moved aside: {}", file_.string(),
                                    damage.what(), ec.message()));
    // The journal holds committed records too: it goes along with its database.
    std::filesystem::rename(withSuffix(file_, "-wal"), withSuffix(aside, "-wal"), ec);
    if (ec) std::filesystem::remove(withSuffix(file_, "-wal"), ec);
    std::filesystem::remove(withSuffix(file_, "-shm"), ec);
    log::error("record database {} is damaged ({}); moved aside as {}", file_.string(), damage.what(), aside.string());
    try {
        conn_ = connect(false);
    } catch (const SqliteError& e) {
        throw GameError(fmt::format("record database {} cannot be opened: {}", file_.string(), e.what()));
    }
    std::size_t carried = carryRecordsFrom(aside);
    log::info("carried {} readable records from {} into the new database", carried, aside.string());
}

namespace {

struct CarriedRow {
    std::string value;
    std::int64_t savedAt;
};

// Walks the table in key order a batch at a time and steps over the damaged stretches. A seek to
// a key on a damaged page fails, so after a failure the walk probes keys further ahead (as 8-byte
// numbers) with doubling strides until a seek succeeds, then narrows back to the first probe past
// the damage that reads. Rows on sound pages between two damaged areas are found this way, which
// a scan from either end (it stops at the first damage it meets) misses.
class KeyWalk {
public:
    KeyWalk(SqliteDatabase& db, std::map<std::string, CarriedRow>& rows) : db_(db), rows_(rows) {}

    void run() {
        std::string from;  // the empty key sorts first
        bool inclusive = true;
        while (true) {
            const Batch batch = readBatch(from, inclusive);
            if (batch.done) return;
            if (!batch.failed) {
                from = batch.last;
                inclusive = false;
                continue;
            }
            std::optional<std::string> past = firstReadableAfter(batch.last);
            if (!past) return;
            from = *past;
            inclusive = true;
        }
    }

private:
    static constexpr int kBatch = 64;

    struct Batch {
        std::string last;     // the last key read, or the batch's start when none was
        bool failed = false;  // the row after `last` could not be read
        bool done = false;    // no row follows the batch
    };

    Batch readBatch(const std::string& from, bool inclusive) {
        Batch b{from};
        try {
            SqliteStatement st(db_.handle(), inclusive ? kFromIncl : kFromExcl);
            st.bind(1, from);
            int n = 0;
            while (st.step()) {
                ++n;
                b.last = st.columnText(0);
                rows_.try_emplace(b.last, CarriedRow{st.columnText(1), st.columnInt(2)});
            }
            b.done = n < kBatch;
        } catch (const SqliteError&) {
            b.failed = true;
        }
        return b;
    }

    // Whether the first row at or after `at` reads whole (no row at all counts as read).
    bool seekReads(std::uint64_t at) {
        try {
            SqliteStatement st(db_.handle(), kFromIncl);
            st.bind(1, probeKey(at));
            st.step();
            return true;
        } catch (const SqliteError&) {
            return false;
        }
    }

    static std::uint64_t keyNumber(std::string_view key) {
        std::uint64_t n = 0;
        for (std::size_t i = 0; i < 8; ++i) n = n << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
        return n;
    }

    static std::string probeKey(std::uint64_t n) {
        std::string key(8, '\0');
        for (int i = 7; i >= 0; --i, n >>= 8) key[static_cast<std::size_t>(i)] = static_cast<char>(n & 0xFF);
        while (!key.empty() && key.back() == '\0') key.pop_back();
        return key;
    }

    // The first probe key past the damage after `key` whose seek reads; nothing when the damage
    // runs to the end of the key space.
    std::optional<std::string> firstReadableAfter(const std::string& key) {
        constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t bad = keyNumber(key);
        std::uint64_t good = 0;
        for (std::uint64_t stride = 1;; stride = stride > kTop / 4 ? stride : stride * 2) {
            if (bad >= kTop - stride) {
                if (!seekReads(kTop)) return std::nullopt;
                good = kTop;
                break;
            }
            good = bad + stride;
            if (seekReads(good)) break;
            bad = good;
        }
        while (good - bad > 1) {
            const std::uint64_t mid = bad + (good - bad) / 2;
            (seekReads(mid) ? good : bad) = mid;
        }
        return probeKey(good);
    }

    static constexpr const char* kFromIncl =
        "SELECT key, value, saved_at FROM records WHERE key >= ?1 ORDER BY key LIMIT 64";
    static constexpr const char* kFromExcl =
        "SELECT key, value, saved_at FROM records WHERE key > ?1 ORDER BY key LIMIT 64";

    SqliteDatabase& db_;
    std::map<std::string, CarriedRow>& rows_;
};

}  // namespace

// Reads every row it can: in key order from the front and from the back until the damage, then
// in key order stepping over every damaged stretch; writes them into the fresh database with
// their save times.
std::size_t RecordStore::carryRecordsFrom(const std::filesystem::path& damaged) {
    std::map<std::string, CarriedRow> rows;
    auto open = [&] { return SqliteDatabase(damaged, options_.vfs.empty() ? nullptr : options_.vfs.c_str()); };
    auto scan = [&](std::string_view sql) {
        try {
            SqliteDatabase old = open();
            SqliteStatement st(old.handle(), sql);
            while (st.step()) rows.try_emplace(st.columnText(0), CarriedRow{st.columnText(1), st.columnInt(2)});
        } catch (const SqliteError& e) {
            log::warning("reading the damaged record database stopped: {}", e.what());
        }
    };
    scan("SELECT key, value, saved_at FROM records ORDER BY key");
    scan("SELECT key, value, saved_at FROM records ORDER BY key DESC");
    try {
        SqliteDatabase old = open();
        KeyWalk(old, rows).run();
    } catch (const SqliteError& e) {
        log::warning("walking the damaged record database stopped: {}", e.what());
    }
    if (rows.empty()) return 0;
    try {
        SqliteTransaction tx(*conn_->db);
        for (auto& [key, row] : rows) {
            conn_->upsert->bind(1, key).bind(2, row.value).bind(3, row.savedAt).run();
            conn_->upsert->reset();
        }
        tx.commit();
    } catch (const SqliteError& e) {
        conn_->upsert->reset();
        throw GameError(fmt::format("records read from {} cannot be written to {}: {}", damaged.string(),
                                    file_.string(), e.what()));
    }
    return rows.size();
}

RecordStore::~RecordStore() {
    if (memoryOnly_) {
        // A forked copy has no writer thread to join (a join would wait forever) and nothing to write.
        writer_.detach();
        if (g_current.load() == this) g_current.store(nullptr);
        return;
    }
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    if (writer_.joinable()) writer_.join();
    if (!RetryUnsaved()) {
        std::lock_guard lock(queueMutex_);
        std::string keys;
        for (auto& [key, job] : unsaved_) keys += (keys.empty() ? "" : ", ") + key;
        log::error("records closed with {} writes that could not be saved: {}", unsaved_.size(), keys);
    }
    if (g_current.load() == this) g_current.store(nullptr);
}

std::string RecordStore::toText(const nlohmann::json& j) {
    // Invalid UTF-8 in a text field (a name from outside, say) is replaced, not fatal.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

RecordStore::Job RecordStore::makeJob(std::string_view key, std::string text, bool remove) {
    std::lock_guard lock(queueMutex_);
    return Job{std::string(key), std::move(text), remove, nextSeq_++};
}

void RecordStore::injectFaults() const {
    if (options_.failWritesAfter < 0) return;
    bool fail = batchesWritten_ >= options_.failWritesAfter &&
                (options_.failWritesFor == 0 || batchesFailed_ < options_.failWritesFor);
    fault_vfs::failWrites(fail ? SQLITE_FULL : 0);
}

void RecordStore::writeBatch(const std::vector<Job>& batch, std::chrono::milliseconds busyWait) {
    injectFaults();
    sqlite3_busy_timeout(conn_->db->handle(), static_cast<int>(busyWait.count()));
    SqliteTransaction tx(*conn_->db);
    for (const Job& job : batch) {
        try {
            if (job.remove)
                conn_->erase->bind(1, job.key).run();
            else
                conn_->upsert->bind(1, job.key).bind(2, job.text).bind(3, nowMicros()).run();
        } catch (...) {
            conn_->erase->reset(), conn_->upsert->reset();
            throw;
        }
        conn_->erase->reset(), conn_->upsert->reset();
    }
    tx.commit();
}

void RecordStore::reopenIfReadOnly() {
    if (!conn_->db->readOnly()) return;
    try {
        auto writable = connect(false);
        if (!writable->db->readOnly()) conn_ = std::move(writable);
    } catch (const SqliteError&) {
        // Still not writable: the read-only connection stays.
    }
}

bool RecordStore::commitOrKeep(std::vector<Job> jobs, std::chrono::milliseconds busyWait) {
    if (memoryOnly_) {
        for (Job& job : jobs) memory_[job.key] = job.remove ? std::nullopt : std::optional(std::move(job.text));
        return true;
    }
    std::lock_guard dbLock(dbMutex_);
    std::vector<Job> batch;
    {
        std::lock_guard lock(queueMutex_);
        for (auto& [key, waiting] : unsaved_) {
            bool superseded = std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; });
            if (!superseded) batch.push_back(waiting);
        }
    }
    batch.insert(batch.end(), jobs.begin(), jobs.end());
    if (batch.empty()) return true;
    try {
        reopenIfReadOnly();
        writeBatch(batch, busyWait);
    } catch (const SqliteError& e) {
        ++batchesFailed_;
        std::lock_guard lock(queueMutex_);
        for (Job& job : jobs) {
            auto& slot = unsaved_[job.key];
            if (slot.seq < job.seq) slot = std::move(job);
        }
        if (!failing_)
            log::error("records cannot be saved ({}); the game keeps what it holds and saves again later",
                       describeWriteFault(e));
        failing_ = true;
        queueChanged_.notify_all();
        return false;
    }
    ++batchesWritten_;
    std::lock_guard lock(queueMutex_);
    std::size_t caughtUp = 0;
    for (const Job& job : batch) {
        auto it = unsaved_.find(job.key);
        if (it != unsaved_.end() && it->second.seq <= job.seq) unsaved_.erase(it), ++caughtUp;
    }
    if (failing_) log::info("records are saved again ({} waiting writes written)", caughtUp);
    failing_ = false;
    return true;
}

void RecordStore::SaveText(std::string_view key, std::string_view text) {
    // Earlier asynchronous writes go first, so a later plain save is never overtaken.
    Flush();
    commitOrKeep({makeJob(key, std::string(text), false)}, options_.callerBusyWait);
}

void RecordStore::Remove(std::string_view key) {
    Flush();
    commitOrKeep({makeJob(key, {}, true)}, options_.callerBusyWait);
}

void RecordStore::SaveTextAsync(std::string_view key, std::string text) {
    enqueue(Job{std::string(key), std::move(text)});
}

void RecordStore::enqueue(Job job) {
    if (memoryOnly_) {
        memory_[job.key] = std::move(job.text);
        return;
    }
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
        auto ready = [&] { return stopping_ || !queue_.empty(); };
        // A caller's own save that fails adds to the waiting writes and wakes this loop, which
        // then retries on its timer; without that wake it would sleep until the next queued save.
        if (unsaved_.empty()) {
            queueChanged_.wait(lock, [&] { return ready() || !unsaved_.empty(); });
            if (!ready()) continue;  // writes now wait: the retry comes after the timed wait
        } else {
            queueChanged_.wait_for(lock, options_.retryEvery, ready);
        }
        if (queue_.empty()) {
            if (stopping_) return;  // everything asked for is written or waits for the closing retry
            if (!unsaved_.empty()) {
                lock.unlock();
                commitOrKeep({}, options_.writerBusyWait);
                lock.lock();
            }
            continue;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        std::uint64_t seq = job.seq;
        std::string key = job.key;
        commitOrKeep({std::move(job)}, options_.writerBusyWait);
        lock.lock();
        writing_ = false;
        // The pending entry goes once the database or the waiting writes hold the same write;
        // a newer pending write of the same key stays.
        if (auto it = pending_.find(key); it != pending_.end() && it->second.seq == seq) pending_.erase(it);
        queueChanged_.notify_all();
    }
}

void RecordStore::Flush() const {
    if (memoryOnly_) return;
    std::unique_lock lock(queueMutex_);
    queueChanged_.wait(lock, [&] { return queue_.empty() && !writing_; });
}

bool RecordStore::RetryUnsaved() { return commitOrKeep({}, options_.writerBusyWait); }

std::size_t RecordStore::UnsavedCount() const {
    if (memoryOnly_) return 0;
    std::lock_guard lock(queueMutex_);
    return unsaved_.size();
}

bool RecordStore::Writable() const {
    if (memoryOnly_) return true;
    std::lock_guard lock(dbMutex_);
    return !conn_->db->readOnly();
}

std::optional<std::string> RecordStore::LoadText(std::string_view key) const {
    if (memoryOnly_) {
        auto it = memory_.find(std::string(key));
        return it == memory_.end() ? std::nullopt : it->second;
    }
    {
        std::lock_guard lock(queueMutex_);
        auto pending = pending_.find(std::string(key));
        auto waiting = unsaved_.find(std::string(key));
        bool hasPending = pending != pending_.end(), hasWaiting = waiting != unsaved_.end();
        if (hasWaiting && (!hasPending || waiting->second.seq > pending->second.seq)) {
            if (waiting->second.remove) return std::nullopt;
            return waiting->second.text;
        }
        if (hasPending) return pending->second.text;
    }
    std::lock_guard lock(dbMutex_);
    auto& select = *conn_->select;
    try {
        select.bind(1, key);
        std::optional<std::string> out;
        if (select.step()) out = select.columnText(0);
        select.reset();
        return out;
    } catch (const SqliteError& e) {
        select.reset();
        log::error("record '{}' could not be read: {}", key, e.what());
        throw GameError(fmt::format("record '{}' could not be read", key));
    }
}

void RecordStore::setAside(std::string_view key, const std::string& text, const std::exception& why) {
    Flush();
    std::string side = std::string(key) + std::string(kCorruptMarker) + stampNow();
    // Both in one transaction, or both wait together: the unreadable text is never dropped.
    commitOrKeep({makeJob(side, text, false), makeJob(key, {}, true)}, options_.callerBusyWait);
    log::error("record '{}' is unreadable ({}); kept as '{}', defaults take its place", key, describeReadFault(why),
               side);
}

std::vector<std::string> RecordStore::Keys() const {
    if (memoryOnly_) {
        std::vector<std::string> out;
        for (const auto& [key, text] : memory_)
            if (text) out.push_back(key);
        return out;
    }
    Flush();
    std::lock_guard dbLock(dbMutex_);
    SqliteStatement st(conn_->db->handle(), "SELECT key FROM records ORDER BY key");
    std::vector<std::string> stored;
    while (st.step()) stored.push_back(st.columnText(0));
    std::lock_guard lock(queueMutex_);
    std::vector<std::string> out;
    for (auto& k : stored)
        if (!unsaved_.count(k)) out.push_back(k);
    for (auto& [k, job] : unsaved_)
        if (!job.remove) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

std::string RecordStore::IntegrityCheck() const {
    if (memoryOnly_) return "ok";
    std::lock_guard lock(dbMutex_);
    SqliteStatement st(conn_->db->handle(), "PRAGMA integrity_check");
    std::string out;
    while (st.step()) {
        if (!out.empty()) out += "\n";
        out += st.columnText(0);
    }
    return out;
}

void RecordStore::prepareFork() {
    if (memoryOnly_) return;  // a copy that forks again hands on its memory as it stands
    Flush();
    dbMutex_.lock();
    queueMutex_.lock();
    memory_.clear();
    try {
        SqliteStatement st(conn_->db->handle(), "SELECT key, value FROM records");
        while (st.step()) memory_.emplace(st.columnText(0), st.columnText(1));
    } catch (const SqliteError& e) {
        memory_.clear();
        queueMutex_.unlock();
        dbMutex_.unlock();
        throw GameError(fmt::format("records cannot be read for a copy of the game: {}", e.what()));
    }
    // What waits to be written again is newer than the file.
    for (const auto& [key, job] : unsaved_)
        memory_[key] = job.remove ? std::nullopt : std::optional(job.text);
    for (const auto& [key, pending] : pending_) memory_[key] = pending.text;
}

void RecordStore::afterForkInParent() {
    if (memoryOnly_) return;
    memory_.clear();
    queueMutex_.unlock();
    dbMutex_.unlock();
}

void RecordStore::afterForkInChild() {
    if (memoryOnly_) return;
    memoryOnly_ = true;
    // Held by this thread's copy in the parent's image; no other thread exists here to want them.
    queueMutex_.unlock();
    dbMutex_.unlock();
}

RecordStore& RecordStore::current() {
    if (auto* s = g_current.load()) return *s;
    throw GameError("no record store is installed");
}
RecordStore* RecordStore::currentOrNull() { return g_current.load(); }
void RecordStore::setCurrent(RecordStore* store) { g_current.store(store); }

}  // namespace wex
