// The shipped sheets against what their readers rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/config/config_sheets.h"
#include "foundation/config/config_tables.h"

using namespace wex;

namespace {

// Loads the shipped config sheets into one static TableStore per test suite and checks the values
// that lookups over them depend on: key order, bounds, flags and matches between sheets. The store
// is built before a suite's first test and deleted after its last, so tests only read it, through
// store() or the typed lists from rows(). EverySheet runs one test per sheet class and fills that
// class from the store. RewardExamples adds a band lookup and a value level lookup, then works
// reward sums through with fixed inputs.
class ShippedSheets : public ::testing::Test {
protected:
    // Runs once per suite, not once per test. A typed suite counts as one suite for each type in
    // its list, so the store is loaded anew for every sheet class.
    static void SetUpTestSuite() {
        store_ = new TableStore(MakeConfigStore());
        // The result of Load is kept because it is compared with the expected number of sheets in
        // a later test.
        loaded_ = store_->Load();
    }
    static void TearDownTestSuite() {
        delete store_;
        // The next suite reuses this static pointer, so it goes back to null instead of pointing
        // at the deleted store.
        store_ = nullptr;
    }
    static const TableStore& store() { return *store_; }

    // Returns the list by value. A caller that needs both begin() and end() must hold one result
    // in a local, since two calls give two different vectors.
    template <class Row>
    static std::vector<std::shared_ptr<const Row>> rows() {
        return store_->GetList<Row>();
    }

    // The keys in sheet order, for sheets whose readers walk or count positions.
    template <class Row, class KeyOf>
    static std::vector<int> keys(KeyOf keyOf) {
        std::vector<int> out;
        for (const auto& r : rows<Row>()) out.push_back(keyOf(*r));
        return out;
    }

