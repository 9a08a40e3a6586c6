// The store when the disk, the file or another program works against it: a full disk, a failing
// write, a write-protected file, a lock held by another connection or process, a damaged page.
// Each case must keep every record that can be read, the player's level and coins above all,
// keep the game's newest state in memory, and write it once writing works again.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/core/log.h"
#include "platform/storage/fault_vfs.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"
#include "platform/storage/test_records.h"

using namespace wex;
using wex::test::Progress;

namespace {

struct Coins {
    double coins = 0;
    int gems = 0;
    bool operator==(const Coins&) const = default;
};
// Fields absent from the JSON keep the values of a default-built Coins instead of making the load
// throw.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Coins, coins, gems)

std::size_t errorsIn(const log::Capture& c) {
    // Adding the bool counts 1 for each line at Error level; lines at other levels add nothing.
    std::size_t n = 0;
    for (const auto& line : c.lines()) n += line.level == log::Level::Error;
    return n;
}

Progress levelRecord(int level) {
    Progress p;
    p.level = level;
    return p;
}

// Gives each test its own folder and a store that goes through the fault-injecting VFS. The fault
// settings belong to the process, not to the store, so they are cleared both before and after each
// test to keep one test's fault out of the next.
class RecordFaults : public ::testing::Test {
protected:
    test::TempDir dir;
    std::unique_ptr<RecordStore> store;

