/*
 * Checks the record store's everyday contract: typed values are saved as JSON text under a key and
 * come back equal, also after the store is closed and opened again. A load that finds no record,
 * or one it cannot read, gives defaults and saves them in its place, after setting unreadable text
 * aside under a marked key. Queued saves must be visible at once and keep their order with plain
 * saves and removals. The last tests cover an unusable database file, the default folder and the
 * installed store.
 */
#include "platform/storage/record_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/storage/temp_dir.h"
#include "platform/storage/test_records.h"

using namespace wex;
using wex::test::Progress;

namespace {

class RecordStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::unique_ptr<RecordStore> store = std::make_unique<RecordStore>(dir.path());
    // Closes before opening, so pending writes are finished and the new store starts from the file
    // alone.
    void reopen() {
        store.reset();
        store = std::make_unique<RecordStore>(dir.path());
    }
    // Finds the set-aside copies of a record, whose keys start with the record's key followed by
    // the corrupt marker. The record itself lacks the marker and is not listed.
    std::vector<std::string> sideKeysOf(std::string_view key) {
        std::vector<std::string> out;
        std::string prefix = std::string(key) + std::string(RecordStore::kCorruptMarker);
        for (auto& k : store->Keys())
            if (k.rfind(prefix, 0) == 0) out.push_back(k);
        return out;
    }
};

TEST_F(RecordStoreTest, SavedRecordSurvivesReopenAsReadableJson) {
    Progress p;
    p.level = 42;
    p.name = "小明";
    p.stars = {3, 2, 1};
    p.coins = 12.5;
    store->Save("PlayerData_NoMain", p);
    reopen();
    EXPECT_EQ(store->Load<Progress>("PlayerData_NoMain"), p);
    auto text = store->LoadText("PlayerData_NoMain");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"level\":42"), std::string::npos) << *text;
    EXPECT_NE(text->find("\"name\":\"小明\""), std::string::npos) << *text;
    EXPECT_EQ(store->file(), dir.path() / "records.db");
}

TEST_F(RecordStoreTest, MissingRecordBecomesDefaultsSavedAtOnce) {
    EXPECT_FALSE(store->Has("SignData_Key"));
    // Load writes the defaults as a side effect, which is why the key exists after the reopen;
    // TryLoad does not do this.
    EXPECT_EQ(store->Load<Progress>("SignData_Key"), Progress{});
    reopen();
    EXPECT_TRUE(store->Has("SignData_Key"));
}

TEST_F(RecordStoreTest, TryLoadOfMissingRecordSavesNothing) {
    EXPECT_FALSE(store->TryLoad<Progress>("LargeCashData_key"));
    EXPECT_FALSE(store->Has("LargeCashData_key"));
}

// Fields missing from the stored record take their defaults, and that alone must not count as
// unreadable, hence no side key.
TEST_F(RecordStoreTest, RecordFromOlderBuildKeepsItsFieldsAndGainsDefaults) {
    store->Save("k", test::ProgressV1{7, "x"});
    Progress p = store->Load<Progress>("k");
    EXPECT_EQ(p.level, 7);
    EXPECT_EQ(p.name, Progress{}.name);
    EXPECT_TRUE(p.sound);
    EXPECT_TRUE(sideKeysOf("k").empty());
}

// Key and value both try to close a quoted string and start a new statement. Two remaining keys
// show that neither the table nor its rows were touched.
TEST_F(RecordStoreTest, KeysAndTextsNeverReachSqlAsCode) {
    const std::string key = "a'); DROP TABLE records; --";
    Progress p;
    p.name = "Robert'); DELETE FROM records; --\"";
    store->Save(key, p);
    store->Save("other", Progress{});
    EXPECT_EQ(store->Load<Progress>(key), p);
    EXPECT_EQ(store->Keys().size(), 2u);
}

TEST_F(RecordStoreTest, RemoveDeletesTheRecord) {
    store->Save("GAME_WEIXINDATA", Progress{});
    store->Remove("GAME_WEIXINDATA");
    EXPECT_FALSE(store->Has("GAME_WEIXINDATA"));
    reopen();
    EXPECT_FALSE(store->Has("GAME_WEIXINDATA"));
}

// The JSON library throws on invalid UTF-8 by default when writing text. Only the part before the
// bad bytes is compared, so the form of the replacement is left open.
TEST_F(RecordStoreTest, InvalidUtf8InATextFieldIsReplacedNotFatal) {
    Progress p;
    p.name = "bad\xFF\xFEname";
    store->Save("k", p);
    EXPECT_EQ(store->Load<Progress>("k").name.substr(0, 3), "bad");
}

struct Unreadable {
    const char* name;
    const char* text;
};
void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

class RecordStoreUnreadable : public RecordStoreTest, public ::testing::WithParamInterface<Unreadable> {};

// Stores the text raw, bypassing the JSON writer, then loads it as a typed record. The original
// must survive byte for byte under a side key, and the log must name the key without quoting the
// content.
TEST_P(RecordStoreUnreadable, IsKeptAsideLoggedWithoutContentThenReplaced) {
    store->SaveText("redDataKey", GetParam().text);
    log::Capture capture;
    EXPECT_EQ(store->Load<Progress>("redDataKey"), Progress{});

    auto sides = sideKeysOf("redDataKey");
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_EQ(store->LoadText(sides[0]), GetParam().text) << "the unreadable bytes are kept as they were";
    EXPECT_EQ(store->TryLoad<Progress>("redDataKey"), Progress{}) << "defaults were saved in its place";

    // The capture began after the raw save, so this one line stands for both loads: the second
    // finds the saved defaults and has nothing to report.
    ASSERT_EQ(capture.lines().size(), 1u);
    const auto& line = capture.lines()[0];
    EXPECT_EQ(line.level, log::Level::Error);
    EXPECT_NE(line.text.find("redDataKey"), std::string::npos);
    EXPECT_EQ(line.text.find("PRIVATE"), std::string::npos) << "record content leaked into the log: " << line.text;
}