    // Builds the reference for the key checks: oneTo(3) is {1, 2, 3} and oneTo(0) is empty. A
    // negative n must not be passed, as the cast to size_t would turn it into a huge size.
    static std::vector<int> oneTo(int n) {
        std::vector<int> v(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i + 1;
        return v;
    }

    static inline TableStore* store_ = nullptr;
    static inline int loaded_ = 0;
};

// Every sheet loads (a missing file, bad cell or duplicate key would leave it absent) and holds rows.
template <class Sheet>
class EverySheet : public ShippedSheets {};

using AllSheets = ::testing::Types<
    Cat_Fly_Sheet, Cat_TaskGet_Sheet, GameValue_Share_Sheet, GameValue_StarScore_Sheet, GuideData_Guide_Sheet,
    MainConfig_EcpmConfig_Sheet, MainConfig_LargeCashConfig_Sheet, MainConfig_LoteryEcpmConfig_Sheet,
    MainConfig_LoteryFillConfig_Sheet, MainConfig_LotteryConfig_Sheet, MainConfig_RandomName_Sheet,
    MainConfig_RedValueConfig_Sheet, MainConfig_SevenWithDrawConfig_Sheet, MainConfig_SignRedConfig_Sheet,
    MainConfig_VedioConfig_Sheet, PiggyBankConfig_PiggBankKeys_Sheet, PiggyBankConfig_PiggyBankSection_Sheet,
    Propxlsx_PropData_Sheet, RedWithdrawConfig_DynamicRedConfig_Sheet, RedWithdrawConfig_HBMultiple_Sheet,
    RedWithdrawConfig_LuckyConfig_Sheet, RedWithdrawConfig_LuckySection_Sheet,
    RedWithdrawConfig_RedSchduleSection_Sheet, RedWithdrawConfig_RedSection_Sheet,
    RedWithdrawConfig_VideoDamping_Sheet, RedWithdrawConfig_WithdrawConfig_Sheet,
    RedWithdrawConfig_WithdrawDamping_Sheet, TwistedConfig_DebrisConfig_Sheet,
    TwistedConfig_ScheduleConfig_Sheet, TwistedConfig_TaskConfig_Sheet, TwistedConfig_TwistedWDConfig_Sheet,
    新增的表_炸弹飞现金_Sheet>;
TYPED_TEST_SUITE(EverySheet, AllSheets);

TYPED_TEST(EverySheet, LoadsWithRowsIntoItsSheetClass) {
    TypeParam sheet;
    // The this-> is required: store() comes from a base class that depends on the type parameter,
    // so the bare name would not be found there.
    sheet.AddAll(this->store());
    // Without this check a sheet with no rows would pass, because the loop below would have
    // nothing to look at.
    EXPECT_GT(sheet.GetDataCount(), 0);
    for (int i = 0; i < sheet.GetDataCount(); ++i) EXPECT_NE(sheet.GetData(i), nullptr) << "row " << i;
}

// The expected number comes from the config header, while the type list above is kept by hand. A
// new sheet class has to be added to that list to get its own row check.
TEST_F(ShippedSheets, AllThirtyTwoLoad) {
    EXPECT_EQ(loaded_, kConfigSheetCount);
}

// Compares the whole key list with 1..n, which catches gaps, duplicates and wrong order in one
// step. Keys {1, 3, 2} have the right count but still differ from {1, 2, 3}.
TEST_F(ShippedSheets, SheetsReadByPositionOrCountHaveKeysOneToN) {
    struct Case {
        const char* sheet;
        std::vector<int> keys;
        int expectedCount;  // 0: any count
    };
    // Each entry brings its own lambda because the key getter differs by sheet: ID, id, Day or
    // CoinNum. All the key lists are read before the first check runs.
    const Case cases[] = {
        {"StarScore (levels)", keys<StarScore>([](const StarScore& r) { return r.ID(); }), 315},
        {"Guide (levels)", keys<Guide>([](const Guide& r) { return r.ID(); }), 315},
        {"SignRedConfig (cycle days)", keys<SignRedConfig>([](const SignRedConfig& r) { return r.ID(); }),
         15},
        {"SevenWithDrawConfig (days)",
         keys<SevenWithDrawConfig>([](const SevenWithDrawConfig& r) { return r.Day(); }), 7},
        {"LargeCashConfig (steps)",
         keys<LargeCashConfig>([](const LargeCashConfig& r) { return r.CoinNum(); }), 0},
        {"LotteryConfig (wheel slots)", keys<LotteryConfig>([](const LotteryConfig& r) { return r.ID(); }),
         8},
        {"Share (gem draw)", keys<Share>([](const Share& r) { return r.ID(); }), 0},
        {"TaskConfig (capsule tasks)", keys<TaskConfig>([](const TaskConfig& r) { return r.id(); }), 0},
        {"DynamicRedConfig (value levels)",
         keys<DynamicRedConfig>([](const DynamicRedConfig& r) { return r.id(); }), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        // An empty list equals oneTo(0), so the comparison below would accept an empty sheet if
        // this did not stop it first.
        ASSERT_FALSE(c.keys.empty());
        if (c.expectedCount) {
            EXPECT_EQ(static_cast<int>(c.keys.size()), c.expectedCount);
        }
        EXPECT_EQ(c.keys, oneTo(static_cast<int>(c.keys.size())));
    }
}

TEST_F(ShippedSheets, StarScoresAreOrderedAndRiseWithTheLevel) {
    auto list = rows<StarScore>();
    // Stops the test on a wrong count, which also guarantees that front() and back() below have a
    // row to return.
    ASSERT_EQ(list.size(), 315u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const StarScore& r = *list[i];
        SCOPED_TRACE("level " + std::to_string(r.ID()));
        EXPECT_GT(r.onestar(), 0);
        EXPECT_LT(r.onestar(), r.twostar());
        EXPECT_LT(r.twostar(), r.threestar());
        // Equality is allowed here, unlike between the star thresholds: three stars may need
        // exactly the full score.
        EXPECT_LE(r.threestar(), r.FullMarks()) << "three stars must fit on the star bar";
        EXPECT_GT(r.FullMarks(), 0) << "the star bar divides by FullMarks";
        EXPECT_GE(r.diamond(), r.OneDiamond());
        for (int flag : {r.gem(), r.raffle(), r.money()}) EXPECT_TRUE(flag == 0 || flag == 1);
        // The first level has no predecessor. From the second on, neighbouring levels may share a
        // threshold, but one and three stars may never get cheaper.
        if (i > 0) {
            const StarScore& prev = *list[i - 1];
            EXPECT_GE(r.onestar(), prev.onestar());
            EXPECT_GE(r.threestar(), prev.threestar());
        }
    }
    // The neighbour checks would also accept a flat sheet, so this demands a real climb: the last
    // level's one-star score must be more than twice the first level's.
    EXPECT_GT(list.back()->onestar(), 2 * list.front()->onestar());
    EXPECT_GT(std::count_if(list.begin(), list.end(), [](const auto& r) { return r->raffle() == 1; }), 10);
}

// Looks only at the contents of the rows. That there are 315 of them, with keys in order, is held
// by the key test above.
TEST_F(ShippedSheets, EveryLevelHasAGuideWithPicturesAndText) {
    for (const auto& g : rows<Guide>()) {
        SCOPED_TRACE("level " + std::to_string(g->ID()));
        EXPECT_FALSE(g->SpriteName1().empty());
        EXPECT_FALSE(g->SpriteName2().empty());
        EXPECT_FALSE(g->Des1().empty());
    }
}

TEST_F(ShippedSheets, WithdrawTiersAreTheRedCoinTiers) {
    struct Tier {
        float gold;
        int cost;
        int perDay;  // the wallet's daily quota of the tier
    };
    const std::vector<Tier> expected = {{0.3f, 3000, 5}, {0.4f, 4000, 5}, {0.5f, 5000, 3},
                                        {1, 10000, 1},   {10, 100000, 1}, {100, 1000000, 1}};
    // Only rows of withdrawType 2 are compared. They keep their sheet order, so the order of the
    // expected list matters too.
    std::vector<std::shared_ptr<const WithdrawConfig>> redCoin;
    for (const auto& r : rows<WithdrawConfig>())
        if (r->withdrawType() == 2) redCoin.push_back(r);
    // The loop below indexes redCoin by the positions of the expected list, so a shorter list has
    // to end the test here.
    ASSERT_EQ(redCoin.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("tier " + std::to_string(i));
        EXPECT_FLOAT_EQ(redCoin[i]->gold(), expected[i].gold);
        EXPECT_EQ(redCoin[i]->cost(), expected[i].cost);
        // Rounds before converting because a value such as 0.3 has no exact float form; a product
        // just under 3000 would be cut to 2999 by a plain cast. The rule is 10000 coins per unit
        // of gold, so 0.5 costs 5000.
        EXPECT_EQ(redCoin[i]->cost(), static_cast<int>(std::lround(redCoin[i]->gold() * 10000)));
        EXPECT_EQ(redCoin[i]->dayCashNum(), expected[i].perDay);
        EXPECT_FALSE(redCoin[i]->key().empty());
    }
}

TEST_F(ShippedSheets, PiggyBankHasAKeyForEachTier) {
    // The tiers are compared as text, so the cell must be spelled exactly like this; "0.30" would
    // not match "0.3".
    for (const char* tier : {"0.3", "0.4", "0.5"}) {
        auto list = rows<PiggBankKeys>();
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r->money() == tier; });
        // Has to be an ASSERT: the next line dereferences the iterator.
        ASSERT_NE(it, list.end()) << tier;
        EXPECT_FALSE((*it)->key().empty()) << tier;
    }
}

TEST_F(ShippedSheets, PropDataCoversEveryPropColour) {
    for (const char* colour : {"Red", "Yellow", "Blue", "Green", "Orange", "Cyan", "Pink", "Purple"}) {
        SCOPED_TRACE(colour);
        // PropData is keyed by text, so the colour is turned into a std::string; sheets such as
        // DynamicRedConfig are looked up with an int.
        auto row = store().Get<PropData>(std::string(colour));
        ASSERT_NE(row, nullptr);
        const PropData& p = *row;
        // Holds pointers to the row's own vectors instead of copies. They stay valid because the
        // shared pointer named row lives to the end of the loop body.
        const std::vector<float>* ranges[] = {
            &p.Gear1Size1(),      &p.Gear1Size2(),      &p.Gear1Size3(),      &p.Gear2Size1(),
            &p.Gear2Size2(),      &p.Gear2Size3(),      &p.Gear3Size1(),      &p.Gear3Size2(),
            &p.Gear3Size3(),      &p.GBombGear1Size1(), &p.GBombGear1Size2(), &p.GBombGear1Size3(),
            &p.GBombGear2Size1(), &p.GBombGear2Size2(), &p.GBombGear2Size3(), &p.GBombGear3Size1(),
            &p.GBombGear3Size2(), &p.GBombGear3Size3()};
        for (const auto* r : ranges) {
            ASSERT_FALSE(r->empty()) << "every prop reads element 0";
            for (float v : *r) EXPECT_GT(v, 0);
        }
        const float scalars[] = {p.ShackLevel11(), p.ShackLevel12(), p.ShackLevel13(), p.ShackLevel21(),
                                 p.ShackLevel22(), p.ShackLevel23(), p.ShackLevel31(), p.ShackLevel32(),
                                 p.ShackLevel33(), p.ShackTime11(),  p.ShackTime12(),  p.ShackTime13(),
                                 p.ShackTime21(),  p.ShackTime22(),  p.ShackTime23(),  p.ShackTime31(),
                                 p.ShackTime32(),  p.ShackTime33(),  p.Effect11(),     p.Effect12(),
                                 p.Effect13(),     p.Effect21(),     p.Effect22(),     p.Effect23(),
                                 p.Effect31(),     p.Effect32(),     p.Effect33()};
        for (float v : scalars) EXPECT_GT(v, 0);
        // Each gear covers at least 1, and the two checks below keep a higher gear from covering
        // less than a lower one. Equal values pass.
        for (int n : {p.MarsSquareGear1(), p.MarsSquareGear2(), p.MarsSquareGear3()}) EXPECT_GE(n, 1);
        EXPECT_LE(p.MarsSquareGear1(), p.MarsSquareGear2());
        EXPECT_LE(p.MarsSquareGear2(), p.MarsSquareGear3());
    }
    // No row named Default exists, so a lookup with an unknown colour gets null and cannot count
    // on a fallback row.
    EXPECT_EQ(store().Get<PropData>(std::string("Default")), nullptr);
}

// Red and Orange carry two-element sizes at the first two gears, whereas at gear three only
// element 0 is compared.
TEST_F(ShippedSheets, BombsHaveBandsAtGearsOneAndTwoAndACircleAtThree) {
    for (const char* colour : {"Red", "Orange"}) {
        SCOPED_TRACE(colour);
        auto p = store().Get<PropData>(std::string(colour));
        ASSERT_NE(p, nullptr);
        for (const auto* band : {&p->Gear1Size1(), &p->Gear1Size2(), &p->Gear1Size3(), &p->Gear2Size1(),
                                 &p->Gear2Size2(), &p->Gear2Size3()}) {
            // Guards the reads of elements 0 and 1 on the next line.
            ASSERT_EQ(band->size(), 2u) << "a band is a width and a height";
            EXPECT_GT((*band)[0], (*band)[1]);
        }
        EXPECT_LT(p->Gear3Size1()[0], p->Gear3Size3()[0]) << "bigger sizes blast wider";
    }
    auto light = store().Get<PropData>(std::string("Cyan"));
    ASSERT_NE(light, nullptr);
    // The cast drops the fraction, so 0.9 would become 0 and fail although it is positive.
    EXPECT_GE(static_cast<int>(light->Gear1Size1()[0]), 1) << "a light ball bounces at least once";
}

// Band sheets: a lookup takes the first row whose upper bound is above the measure, so the upper
// bounds must rise in sheet order, and each band should start where the one before ended.
TEST_F(ShippedSheets, BandSheetsAreSortedAndDoNotOverlap) {
    // The lower bound belongs to the band and the upper one does not. Both are doubles so that
    // sheets with int and float columns fit the same check.
    struct Band {
        double lo, hi;
    };
    // Turns the rows of any sheet into bands through two getters, which lets one loop check sheets
    // whose columns have different names.
    auto bandsOf = [](auto list, auto lo, auto hi) {
        std::vector<Band> out;
        for (const auto& r : list) out.push_back({static_cast<double>(lo(*r)), static_cast<double>(hi(*r))});
        return out;
    };
    struct Case {
        const char* sheet;
        std::vector<Band> bands;
    };
    const Case cases[] = {
        {"EcpmConfig",
         bandsOf(rows<EcpmConfig>(), std::mem_fn(&EcpmConfig::EcpmMin), std::mem_fn(&EcpmConfig::EcpmMax))},
        {"VedioConfig", bandsOf(rows<VedioConfig>(), std::mem_fn(&VedioConfig::VedioMin),
                                std::mem_fn(&VedioConfig::VedioMax))},
        {"RedValueConfig", bandsOf(rows<RedValueConfig>(), std::mem_fn(&RedValueConfig::WxMin),
                                   std::mem_fn(&RedValueConfig::WxMax))},
        {"LoteryEcpmConfig", bandsOf(rows<LoteryEcpmConfig>(), std::mem_fn(&LoteryEcpmConfig::EcpmMin),
                                     std::mem_fn(&LoteryEcpmConfig::EcpmMax))},
        {"LoteryFillConfig", bandsOf(rows<LoteryFillConfig>(), std::mem_fn(&LoteryFillConfig::WxMin),
                                     std::mem_fn(&LoteryFillConfig::WxMax))},
        {"Fly", bandsOf(rows<Fly>(), std::mem_fn(&Fly::Min), std::mem_fn(&Fly::Max))},
        {"炸弹飞现金",
         bandsOf(rows<炸弹飞现金>(), std::mem_fn(&炸弹飞现金::Min), std::mem_fn(&炸弹飞现金::Max))},
        {"VideoDamping",
         bandsOf(rows<VideoDamping>(), std::mem_fn(&VideoDamping::min), std::mem_fn(&VideoDamping::max))},
        {"WithdrawDamping", bandsOf(rows<WithdrawDamping>(), std::mem_fn(&WithdrawDamping::min),
                                    std::mem_fn(&WithdrawDamping::max))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        ASSERT_FALSE(c.bands.empty());
        // Starting at 0 leaves no measure from zero up to the first bound outside the described
        // range.
        EXPECT_EQ(c.bands.front().lo, 0);
        for (std::size_t i = 0; i < c.bands.size(); ++i) {
            // Strictly less, since a band with equal ends contains no value.
            EXPECT_LT(c.bands[i].lo, c.bands[i].hi) << "band " << i;
            if (i > 0) {
                // Bounds must meet exactly. With bands 0 to 100 and 100 to 200, a measure of 100
                // belongs to the second; a next band starting at 101 would leave a hole.
                EXPECT_EQ(c.bands[i].lo, c.bands[i - 1].hi) << "band " << i;
            }
        }
    }
}

// The factors behind the eCPM-scaled rewards, looked up the way the reward operations do.
class RewardExamples : public ShippedSheets {
protected:
    // Takes the first row whose upper bound is strictly above the measure, or the last row if
    // there is none. With bounds 100, 200 and 500, a measure of 100 gives the second row and 600
    // the third. The sheet must hold at least one row for the fallback.
    template <class Row, class Upper>
    static std::shared_ptr<const Row> band(double measure, Upper upper) {
        auto list = rows<Row>();
        for (const auto& r : list)
            if (static_cast<double>(upper(*r)) > measure) return r;
        return list.back();
    }
    // Picks the id of the last row whose threshold is at most v, reading value1 below 20 videos
    // and value2 from 20 on.
    static int valueLevel(int videos, float v) {
        auto list = rows<DynamicRedConfig>();
        // Walks backwards so that the highest reached level wins; going forwards, the lowest one
        // would match first and hide the others.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if ((videos < 20 ? (*it)->value1() : (*it)->value2()) <= v) return (*it)->id();
        return 3;  // unchanged from the starting level 2
    }
};

TEST_F(RewardExamples, OneEnvelopeAtEcpmSixtyAfterOneVideo) {
    const float v = band<VedioConfig>(1, std::mem_fn(&VedioConfig::VedioMax))->GetNum();
    const float h = band<RedValueConfig>(4000, std::mem_fn(&RedValueConfig::WxMax))->GetNum();
    auto ecpmBand = band<EcpmConfig>(60, std::mem_fn(&EcpmConfig::EcpmMax));
    EXPECT_FLOAT_EQ(v, 1.2f);
    EXPECT_FLOAT_EQ(h, 0.8f);
    EXPECT_FLOAT_EQ(ecpmBand->RewNum(), 2.5f);
    EXPECT_FLOAT_EQ(ecpmBand->NorNum(), 3);
    // The constant is NorNum less 1 for the one video, here 3 - 1 = 2, and is held at 0 so that it
    // can't lower the reward.
    const float c = std::max(ecpmBand->NorNum() - 1.0f, 0.0f);
    // The product is built up in separate float steps, and regrouping them could change the
    // rounding just before the cut to a whole number.
    float p = v * h;
    p = p * 60.0f;
    p = p * (ecpmBand->RewNum() + c);
    EXPECT_EQ(static_cast<int>(p), 259);
}

TEST_F(RewardExamples, EcpmBandEdges) {
    struct Case {
        double ecpm;
        int row;
    };
    // Covers both sides of a bound: 99.5 is still in row 1 while 100 is in row 2. The last bound
    // is 500, so 500 and 600 match no row and come back as row 3 through the fallback.
    for (const Case& c :
         {Case{0, 1}, Case{99.5, 1}, Case{100, 2}, Case{499, 3}, Case{500, 3}, Case{600, 3}}) {
        EXPECT_EQ(band<EcpmConfig>(c.ecpm, std::mem_fn(&EcpmConfig::EcpmMax))->ID(), c.row) << c.ecpm;
    }
    auto list = rows<EcpmConfig>();
    std::vector<int> upper;
    for (const auto& r : list) upper.push_back(r->EcpmMax());
    EXPECT_EQ(upper, (std::vector<int>{100, 200, 500}));
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const auto& r) { return r->NorNum() == 5; }))
        << "a constant of 5 that seven videos use up";
}

