#pragma once
// RecordStore: the player's saved records, one SQLite database in the player's data folder.
//
// A record is any class with nlohmann-json to_json/from_json (for example through
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT, so a record saved before a field was added
// still loads, the new field taking its default). It is stored as JSON text under a string key.
//
//   Save(key, r)       serialises and writes at once, one transaction per save;
//   SaveAsync(key, r)  serialises now, on the calling (main) thread, and writes on the store's
//                      writer thread; writes happen in the order they were asked for;
//   Load<T>(key)       the record; a missing one is replaced by T's defaults, saved at once.
//
// Loads and saves always see pending asynchronous writes (no read-your-writes gap), and the
// store writes everything pending before it closes.
//
// A record that exists but cannot be read (not JSON, not a JSON object where the record is one,
// wrong types) is never silently lost: its text is moved to the side key "<key>.corrupt.<time>",
// the fault is logged without the record's content, and the record then counts as missing.
//
// The database file: only a file SQLite reports as damaged (SQLITE_CORRUPT, SQLITE_NOTADB, or a
// failing integrity check) is moved aside as records.db.corrupt.<time>; every record that can
// still be read from it is carried into the fresh database. A file that opens but cannot be
// written (write-protected) is used read-only.
//
// Saves never throw and never lose what the game holds: a write that fails (disk full,
// read-only file, another process holding the write lock, an I/O error) is kept in memory,
// seen by every load, said once in the log, and written again with the next save and every
// `retryEvery` on the writer thread, until it lands. The calling thread waits at most a few
// milliseconds for another process's lock; longer waits happen on the writer thread.
//
// Fault injection: WEX_RECORDS_FAIL_WRITES="N" or "N:M" (RecordStoreOptions::fromEnvironment,
// read by the app) opens the database through a fault-injecting SQLite VFS whose writes fail as
// a full disk after N written saves, for M write attempts (0 or absent: until the store closes).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/error.h"

namespace wex {

class SqliteDatabase;
class SqliteStatement;
class SqliteError;

namespace detail {
// nlohmann converts numbers to a field's type without a range check (1e300 into an int), so a
// loaded record is written back and every number present in both texts must come out the same
// (to float precision). Throws std::range_error naming the field path otherwise.
void checkNumbersSurvived(const nlohmann::json& stored, const nlohmann::json& reloaded);
}  // namespace detail

struct RecordStoreOptions {
    // A registered SQLite VFS to open the file through; empty for the system's own.
    std::string vfs;
    // How often the writer thread tries again to write the saves that failed.
    std::chrono::milliseconds retryEvery{5000};
    // How long a write waits for another connection's lock: on the calling thread, then on the
    // writer thread's retries.
    std::chrono::milliseconds callerBusyWait{10};
    std::chrono::milliseconds writerBusyWait{250};
    // Fault injection: after this many written saves (negative: never) the next
    // `failWritesFor` write attempts fail as a full disk (0: every one).
    long failWritesAfter = -1;
    long failWritesFor = 0;

    // The defaults, with the fault injection of WEX_RECORDS_FAIL_WRITES when it is set.
    static RecordStoreOptions fromEnvironment();
};

class RecordStore {
public:
    static constexpr std::string_view kFileName = "records.db";
    static constexpr std::string_view kCorruptMarker = ".corrupt.";

    // The player's data folder: $XDG_DATA_HOME/wexaloo, else ~/.local/share/wexaloo.
    static std::filesystem::path defaultDataDir();

    // Opens (creating when needed) <dataDir>/records.db, repairing a damaged file (see above).
    // Throws GameError when the file can be neither opened nor replaced.
    explicit RecordStore(std::filesystem::path dataDir = defaultDataDir(), RecordStoreOptions options = {});
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    template <class T>
    void Save(std::string_view key, const T& record) {
        SaveText(key, toText(nlohmann::json(record)));
    }

    template <class T>
    void SaveAsync(std::string_view key, const T& record) {
        SaveTextAsync(key, toText(nlohmann::json(record)));
    }

    // The record, or T's defaults (saved at once) when it is missing or unreadable.
    template <class T>
    T Load(std::string_view key) {
        if (auto found = TryLoad<T>(key)) return std::move(*found);
        T fresh{};
        Save(key, fresh);
        return fresh;
    }

