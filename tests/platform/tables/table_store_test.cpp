/*
 * Exercises TableStore against real CSV files in a temporary directory. Row classes name their
 * file and bind columns in describe; a store registers them, Load parses the files, and Get and
 * GetList hand out shared rows. The tests cover lookup, faulty sheets, reloading and handing a
 * parsed set from one store to another. The shared-read tests start a process-wide read with
 * shareLoad and then change the files, so the keys a store returns reveal whether it took the
 * shared rows or read the disk itself.
 */
#include "platform/tables/table_store.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/storage/temp_dir.h"

using namespace wex;

namespace {

class Score : public TableRow {
public:
    // Together these give the path below the store's root: GameValue/StarScore.csv.
    static constexpr std::string_view kWorkbook = "GameValue", kSheet = "StarScore";
    // Columns are matched by header text, not by position: SetUp writes this sheet as ratio, ID,
    // onestar, while the key is declared first here.
    static void describe(TableSchema<Score>& s) {
        s.key("ID", &Score::ID_);
        s.column("onestar", &Score::onestar_);
        s.column("ratio", &Score::ratio_);
    }
    int ID() const { return ID_; }
    int onestar() const { return onestar_; }
    float ratio() const { return ratio_; }

private:
    friend class TableSchema<Score>;
    int ID_ = 0;
    int onestar_ = 0;
    float ratio_ = 0;
};

// A text-keyed row that covers the remaining cell types: arrays of floats, strings and ints, a
// bool, a double and a string.
class Prop : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "Propxlsx", kSheet = "PropData";
    static void describe(TableSchema<Prop>& s) {
        s.key("ID", &Prop::ID_);
        s.column("Gear1Size1", &Prop::size_);
        s.column("keys", &Prop::keys_);
        s.column("levels", &Prop::levels_);
        s.column("on", &Prop::on_);
        s.column("weight", &Prop::weight_);
        s.column("name", &Prop::name_);
    }
    const std::string& ID() const { return ID_; }
    const std::vector<float>& Gear1Size1() const { return size_; }
    const std::vector<std::string>& keys() const { return keys_; }
    const std::vector<int>& levels() const { return levels_; }
    bool on() const { return on_; }
    double weight() const { return weight_; }
    const std::string& name() const { return name_; }
    // Counting the calls lets tests show that the hook runs once per parsed row, even when two
    // stores share that row.
    void OnAfterSerialized() override { ++afterSerializedCalls; }
    int afterSerializedCalls = 0;

private:
    friend class TableSchema<Prop>;
    std::string ID_;
    std::vector<float> size_;
    std::vector<std::string> keys_;
    std::vector<int> levels_;
    bool on_ = false;
    double weight_ = 0;
    std::string name_;
};

// A sheet in a workbook with a Chinese name, as the game has one.
class Bomb : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "新增的表", kSheet = "炸弹飞现金";
    static void describe(TableSchema<Bomb>& s) {
        s.key("ID", &Bomb::ID_);
        s.column("Min", &Bomb::Min_);
    }
    int ID() const { return ID_; }
    float Min() const { return Min_; }

private:
    friend class TableSchema<Bomb>;
    int ID_ = 0;
    float Min_ = 0;
};

class TableStoreTest : public ::testing::Test {
protected:
    // The data carries the edge cases the tests rely on: Score keys are out of order (30, 10, 20),
    // PropData starts with a byte order mark and has an undeclared "comment" column, and the Laser
    // row leaves several cells empty. Sheets are registered but not loaded, so each test decides
    // when Load runs and can change the files first.
    void SetUp() override {
        dir.write("GameValue/StarScore.csv", "ratio,ID,onestar\n0.5,30,300\n1.5,10,100\n2.5,20,200\n");
        dir.write("Propxlsx/PropData.csv",
                  "\xEF\xBB\xBFID,Gear1Size1,keys,levels,on,weight,name,comment\n"
                  "Bomb,1.5|2|2.5,a|b,,true,0.25,\"炸弹, 大\",ignored\n"
                  "Laser,,,3|4,0,,激光,\n");
        dir.write("新增的表/炸弹飞现金.csv", "ID,Min\n1,0.1\n");
        store.registerSheet<Score>();
        store.registerSheet<Prop>();
        store.registerSheet<Bomb>();
    }
    // Must be declared before store, whose initialiser calls dir.path(); members are initialised
    // in declaration order.
    test::TempDir dir;
    TableStore store{dir.path()};
};