TEST_F(RewardExamples, ValueLevelsAndTheirCaps) {
    // With 12 videos the value1 thresholds apply. They are inclusive: 59 stays at level 1 and 60
    // reaches level 2.
    EXPECT_EQ(valueLevel(12, 130), 3);
    EXPECT_EQ(valueLevel(12, 59), 1);
    EXPECT_EQ(valueLevel(12, 60), 2);
    auto start = store().Get<DynamicRedConfig>(3);
    ASSERT_NE(start, nullptr) << "the starting value level 2 needs the row with key 3";
    // Starting from 0 makes the first level's daily limit positive as well; after that each limit
    // must be strictly higher than the one before.
    float previous = 0;
    for (const auto& r : rows<DynamicRedConfig>()) {
        EXPECT_GT(r->dayWD(), previous) << "a higher value level may withdraw more a day";
        previous = r->dayWD();
    }
}

TEST_F(ShippedSheets, RewardRowsAreUsable) {
    for (const auto& m : rows<HBMultiple>()) {
        EXPECT_GE(m->MIN(), 1) << m->id();
        EXPECT_LE(m->MIN(), m->MAX()) << m->id();
    }
    for (const auto& n : rows<RandomName>()) EXPECT_FALSE(n->Name().empty()) << n->ID();
    for (const auto& t : rows<TaskGet>()) EXPECT_GT(t->GetM(), 0) << t->ID();

    // Limits are running totals, so a prize's share is its limit less the previous one. Limits of
    // 20, 20 and 100 would give the second prize no share at all, which this check permits.
    int limit = 0;
    for (const auto& l : rows<LotteryConfig>()) {
        EXPECT_GE(l->weightLimit(), limit) << "the draw walks cumulative limits, prize " << l->ID();
        limit = l->weightLimit();
    }
    // After the loop this holds the last prize's limit, which has to close the range at 100.
    EXPECT_EQ(limit, 100);

    float total = 0;
    for (const auto& s : rows<LargeCashConfig>()) {
        EXPECT_GT(s->AD(), 0);
        EXPECT_LE(s->ADmin(), s->AD());
        EXPECT_GE(s->ADmax(), s->AD());
        total += s->AD();
        // Total must equal the sum of AD up to and including this step. The tolerance is there
        // because repeated float additions collect small rounding errors.
        EXPECT_NEAR(s->Total(), total, 1e-3) << "step " << s->CoinNum();
        EXPECT_EQ(s->FM(), 200);
    }
    EXPECT_LT(total, 200) << "the steps alone never fill the 200-yuan meter";
}