// Includes valid JSON that does not fit the type. For example, 4294967297 is 2^32 + 1 and would
// turn into 1 if cut to 32 bits, and 2.5 would lose its fraction, so both must be refused rather
// than converted.
INSTANTIATE_TEST_SUITE_P(Faults, RecordStoreUnreadable,
                         ::testing::Values(Unreadable{"not_json", "{\"name\":\"PRIVATE-13800138000\""},
                                           Unreadable{"garbage", "PRIVATE garbage"},
                                           Unreadable{"empty", ""},
                                           Unreadable{"wrong_field_type", "{\"level\":\"PRIVATE\"}"},
                                           Unreadable{"wrong_shape", "[\"PRIVATE\", 1]"},
                                           Unreadable{"empty_array", "[]"},
                                           Unreadable{"null", "null"},
                                           Unreadable{"bare_number", "5"},
                                           Unreadable{"bare_text", "\"PRIVATE\""},
                                           Unreadable{"number_too_big", "{\"level\": 1e300, \"name\":\"PRIVATE\"}"},
                                           Unreadable{"int_overflow", "{\"level\": 4294967297}"},
                                           Unreadable{"fraction_in_int", "{\"stars\": [1, 2.5]}"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second bad text needs a side key of its own; a name built from the record key alone would
// overwrite the first copy.
TEST_F(RecordStoreTest, TwoUnreadableCopiesInARowBothSurvive) {
    log::Capture quiet;
    store->SaveText("k", "{");
    store->Load<Progress>("k");
    store->SaveText("k", "}");
    store->Load<Progress>("k");
    EXPECT_EQ(sideKeysOf("k").size(), 2u);
}

// The slot keys take turns by i % 3, so their last writes are 198 for slot0, 199 for slot1 and 200
// for slot2. An older queued save landing late would show up as a smaller level.
TEST_F(RecordStoreTest, AsyncSavesAreVisibleAtOnceAndWrittenInOrder) {
    Progress p;
    for (int i = 1; i <= 200; ++i) {
        p.level = i;
        store->SaveAsync("SevenWithdrawDataMgr", p);
        store->SaveAsync("slot" + std::to_string(i % 3), p);
        ASSERT_EQ(store->Load<Progress>("SevenWithdrawDataMgr").level, i) << "read-your-writes";
    }
    reopen();  // closing writes whatever was still pending
    EXPECT_EQ(store->Load<Progress>("SevenWithdrawDataMgr").level, 200);
    EXPECT_EQ(store->Load<Progress>("slot0").level, 198);
    EXPECT_EQ(store->Load<Progress>("slot1").level, 199);
    EXPECT_EQ(store->Load<Progress>("slot2").level, 200);
}

TEST_F(RecordStoreTest, PlainSaveIsNotOvertakenByAnEarlierAsyncSave) {
    Progress p;
    p.level = 1;
    store->SaveAsync("k", p);
    p.level = 2;
    store->Save("k", p);
    EXPECT_EQ(store->Load<Progress>("k").level, 2);
    p.level = 3;
    store->SaveAsync("k", p);
    // Removes the key while the level 3 save may still be queued. The reopen finishes pending
    // work, so a save that outlived the removal would bring the key back.
    store->Remove("k");
    reopen();
    EXPECT_FALSE(store->Has("k"));
}

TEST_F(RecordStoreTest, DatabaseRunsInWalModeWithCleanIntegrity) {
    store->Save("k", Progress{});
    EXPECT_EQ(store->IntegrityCheck(), "ok");
    // WAL mode is recorded in the database file, so a separate connection can see it without
    // asking the store.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store->file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(RecordStoreFile, UnusableDatabaseFileIsMovedAsideAndReplaced) {
    test::TempDir dir;
    // Two pages' worth of plain text has no SQLite header, so the file as a whole cannot be opened
    // as a database.
    dir.write("records.db", std::string(8192, 'x'));
    log::Capture capture;
    RecordStore store(dir.path());
    store.Save("k", Progress{});
    EXPECT_EQ(store.Load<Progress>("k"), Progress{});
    EXPECT_TRUE(capture.contains("moved aside"));
    int asides = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("records.db.corrupt.", 0) == 0) ++asides;
    EXPECT_EQ(asides, 1);
}

TEST(RecordStoreFile, DefaultFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(RecordStore::defaultDataDir(), std::filesystem::path("/tmp/xdg-test/wexaloo"));
    // A relative path must be ignored, as it would make the data folder depend on the current
    // directory.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_NE(RecordStore::defaultDataDir(), std::filesystem::path("relative/ignored/wexaloo"));
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// Needs a process with no store installed by an earlier test. The inner scope destroys the store,
// which must also clear the installed pointer, or current() would hand out a dead object.
TEST(RecordStoreFile, CurrentStoreIsInstalledByTheApp) {
    test::TempDir dir;
    EXPECT_EQ(RecordStore::currentOrNull(), nullptr);
    EXPECT_THROW(RecordStore::current(), GameError);
    {
        RecordStore store(dir.path());
        RecordStore::setCurrent(&store);
        EXPECT_EQ(&RecordStore::current(), &store);
    }
    EXPECT_EQ(RecordStore::currentOrNull(), nullptr) << "a closed store does not stay installed";
}

}  // namespace