    // The record, or nullopt when it is missing or unreadable; saves nothing. For the callers
    // whose new record is not plain defaults or is saved only on its first change.
    template <class T>
    std::optional<T> TryLoad(std::string_view key) {
        auto text = LoadText(key);
        if (!text) return std::nullopt;
        try {
            nlohmann::json stored = nlohmann::json::parse(*text);
            if (!stored.is_object() && nlohmann::json(T{}).is_object())
                throw std::invalid_argument(std::string("holds JSON ") + stored.type_name() + " where an object belongs");
            T record = stored.get<T>();
            detail::checkNumbersSurvived(stored, nlohmann::json(record));
            return record;
        } catch (const std::exception& e) {
            setAside(key, *text, e);
            return std::nullopt;
        }
    }

    bool Has(std::string_view key) const { return LoadText(key).has_value(); }
    void Remove(std::string_view key);

    // The stored JSON text, pending asynchronous writes included.
    std::optional<std::string> LoadText(std::string_view key) const;
    void SaveText(std::string_view key, std::string_view text);
    void SaveTextAsync(std::string_view key, std::string text);

    // Waits until every asynchronous write asked for so far is on disk (or has failed).
    void Flush() const;
    // Every stored key, in key order (side keys of unreadable records included).
    std::vector<std::string> Keys() const;
    // SQLite's own check of the file: "ok" when sound.
    std::string IntegrityCheck() const;
    // Saves and removals that failed and wait, in memory, to be written again.
    std::size_t UnsavedCount() const;
    // Tries at once to write what waits (the writer thread also does every `retryEvery`).
    // True when nothing waits any more.
    bool RetryUnsaved();
    // False while the database could only be opened read-only.
    bool Writable() const;

    // Forking the running game (the planning bot tries moves on copies of it): a copy must leave
    // the records as they are. prepareFork(), just before fork(), writes what is queued and holds
    // the store's locks, so the copy never inherits a lock its (absent) writer thread holds;
    // afterForkInParent() lets them go. afterForkInChild() turns the copy's store into a
    // memory-only one: it sees every record as the parent had it at the fork, keeps its own
    // saves and removals in memory, and never touches the database file again.
    void prepareFork();
    void afterForkInParent();
    void afterForkInChild();
    bool memoryOnly() const { return memoryOnly_; }
    const std::filesystem::path& file() const { return file_; }

    // The store of the running game, installed by the app; current() throws GameError when
    // none is installed. Tests use their own instances.
    static RecordStore& current();
    static RecordStore* currentOrNull();
    static void setCurrent(RecordStore* store);

private:
    struct Job {
        std::string key;
        std::string text;
        bool remove = false;
        std::uint64_t seq = 0;
    };
    struct Pending {
        std::string text;
        std::uint64_t seq = 0;
    };
    struct Connection;

    static std::string toText(const nlohmann::json& j);
    std::unique_ptr<Connection> connect(bool readOnly) const;
    void openOrRecover();
    void recover(const SqliteError& damage);
    std::size_t carryRecordsFrom(const std::filesystem::path& damaged);
    Job makeJob(std::string_view key, std::string text, bool remove);
    // Writes `jobs` together with everything that waits, in one transaction; on failure they
    // all wait in `unsaved_`. True when written.
    bool commitOrKeep(std::vector<Job> jobs, std::chrono::milliseconds busyWait);
    void writeBatch(const std::vector<Job>& batch, std::chrono::milliseconds busyWait);
    void reopenIfReadOnly();
    void injectFaults() const;
    void enqueue(Job job);
    void writerLoop();
    void setAside(std::string_view key, const std::string& text, const std::exception& why);

    std::filesystem::path file_;
    RecordStoreOptions options_;
    mutable std::mutex dbMutex_;  // taken before queueMutex_ when both are held
    std::unique_ptr<Connection> conn_;
    long batchesWritten_ = 0, batchesFailed_ = 0;  // for the fault injection; under dbMutex_

    mutable std::mutex queueMutex_;
    mutable std::condition_variable queueChanged_;
    std::deque<Job> queue_;
    std::unordered_map<std::string, Pending> pending_;
    std::map<std::string, Job> unsaved_;
    bool failing_ = false;  // a write failure has been logged and not yet followed by a success
    std::uint64_t nextSeq_ = 1;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;

    // A forked copy's records (see afterForkInChild); an empty value is a removed record.
    bool memoryOnly_ = false;
    std::map<std::string, std::optional<std::string>> memory_;
};

}  // namespace wex