TEST_F(ShippedSheets, DailyActivitiesAreComplete) {
    // Collects the award types that occur. Since the ASSERT below admits only 1, 7 and 8, a final
    // size of 3 proves that each is used at least once.
    std::set<int> signKinds;
    for (const auto& d : rows<SignRedConfig>()) {
        SCOPED_TRACE("sign day " + std::to_string(d->ID()));
        ASSERT_TRUE(d->AwardType() == 1 || d->AwardType() == 7 || d->AwardType() == 8);
        signKinds.insert(d->AwardType());
        // AwardCount matters for type 8 alone, and MostGet for every type but 7, so the other rows
        // may leave these columns at zero.
        if (d->AwardType() == 8) {
            EXPECT_GT(d->AwardCount(), 0);
        }
        if (d->AwardType() != 7) {
            EXPECT_GT(d->MostGet(), 0);
        }
        EXPECT_FALSE(d->SpriteName().empty());
    }
    EXPECT_EQ(signKinds.size(), 3u);

    for (const auto& d : rows<SevenWithDrawConfig>()) {
        SCOPED_TRACE("seven-day day " + std::to_string(d->Day()));
        EXPECT_GE(d->taskType(), 1);
        EXPECT_LE(d->taskType(), 5);
        EXPECT_GT(d->target(), 0);
        EXPECT_GT(d->value(), 0);
        EXPECT_FALSE(d->withdraw().empty());
        // The text must contain the literal marker {0}; a description without it fails even if it
        // reads well.
        EXPECT_NE(d->taskDir().find("{0}"), std::string::npos);
    }
}