TEST_F(TableStoreTest, GetListKeepsSheetOrderWhateverTheKeys) {
    EXPECT_EQ(store.Load(), 3);
    auto list = store.GetList<Score>();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->ID(), 30);
    EXPECT_EQ(list[1]->ID(), 10);
    EXPECT_EQ(list[2]->ID(), 20);
    EXPECT_EQ(list[0]->onestar(), 300);
    EXPECT_FLOAT_EQ(list[0]->ratio(), 0.5f);
}

TEST_F(TableStoreTest, TwoListsAreDistinctButShareRows) {
    store.Load();
    auto a = store.GetList<Score>();
    auto b = store.GetList<Score>();
    // Clearing one list must leave the other with its three entries, as each call returns a
    // container of its own. The rows behind the lists are the same objects, which the pointer
    // comparison below proves.
    a.clear();
    ASSERT_EQ(b.size(), 3u);
    auto c = store.GetList<Score>();
    for (std::size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i].get(), c[i].get());
    // Key 10 is in the second data row of the file, hence index 1 in sheet order.
    EXPECT_EQ(store.Get<Score>(10).get(), b[1].get());
}

TEST_F(TableStoreTest, GetByIntAndTextKeys) {
    store.Load();
    EXPECT_EQ(store.Get<Score>(20)->onestar(), 200);
    EXPECT_EQ(store.Get<Score>(99), nullptr);
    // 2^40 is outside the range of the int key; the lookup has to answer null for it like for any
    // absent key.
    EXPECT_EQ(store.Get<Score>(std::int64_t{1} << 40), nullptr);
    EXPECT_EQ(store.Get<Score>(std::string("20")), nullptr) << "an int-keyed sheet has no text keys";

    auto bomb = store.Get<Prop>("Bomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->Gear1Size1(), (std::vector<float>{1.5f, 2.0f, 2.5f}));
    EXPECT_EQ(bomb->keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(bomb->levels().empty());
    EXPECT_TRUE(bomb->on());
    EXPECT_DOUBLE_EQ(bomb->weight(), 0.25);
    EXPECT_EQ(bomb->name(), "炸弹, 大");
    EXPECT_EQ(bomb->afterSerializedCalls, 1);

    auto laser = store.Get<Prop>(std::string("Laser"));
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->Gear1Size1().empty());
    EXPECT_EQ(laser->levels(), (std::vector<int>{3, 4}));
    EXPECT_FALSE(laser->on());
    EXPECT_EQ(laser->weight(), 0.0);
    EXPECT_EQ(store.Get<Prop>("Missing"), nullptr);
    // The reverse of the text lookup on Score: a text-keyed sheet has no int keys, so this is null
    // and not an error.
    EXPECT_EQ(store.Get<Prop>(1), nullptr);

    ASSERT_NE(store.Get<Bomb>(1), nullptr);
    EXPECT_FLOAT_EQ(store.Get<Bomb>(1)->Min(), 0.1f);
}

TEST_F(TableStoreTest, UnloadedStoreAnswersNone) {
    EXPECT_FALSE(store.loaded<Score>());
    EXPECT_TRUE(store.GetList<Score>().empty());
    EXPECT_EQ(store.Get<Score>(10), nullptr);
}

TEST_F(TableStoreTest, ExtraColumnIsIgnoredWithAWarning) {
    // The capture has to exist before Load, which is when the warning about the extra column is
    // logged.
    log::Capture capture;
    store.Load();
    EXPECT_TRUE(store.loaded<Prop>());
    ASSERT_TRUE(capture.contains("'comment'"));
    for (const auto& line : capture.lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
}

// One faulty version of StarScore.csv with the fragments its error must contain. Rows are counted
// with the header as row 1, so a fault in the second data row is reported as "row 3".
struct BrokenSheet {
    const char* name;
    const char* text;        // nullptr: no file at all
    const char* reportRow;   // fragment the error line must contain
    const char* reportColumn;
};

void PrintTo(const BrokenSheet& c, std::ostream* os) { *os << c.name; }

class TableStoreBrokenSheet : public ::testing::TestWithParam<BrokenSheet> {};

// Bomb is the healthy control: Load must return 1, keep Bomb usable and log exactly one line, an
// error naming the file, the place and the column or cause. A fault therefore may not stop the
// other sheets, nor produce follow-up messages.
TEST_P(TableStoreBrokenSheet, SheetStaysAbsentOthersLoad) {
    const BrokenSheet& c = GetParam();
    test::TempDir dir;
    // A null text writes no file, while the empty string writes a file of zero bytes; the two
    // cases expect different messages.
    if (c.text) dir.write("GameValue/StarScore.csv", c.text);
    dir.write("新增的表/炸弹飞现金.csv", "ID,Min\n1,0.1\n");
    TableStore store(dir.path());
    store.registerSheet<Score>();
    store.registerSheet<Bomb>();
    log::Capture capture;
    EXPECT_EQ(store.Load(), 1);
    EXPECT_FALSE(store.loaded<Score>());
    EXPECT_TRUE(store.GetList<Score>().empty());
    EXPECT_EQ(store.Get<Score>(1), nullptr);
    EXPECT_TRUE(store.loaded<Bomb>());
    ASSERT_EQ(capture.lines().size(), 1u);
    const auto& line = capture.lines()[0];
    EXPECT_EQ(line.level, log::Level::Error);
    EXPECT_NE(line.text.find("StarScore.csv"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.reportRow), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.reportColumn), std::string::npos) << line.text;
}

// For duplicate_key, key 1 stands in row 2 and again in row 4, and the error must name the later
// row. The empty_key case is needed because cells::parse reads an empty int cell as 0; a key may
// not fall back to that.
INSTANTIATE_TEST_SUITE_P(
    Faults, TableStoreBrokenSheet,
    ::testing::Values(BrokenSheet{"missing_file", nullptr, "missing", "StarScore"},
                      BrokenSheet{"bad_int_cell", "ID,onestar,ratio\n1,10,0.5\n2,ten,0.5\n", "row 3", "'onestar'"},
                      BrokenSheet{"bad_float_cell", "ID,onestar,ratio\n1,10,half\n", "row 2", "'ratio'"},
                      BrokenSheet{"duplicate_key", "ID,onestar,ratio\n1,10,0\n2,20,0\n1,30,0\n", "row 4", "'ID'"},
                      BrokenSheet{"empty_key", "ID,onestar,ratio\n,10,0\n", "row 2", "'ID'"},
                      BrokenSheet{"missing_column", "ID,ratio\n1,0\n", "row 1", "'onestar'"},
                      BrokenSheet{"duplicate_header", "ID,onestar,ratio,ratio\n1,1,0,0\n", "row 1", "'ratio'"},
                      BrokenSheet{"short_row", "ID,onestar,ratio\n1,10\n", "row 2", "cells"},
                      BrokenSheet{"unterminated_quote", "ID,onestar,ratio\n1,\"10,0\n", "row 2", "CSV"},
                      BrokenSheet{"empty_file", "", "row 1", "header"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableStoreTest, LoadReplacesWhatTheStoreHeld) {
    store.Load();
    // Score gets a valid new file and Prop loses its file, so the second Load has to drop old rows
    // both for a sheet that parses and for one that fails.
    dir.write("GameValue/StarScore.csv", "ID,onestar,ratio\n5,50,0\n");
    std::filesystem::remove(dir.path() / "Propxlsx/PropData.csv");
    log::Capture quiet;
    store.Load();
    ASSERT_EQ(store.GetList<Score>().size(), 1u);
    EXPECT_EQ(store.Get<Score>(10), nullptr);
    EXPECT_FALSE(store.loaded<Prop>()) << "a sheet that fails on reload is absent, not stale";
}

TEST_F(TableStoreTest, AdoptedSetIsSharedAndStaysImmutable) {
    store.Load();
    TableStore other(dir.path());
    // Both stores now refer to the same parsed rows. The later store.Load() must therefore put a
    // new set in place and not edit the current one, or key 10 would vanish from other as well.
    other.adopt(store.sheets());
    EXPECT_EQ(other.Get<Score>(10).get(), store.Get<Score>(10).get());
    dir.write("GameValue/StarScore.csv", "ID,onestar,ratio\n5,50,0\n");
    store.Load();
    EXPECT_NE(other.Get<Score>(10), nullptr) << "reloading one store leaves the other's set alone";
    EXPECT_EQ(store.Get<Score>(10), nullptr);
}

// A sheet that no shared read holds.
class Extra : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "GameValue", kSheet = "Extra";
    static void describe(TableSchema<Extra>& s) { s.key("ID", &Extra::id_); }

private:
    friend class TableSchema<Extra>;
    int id_ = 0;
};

// A shared read is process-wide: each test drops what it started.
class TableStoreSharedRead : public TableStoreTest {
protected:
    // TearDown also runs when a failed ASSERT leaves the test body early, so the static state
    // cannot leak into the next test.
    void TearDown() override { TableStore::forgetSharedLoads(); }

    // Changes every file after the shared read, so a store that reads for itself sees the change.
    void rewriteFiles() {
        dir.write("GameValue/StarScore.csv", "ID,onestar,ratio\n5,50,0\n");
        std::filesystem::remove(dir.path() / "Propxlsx/PropData.csv");
    }
};

TEST_F(TableStoreSharedRead, LaterStoresTakeTheParsedSheetsWithoutReadingAgain) {
    store.shareLoad();
    // Waits for the background read to end. Without it the files could be rewritten while they are
    // still being read, and the keys would no longer tell old data from new.
    TableStore::finishSharedLoads();
    rewriteFiles();
    log::Capture capture;
    EXPECT_EQ(store.Load(), 3);
    // Covers two things at once: roots are matched by the directory they mean rather than by
    // spelling, and a store may register fewer sheets than were shared. rewriteFiles removes the
    // CSV but leaves the Propxlsx folder, so this path still exists on disk.
    TableStore props(dir.path() / "Propxlsx" / "..");  // the same root spelt otherwise, one of its sheets
    props.registerSheet<Prop>();
    EXPECT_EQ(props.Load(), 1);
    ASSERT_TRUE(props.loaded<Prop>());
    EXPECT_EQ(props.Get<Prop>("Bomb").get(), store.Get<Prop>("Bomb").get()) << "the rows are parsed once, shared";
    EXPECT_EQ(props.Get<Prop>("Bomb")->afterSerializedCalls, 1);
    EXPECT_NE(store.Get<Score>(10), nullptr);
    // One line from store.Load() and one from props.Load(), since both include PropData.
    EXPECT_EQ(capture.lines().size(), 2u) << "each load still reports the extra column of PropData";
}

TEST_F(TableStoreSharedRead, StoresItDoesNotCoverReadForThemselves) {
    store.shareLoad();
    TableStore::finishSharedLoads();
    rewriteFiles();
    struct Case {
        const char* name;
        std::filesystem::path root;
        bool withUnsharedSheet;
    };
    test::TempDir elsewhere;
    elsewhere.write("GameValue/StarScore.csv", "ID,onestar,ratio\n5,50,0\n");
    dir.write("GameValue/Extra.csv", "ID\n1\n");
    // Key 5 exists just in the rewritten files and key 10 just in the shared rows, so the two
    // lookups show where the data came from.
    for (const Case& c : {Case{"another root", elsewhere.path(), false}, Case{"a sheet it lacks", dir.path(), true}}) {
        TableStore own(c.root);
        own.registerSheet<Score>();
        // A single uncovered sheet is enough to make the store read everything itself: Score is
        // covered by the shared read, yet must still come from the disk.
        if (c.withUnsharedSheet) own.registerSheet<Extra>();
        log::Capture quiet;
        own.Load();
        EXPECT_NE(own.Get<Score>(5), nullptr) << c.name << ": reads today's file";
        EXPECT_EQ(own.Get<Score>(10), nullptr) << c.name;
    }
}

TEST_F(TableStoreSharedRead, FaultsAreReportedByEachLoadWithTheirOwnMessage) {
    dir.write("GameValue/StarScore.csv", "ID,onestar,ratio\n1,10,0.5\n2,ten,0.5\n");
    std::vector<log::Capture::Line> unshared;
    {
        // Takes the reference messages from an ordinary load, which must run before shareLoad or
        // it would be served from the shared sheets. Two lines are expected: the bad int cell in
        // StarScore and the extra column in PropData.
        log::Capture capture;
        TableStore own(dir.path());
        own.registerSheet<Score>();
        own.registerSheet<Prop>();
        own.Load();
        unshared = capture.lines();
    }
    ASSERT_EQ(unshared.size(), 2u);
    log::Capture capture;
    store.shareLoad();
    TableStore::finishSharedLoads();
    EXPECT_TRUE(capture.lines().empty()) << "the worker logs nothing; the loads that take its sheets do";
    for (int load = 0; load < 2; ++load) {
        TableStore taker(dir.path());
        taker.registerSheet<Score>();
        taker.registerSheet<Prop>();
        // Only Prop counts; the faulty Score sheet is absent for every store that takes the shared
        // result.
        EXPECT_EQ(taker.Load(), 1);
        EXPECT_FALSE(taker.loaded<Score>());
    }
    ASSERT_EQ(capture.lines().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(capture.lines()[i].level, unshared[i % 2].level);
        EXPECT_EQ(capture.lines()[i].text, unshared[i % 2].text);
    }
}

TEST_F(TableStoreSharedRead, ALoadBeforeTheReadEndsWaitsForIt) {
    store.shareLoad();
    store.shareLoad();  // covered already: no second read
    TableStore taker(dir.path());
    taker.registerSheet<Score>();
    log::Capture quiet;
    // There is no finishSharedLoads call here on purpose: Load itself has to wait for the read in
    // progress. Once it returns, the files can be rewritten without affecting the shared rows.
    EXPECT_EQ(taker.Load(), 1);
    rewriteFiles();
    TableStore later(dir.path());
    later.registerSheet<Score>();
    later.Load();
    // Equal row pointers prove that both stores took the shared sheet. A store reading for itself
    // would now find key 5 and no key 10.
    EXPECT_EQ(later.Get<Score>(10).get(), taker.Get<Score>(10).get());
}

// Declares two keys, which the schema must refuse.
class BadSchema : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "W", kSheet = "S";
    static void describe(TableSchema<BadSchema>& s) {
        s.key("ID", &BadSchema::id_);
        s.key("Other", &BadSchema::id_);
    }

private:
    int id_ = 0;
};

// The exception comes out of registerSheet, before any Load, so the root directory does not need
// to exist.
TEST(TableSchema, KeyMustComeFirstAndOnlyOnce) {
    TableStore store("unused");
    EXPECT_THROW(store.registerSheet<BadSchema>(), GameError);
}

}  // namespace
