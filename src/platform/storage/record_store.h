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
// A record that exists but cannot be read (not JSON, wrong types) is never silently lost: its
// text is moved to the side key "<key>.corrupt.<time>", the fault is logged without the
// record's content, and the record then counts as missing.
//
// Failures of the database itself throw GameError from the synchronous calls; a failed
// asynchronous write is logged.
#include <atomic>
#include <condition_variable>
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

namespace detail {
// nlohmann converts numbers to a field's type without a range check (1e300 into an int), so a
// loaded record is written back and every number present in both texts must come out the same
// (to float precision). Throws std::range_error naming the field path otherwise.
void checkNumbersSurvived(const nlohmann::json& stored, const nlohmann::json& reloaded);
}  // namespace detail

class RecordStore {
public:
    static constexpr std::string_view kFileName = "records.db";
    static constexpr std::string_view kCorruptMarker = ".corrupt.";

    // The player's data folder: $XDG_DATA_HOME/wexaloo, else ~/.local/share/wexaloo.
    static std::filesystem::path defaultDataDir();

    // Opens (creating when needed) <dataDir>/records.db. A file that is not a usable database
    // is moved aside as records.db.corrupt.<time> and a fresh one is started.
    explicit RecordStore(std::filesystem::path dataDir = defaultDataDir());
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
        bool remove = false;  // a removal (written at once, never queued)
        std::uint64_t seq = 0;
    };
    struct Pending {
        std::string text;
        std::uint64_t seq = 0;
    };

    static std::string toText(const nlohmann::json& j);
    void open();
    void writeNow(const Job& job);
    void enqueue(Job job);
    void writerLoop();
    void setAside(std::string_view key, const std::string& text, const std::exception& why);

    std::filesystem::path file_;
    mutable std::mutex dbMutex_;
    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<SqliteStatement> upsert_, select_, erase_;

    mutable std::mutex queueMutex_;
    mutable std::condition_variable queueChanged_;
    std::deque<Job> queue_;
    std::unordered_map<std::string, Pending> pending_;
    std::uint64_t nextSeq_ = 1;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace wex