TEST_F(ShippedSheets, CapsuleSheetsFitTogether) {
    for (const auto& s : rows<ScheduleConfig>()) {
        SCOPED_TRACE("schedule " + std::to_string(s->id()));
        ASSERT_FALSE(s->profits().empty());
        // The three lists run in parallel, so a position found in one must be valid in the other
        // two.
        EXPECT_EQ(s->pro().size(), s->profits().size());
        EXPECT_EQ(s->showRed().size(), s->profits().size());
        EXPECT_TRUE(std::is_sorted(s->profits().begin(), s->profits().end()));
        for (float prize : s->showRed()) {
            auto wd = rows<TwistedWDConfig>();
            // Compares floats exactly, without a tolerance, so the prize and the reward have to be
            // written as the same value in both sheets.
            auto it = std::find_if(wd.begin(), wd.end(), [&](const auto& w) { return w->reward() == prize; });
            ASSERT_NE(it, wd.end()) << "no withdraw keys for a cash prize of " << prize;
            EXPECT_FALSE((*it)->keys().empty());
        }
    }
    for (const auto& t : rows<TaskConfig>()) {
        const int counts[] = {t->black1(), t->black2(), t->black3(), t->black4(), t->black5(), t->black6()};
        // At least three of the six counts must be positive, whichever columns they are in.
        EXPECT_GE(std::count_if(std::begin(counts), std::end(counts), [](int n) { return n > 0; }), 3)
            << "task " << t->id();
    }
    EXPECT_EQ(rows<DebrisConfig>().front()->debris(), 0) << "the first band starts with no fragments";
}

}  // namespace