    RecordFaults() { fault_vfs::reset(); }
    ~RecordFaults() override {
        // Faults are lifted before the store closes, so the close does not run into them. The
        // store is closed here while its folder still exists, since members are destroyed only
        // after this body.
        fault_vfs::reset();
        store.reset();
    }
    static RecordStoreOptions faulty() {
        RecordStoreOptions o;
        o.vfs = fault_vfs::name();
        o.retryEvery = std::chrono::hours(1);  // the tests retry by hand
        return o;
    }
    void open() {
        // The old store must be closed first: make_unique runs before the assignment, so without
        // this line two stores would have the same file open for a moment.
        store.reset();
        store = std::make_unique<RecordStore>(dir.path(), faulty());
    }
    // The player's progress as a game would have it before things go wrong.
    void saveProgress(int level, double coins) {
        store->Save("GameData", levelRecord(level));
        store->Save("WalletData", Coins{coins, 3});
    }
    // Reads through the store, which may answer from memory while writes fail. Only after a reopen
    // do these checks show what reached the file. The 3 gems match what saveProgress writes.
    void expectProgress(int level, double coins) {
        EXPECT_EQ(store->Load<Progress>("GameData").level, level);
        EXPECT_EQ(store->Load<Coins>("WalletData"), (Coins{coins, 3}));
    }
    // rfind with start position 0 can match only at the beginning of the name, so this is a prefix
    // test; the rest of the name may vary.
    bool anyFileNamed(std::string_view prefix) {
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
        return false;
    }
};

struct WriteFault {
    const char* name;
    int code;
    const char* said;  // what the one log line says of it
};
// GoogleTest finds this by overload and prints the case name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const WriteFault& f, std::ostream* os) { *os << f.name; }

class FailingWrites : public RecordFaults, public ::testing::WithParamInterface<WriteFault> {};

// Runs every kind of change against a failing disk, checks that memory holds the result, then
// lifts the fault and checks through a fresh store that the file caught up.
TEST_P(FailingWrites, KeepTheNewestStateSayItOnceAndWriteItWhenTheDiskRecovers) {
    open();
    saveProgress(7, 120.5);
    fault_vfs::failWrites(GetParam().code);
    log::Capture capture;

    // The game goes on: a won level and its coins, sync and async, and a removal.
    store->Save("GameData", levelRecord(8));
    store->SaveAsync("WalletData", Coins{180.5, 3});
    store->Save("SignData", Progress{});
    store->Remove("SignData");
    // Makes the async save meet the fault now; otherwise it could still be queued when the checks
    // below run.
    store->Flush();
    // Guards against an empty pass: if no write had been refused, the state checks below would
    // hold for a healthy disk too.
    EXPECT_GT(fault_vfs::refusedWrites(), 0) << "the fault was never hit";
    expectProgress(8, 180.5);
    EXPECT_FALSE(store->Has("SignData"));
    // A retry that fails must report false, and it must not add a second error line to the count
    // checked next.
    EXPECT_FALSE(store->RetryUnsaved()) << "the disk is still failing";
    EXPECT_EQ(errorsIn(capture), 1u) << "said once, not on every save";
    EXPECT_TRUE(capture.contains(GetParam().said));

    // Code 0 switches the fault off, so the retry below is the first write that can succeed.
    fault_vfs::failWrites(0);
    EXPECT_TRUE(store->RetryUnsaved());
    EXPECT_EQ(store->UnsavedCount(), 0u);
    EXPECT_TRUE(capture.contains("saved again"));
    // A new store has none of the old one's memory, so from here on the values must come from the
    // file, including the absence of SignData, which was saved and removed during the fault.
    open();
    expectProgress(8, 180.5);
    EXPECT_FALSE(store->Has("SignData"));
    EXPECT_EQ(store->IntegrityCheck(), "ok");
}

// The last argument names each instance after its case. GoogleTest needs these names to be unique
// and made of ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faults, FailingWrites,
                         ::testing::Values(WriteFault{"disk_full", SQLITE_FULL, "disk is full"},
                                           WriteFault{"io_error", SQLITE_IOERR_WRITE, "disk I/O error"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFaults, WritesThatStillFailAtCloseAreNamedInTheLog) {
    open();
    saveProgress(3, 1);
    fault_vfs::failWrites(SQLITE_FULL);
    store->Save("GameData", levelRecord(4));
    // Capturing starts after the failed save, so a mention of GameData can only come from closing
    // the store, not from the first failure.
    log::Capture capture;
    store.reset();
    EXPECT_TRUE(capture.contains("GameData")) << "what is lost is said, not silently dropped";
    fault_vfs::reset();
    open();
    // Level 4 never reached the disk, so the file still gives level 3, the last state written
    // before the fault.
    expectProgress(3, 1);
}

TEST_F(RecordFaults, WriterThreadRetriesOnItsOwn) {
    auto o = faulty();
    // Replaces the one-hour interval, since this test never calls RetryUnsaved and relies on the
    // store's own retry to empty the backlog.
    o.retryEvery = std::chrono::milliseconds(5);
    store = std::make_unique<RecordStore>(dir.path(), o);
    saveProgress(2, 10);
    fault_vfs::failWrites(SQLITE_FULL);
    log::Capture quiet;
    store->Save("GameData", levelRecord(9));
    fault_vfs::failWrites(0);
    // The writer retries every 5 ms; the bound is only there to end the test on a loaded machine
    // (sanitised builds of the whole suite in parallel) without waiting forever.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (store->UnsavedCount() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(store->UnsavedCount(), 0u);
    // Reopening shows that the count fell to zero because level 9 was written, not because it was
    // dropped.
    open();
    expectProgress(9, 10);
}

TEST_F(RecordFaults, ReadOnlyFileRunsOnWhatItHoldsAndSavesOnceWritable) {
    open();
    saveProgress(12, 55);
    store.reset();
    // The store is closed before the switch, so the next open is the one that meets a read-only
    // file.
    fault_vfs::openReadOnly(true);
    log::Capture capture;
    open();
    EXPECT_FALSE(store->Writable());
    EXPECT_TRUE(capture.contains("can only be read"));
    EXPECT_FALSE(capture.contains("moved aside")) << "a sound file is never taken for a damaged one";
    expectProgress(12, 55);
    store->Save("GameData", levelRecord(13));
    expectProgress(13, 55);
    // One error covers both the read-only open and the save that could not be written.
    EXPECT_EQ(errorsIn(capture), 1u);

    fault_vfs::openReadOnly(false);
    // The same store object must become writable again here; the test does not reopen it until
    // afterwards.
    EXPECT_TRUE(store->RetryUnsaved());
    EXPECT_TRUE(store->Writable());
    open();
    expectProgress(13, 55);
    EXPECT_FALSE(anyFileNamed("records.db.corrupt."));
}

// Another connection (`sqlite3` in a shell, a backup tool) holding the write lock.
class HeldLock {
public:
    // Checks use EXPECT because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    explicit HeldLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the
        // first write. The transaction stays open until release, and the conflict clause lets the
        // insert pass if the key is already there.
        EXPECT_EQ(sqlite3_exec(db_,
                               "BEGIN IMMEDIATE; INSERT INTO records VALUES('OtherTool', '{}', 0)"
                               " ON CONFLICT(key) DO NOTHING",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    // Commits the row, which gives up the lock, and closes the connection. Clearing the pointer
    // makes a second call harmless, which matters because the destructor calls this again after an
    // explicit release.
    void release() {
        if (db_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), sqlite3_close(db_);
        db_ = nullptr;
    }
    ~HeldLock() { release(); }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(RecordFaults, LockHeldByAnotherConnectionNeitherStallsTheSaverNorLosesTheSave) {
    open();
    saveProgress(20, 300);
    HeldLock other(store->file());
    log::Capture capture;
    auto start = std::chrono::steady_clock::now();
    // Saves levels 21 to 40, so 40 is the one that must survive. The limit below is for all twenty
    // together: a wait of 75 ms in each save would already use up the 1500 ms.
    for (int i = 0; i < 20; ++i) store->Save("GameData", levelRecord(21 + i));
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(1500)) << "twenty saves must not each wait out the lock";
    expectProgress(40, 300);
    EXPECT_TRUE(capture.contains("another program holds the database"));
    EXPECT_EQ(errorsIn(capture), 1u);

    // The lock has to go before the retry, which would otherwise fail like the saves did.
    other.release();
    EXPECT_TRUE(store->RetryUnsaved());
    open();
    expectProgress(40, 300);
    EXPECT_TRUE(store->Has("OtherTool")) << "the other program's write stands too";
}

TEST_F(RecordFaults, LockHeldByAnotherProcessNeitherStallsTheSaverNorLosesTheSave) {
    open();
    saveProgress(5, 50);
    // Two one-way pipes keep the processes in step: the child reports L once it holds the lock or
    // F if it could not get it, and the parent later sends G to let it commit.
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        char c = 0;
        bool ok = sqlite3_open(store->file().c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        c = ok ? 'L' : 'F';
        // Blocks with the lock held until the parent's byte arrives, so the parent's saves surely
        // fall inside the locked period.
        if (write(toParent[1], &c, 1) != 1 || read(toChild[0], &c, 1) != 1) _exit(2);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // _exit skips destructors and exit handlers, so the child does not close the store it
        // inherited or go on running the parent's tests. Status 0 means the lock was held, 1 that
        // it was not, 2 that a pipe failed.
        _exit(ok ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');
    log::Capture capture;
    store->Save("GameData", levelRecord(6));
    store->Save("WalletData", Coins{60, 3});
    expectProgress(6, 60);
    EXPECT_GE(store->UnsavedCount(), 1u);
    c = 'G';
    ASSERT_EQ(write(toChild[1], &c, 1), 1);
    int status = 0;
    // The child commits and closes before it exits, so once this returns the lock is gone and the
    // retry cannot race with it.
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(store->RetryUnsaved());
    open();
    expectProgress(6, 60);
}

// Appends to the whole name, so records.db becomes records.db-wal, which is where SQLite keeps the
// write-ahead log. Replacing the extension would give the wrong file.
std::filesystem::path withWal(std::filesystem::path p) {
    p += "-wal";
    return p;
}

// Overwrites one page of the file, as a failing card would.
void damagePage(const std::filesystem::path& file, std::uintmax_t page, std::uintmax_t pageSize) {
    // Opening for both input and output keeps the existing contents; output alone would truncate
    // the file to nothing.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Pages count from 0 here, so page 10 of 4096 bytes starts at byte 40960. SQLite itself counts
    // from 1 and would call that page 11.
    f.seekp(static_cast<std::streamoff>(page * pageSize));
    std::string junk(pageSize, '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// What a separate reader still gets from the damaged file, one key at a time.
std::map<std::string, std::string> readableByKey(const std::filesystem::path& file, int records) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Looks up each key with its own query, so a damaged page costs only the keys whose lookup
    // touches it. One scan over the table would stop at the first error and miss the rest.
    auto probe = [&](const std::string& key) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return;
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // Any result but a row, whether the key is missing or the page is damaged, leaves the key
        // out of the map.
        if (sqlite3_step(st) == SQLITE_ROW) out[key] = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    };
    probe("GameData");
    probe("WalletData");
    for (int i = 0; i < records; ++i) probe(fmt::format("r{:04}", i));
    sqlite3_close(db);
    return out;
}

TEST_F(RecordFaults, DamagedPageMovesTheFileAsideAndCarriesEveryReadableRecord) {
    constexpr int kRecords = 400;
    open();
    saveProgress(33, 999.5);
    // The padding makes the file large enough to damage usefully: 400 records of more than 300
    // bytes exceed 120000 bytes, or 29 pages of 4096.
    for (int i = 0; i < kRecords; ++i) store->SaveText(fmt::format("r{:04}", i), fmt::format("{{\"n\":{},\"pad\":\"{}\"}}", i, std::string(300, 'p')));
    store.reset();  // the last close checkpoints everything into the main file

    auto file = dir.path() / "records.db";
    auto pages = std::filesystem::file_size(file) / 4096;
    ASSERT_GT(pages, 20u);
    // With more than 20 pages the middle one is at least page 10, so page 0 with the database
    // header stays intact and the file still opens as a database.
    damagePage(file, pages / 2, 4096);
    // Taken before the store opens, because that open moves the damaged file away. The result is
    // the yardstick for what the store must carry over.
    auto readable = readableByKey(file, kRecords);
    // The 2 stands for GameData and WalletData. Fewer than 402 hits prove that the damage cost
    // something, and more than 200 that plenty is left to rescue.
    ASSERT_LT(readable.size(), kRecords + 2u) << "the damage must hit some record";
    ASSERT_GT(readable.size(), kRecords / 2u);

    log::Capture capture;
    open();
    EXPECT_TRUE(capture.contains("moved aside"));
    EXPECT_TRUE(anyFileNamed("records.db.corrupt."));
    EXPECT_EQ(store->IntegrityCheck(), "ok");
    for (auto& [key, value] : readable) EXPECT_EQ(store->LoadText(key), value) << key << " was readable and is lost";
    expectProgress(33, 999.5);
    store->Save("GameData", levelRecord(34));
    open();
    expectProgress(34, 999.5);
    EXPECT_FALSE(capture.contains("carried 0"));
}

// Damages the file at one third and two thirds, for example pages 20 and 40 of 60. Reading forward
// to the first error and backward to the last would still miss the records in between.
TEST_F(RecordFaults, RecordsBetweenTwoDamagedAreasAreCarriedToo) {
    constexpr int kRecords = 600;
    open();
    saveProgress(12, 120);
    for (int i = 0; i < kRecords; ++i) store->SaveText(fmt::format("r{:04}", i), fmt::format("{{\"n\":{},\"pad\":\"{}\"}}", i, std::string(300, 'p')));
    store.reset();

    auto file = dir.path() / "records.db";
    auto pages = std::filesystem::file_size(file) / 4096;
    ASSERT_GT(pages, 40u);
    damagePage(file, pages / 3, 4096);
    damagePage(file, 2 * pages / 3, 4096);
    auto readable = readableByKey(file, kRecords);
    ASSERT_LT(readable.size(), kRecords + 2u) << "the damage must hit some record";
    ASSERT_GT(readable.size(), kRecords / 2u);

    log::Capture capture;
    open();
    EXPECT_TRUE(capture.contains("moved aside"));
    std::size_t lost = 0;
    // Counts mismatches instead of checking each one, so a failure gives a single number rather
    // than hundreds of messages.
    for (auto& [key, value] : readable) lost += store->LoadText(key) != value;
    EXPECT_EQ(lost, 0u) << "records on sound pages between the two damaged areas were lost";
    expectProgress(12, 120);
}

TEST_F(RecordFaults, RecordsStillInTheJournalAreCarriedFromADamagedFile) {
    open();
    for (int i = 0; i < 400; ++i) store->SaveText(fmt::format("r{:04}", i), fmt::format("{{\"pad\":\"{}\"}}", std::string(300, 'p')));
    saveProgress(3, 30);
    // Closing the old store moves everything so far into the main file, which then holds level 3
    // and 30 coins.
    open();  // checkpointed into the main file
    saveProgress(4, 40);  // only in the journal
    store->Flush();
    auto file = dir.path() / "records.db";
    // Copies the file and its journal while the store is open, because closing it would merge the
    // journal into the main file and leave nothing to test.
    std::filesystem::copy_file(file, dir.path() / "snapshot.db");
    std::filesystem::copy_file(withWal(file), dir.path() / "snapshot.db-wal");
    store.reset();
    std::filesystem::rename(dir.path() / "snapshot.db", file);
    std::filesystem::rename(dir.path() / "snapshot.db-wal", withWal(file));
    // The shared-memory index would describe the journal of the closed store, not the restored
    // one. SQLite rebuilds it from the journal when it is missing.
    std::filesystem::remove(dir.path() / "records.db-shm");
    damagePage(file, std::filesystem::file_size(file) / 4096 / 2, 4096);
    log::Capture capture;
    open();
    EXPECT_TRUE(capture.contains("moved aside"));
    // The main file alone would give 3 and 30; getting 4 and 40 proves that the journal was read
    // during the rescue.
    expectProgress(4, 40);
}

TEST_F(RecordFaults, InjectedFaultsFailTheMiddleSavesAndLoseNoneOfThem) {
    auto o = faulty();
    // Writes 1 and 2 succeed, 3 to 5 fail and the sixth succeeds. The one-hour retry interval from
    // faulty() keeps background retries from using up the failing attempts.
    o.failWritesAfter = 2;
    o.failWritesFor = 3;
    store = std::make_unique<RecordStore>(dir.path(), o);
    log::Capture capture;
    for (int level = 1; level <= 5; ++level) store->Save("GameData", levelRecord(level));
    // Waiting writes are counted by key, not by attempt: three failed saves of GameData leave one
    // entry, holding the newest level.
    EXPECT_EQ(store->UnsavedCount(), 1u) << "saves 3 to 5 failed";
    EXPECT_EQ(store->Load<Progress>("GameData").level, 5);
    store->Save("WalletData", Coins{7, 3});
    EXPECT_EQ(store->UnsavedCount(), 0u) << "the sixth attempt works and takes the waiting write along";
    EXPECT_TRUE(capture.contains("disk is full"));
    EXPECT_TRUE(capture.contains("saved again"));
    store.reset();
    fault_vfs::reset();
    open();
    expectProgress(5, 7);
}

struct EnvCase {
    const char* value;
    long after, count;
    bool injects;
};

TEST(RecordStoreOptionsEnv, FaultInjectionSettingIsReadStrictly) {
    // A lone number sets the start and leaves the count at 0. Since 0 is a valid start, as in 0:1,
    // the value -1 marks injection as off. Malformed text is refused whole, so 10: and 10:5:2 do
    // not fall back to their leading 10.
    const EnvCase cases[] = {
        {"", -1, 0, false},       {"10", 10, 0, true},    {"10:5", 10, 5, true}, {"0:1", 0, 1, true},
        {"ten", -1, 0, false},    {"10:", -1, 0, false},  {"-3", -1, 0, false},  {"4:x", -1, 0, false},
        {"10:5:2", -1, 0, false},
    };
    log::Capture quiet;
    for (const auto& c : cases) {
        setenv("WEX_RECORDS_FAIL_WRITES", c.value, 1);
        auto o = RecordStoreOptions::fromEnvironment();
        EXPECT_EQ(o.failWritesAfter, c.after) << c.value;
        EXPECT_EQ(o.failWritesFor, c.count) << c.value;
        EXPECT_EQ(!o.vfs.empty(), c.injects) << c.value;
    }
    // Removes the variable so that later tests do not inherit it; an unset variable must act like
    // an empty one.
    unsetenv("WEX_RECORDS_FAIL_WRITES");
    EXPECT_TRUE(RecordStoreOptions::fromEnvironment().vfs.empty());
}

}  // namespace
