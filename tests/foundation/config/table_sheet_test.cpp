// Sheet classes and the store as the game's readers use them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/config/config_sheets.h"
#include "foundation/config/config_tables.h"
#include "tables_copy.h"

using namespace wex;

namespace {

// A row whose hook records the order in which rows were finished.
class Marked : public TableRow {
public:
    // The table_sheet tests need these two names and describe() to treat the class as a row type;
    // the rows themselves are made by hand here and read from no file.
    static constexpr std::string_view kWorkbook = "Test", kSheet = "Marked";
    static void describe(TableSchema<Marked>& s) { s.key("ID", &Marked::ID_); }
    explicit Marked(int id = 0, std::vector<int>* log = nullptr) : ID_(id), log_(log) {}
    void OnAfterSerialized() override {
        // The log is optional: a default-made row holds a null pointer and finishes silently. Rows
        // keep only a raw pointer, so the vector must outlive the finishing call.
        if (log_) log_->push_back(ID_);
    }
    int ID() const { return ID_; }

private:
    int ID_ = 0;
    std::vector<int>* log_ = nullptr;
};

TEST(TableSheet, KeepsOrderAndFailsOutsideItsRows) {
    std::vector<int> finished;
    TableSheetOf<Marked> sheet;
    EXPECT_EQ(sheet.GetDataCount(), 0);
    EXPECT_THROW(sheet.GetData(0), std::out_of_range);

    // Keys 3, 1, 2 are in neither rising nor falling order, so a sheet that sorted its rows would
    // fail the index checks: place 0 must give key 3 and place 2 key 2.
    for (int id : {3, 1, 2}) sheet.AddData(std::make_shared<Marked>(id, &finished));
    ASSERT_EQ(sheet.GetDataCount(), 3);
    EXPECT_EQ(sheet.GetData(0)->ID(), 3);
    EXPECT_EQ(sheet.GetData(2)->ID(), 2);
    EXPECT_THROW(sheet.GetData(3), std::out_of_range) << "an index equal to the count is outside";
    EXPECT_THROW(sheet.GetData(-1), std::out_of_range);

    // The sheet passes the call on to its rows in place order. A row finished twice, left out or
    // taken by key would change the logged sequence.
    sheet.OnAfterSerialized();
    EXPECT_EQ(finished, (std::vector<int>{3, 1, 2}));
}

TEST(TableSheet, ARowOfAnotherClassTakesAnEmptyPlace) {
    TableSheetOf<StarScore> sheet;
    sheet.AddData(std::make_shared<StarScore>());
    // A row that is not a StarScore is stored as null instead of being dropped, so the count is of
    // places and not of usable rows. Readers must check GetData() for null even when the index is
    // in range.
    sheet.AddData(std::make_shared<Guide>());
    sheet.AddData(nullptr);
    ASSERT_EQ(sheet.GetDataCount(), 3);
    EXPECT_NE(sheet.GetData(0), nullptr);
    EXPECT_EQ(sheet.GetData(1), nullptr);
    EXPECT_EQ(sheet.GetData(2), nullptr);
    sheet.OnAfterSerialized();  // skips the empty places

    // Reading through the base class must hand out the same row object, not a second copy of it.
    const TableSheet& base = sheet;
    EXPECT_EQ(base.GetData(0), sheet.GetData(0));
}

TEST(TableSheet, RowsMadeOutsideTheStoreAreZeroAndEmpty) {
    const StarScore score;
    EXPECT_EQ(score.ID(), 0);
    EXPECT_EQ(score.FullMarks(), 0);
    const PropData prop;
    EXPECT_TRUE(prop.ID().empty());
    EXPECT_TRUE(prop.Gear3Size3().empty());
    EXPECT_EQ(prop.MarsSquareGear2(), 0);
    const TwistedWDConfig wd;
    EXPECT_TRUE(wd.keys().empty());
}

class GameStore : public ::testing::Test {
protected:
    void SetUp() override {
        // Level keys out of order, as a designer might leave them after moving rows around.
        tables.write("GameValue/StarScore.csv",
                     "ID,onestar,twostar,threestar,FullMarks,OneDiamond,diamond,gem,raffle,money\n"
                     "3,300,600,900,1000,1,2,0,1,0\n"
                     "1,100,200,300,400,1,2,0,0,0\n"
                     "2,200,400,600,800,1,2,0,1,0\n");
        // Loading comes after the write, so the store holds these three rows while the other
        // sheets are the copied ones.
        store.Load();
    }
    // Must stay declared before the store: members are initialised in order, and the store is made
    // from this folder's path.
    test::TablesCopy tables;
    TableStore store = MakeConfigStore(tables.path());
};

TEST_F(GameStore, ListsKeepSheetOrderAndShareRows) {
    auto first = store.GetList<StarScore>();
    auto second = store.GetList<StarScore>();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->ID(), 3);
    EXPECT_EQ(first[1]->ID(), 1);
    EXPECT_EQ(first[2]->ID(), 2);
    EXPECT_NE(&first, &second);
    first.clear();
    ASSERT_EQ(second.size(), 3u) << "each list is its caller's own";
    auto third = store.GetList<StarScore>();
    // The vectors are separate but their pointers are equal, so a list may be changed freely while
    // the rows in it are common to all callers.
    for (std::size_t i = 0; i < second.size(); ++i) EXPECT_EQ(second[i].get(), third[i].get());

    GameValue_StarScore_Sheet sheet;
    sheet.AddAll(store);
    ASSERT_EQ(sheet.GetDataCount(), 3);
    // Place 1 holds key 1 because the file lists the keys as 3, 1, 2; the argument of GetData() is
    // a place and that of Get() is a key.
    EXPECT_EQ(sheet.GetData(1), store.Get<StarScore>(1).get()) << "the sheet shares the store's rows";
}

TEST_F(GameStore, LookupsByKey) {
    EXPECT_EQ(store.Get<StarScore>(2)->onestar(), 200);
    EXPECT_EQ(store.Get<StarScore>(4), nullptr) << "a level without a row";
    EXPECT_EQ(store.Get<StarScore>(0), nullptr);

    auto red = store.Get<PropData>("Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->ID(), "Red");
    EXPECT_EQ(store.Get<PropData>("red"), nullptr) << "text keys match exactly";
}

TEST(GameStoreFaults, ABrokenSheetStaysAbsentWhileTheOthersLoad) {
    test::TablesCopy tables;
    // Both lines have the key 1. The whole sheet is then rejected, and neither the first nor the
    // second row is kept.
    tables.write("RedWithdrawConfig/HBMultiple.csv", "id,MIN,MAX\n1,1.2,2\n1,1.5,3\n");  // duplicate key
    tables.remove("Cat/Fly.csv");
    TableStore store = MakeConfigStore(tables.path());
    // Load() reports how many sheets came in and does not throw for bad ones: one duplicate key
    // and one missing file give two fewer than the full count.
    EXPECT_EQ(store.Load(), kConfigSheetCount - 2);
    EXPECT_TRUE(store.GetList<HBMultiple>().empty());
    EXPECT_EQ(store.Get<Fly>(1), nullptr);
    EXPECT_FALSE(store.GetList<WithdrawConfig>().empty());
}

TEST(GameStoreFaults, AStoreNeverLoadedAnswersNone) {
    TableStore store = MakeConfigStore();
    EXPECT_TRUE(store.GetList<StarScore>().empty());
    EXPECT_EQ(store.Get<StarScore>(1), nullptr);
    EXPECT_EQ(store.Get<PropData>("Red"), nullptr);
}

}  // namespace
