// The analytics gate and the local tally.
#include <climits>

#include "bridge_fixture.h"

// The gate's key is the id followed directly by the label, so "a" + "bc" and "ab" + "c" are both
// "abc" and the second is not sent. A missing label and an empty one give the same key too, which
// leaves two entries from four calls.
TEST_F(BridgeTest, PeopleEventsGoOutOncePerIdAndLabelJoinedWithoutSeparator) {
    auto& u = UmengDisMgr::Instance();
    u.CountOnPeoples("a", std::string("bc"));
    u.CountOnPeoples("ab", std::string("c"));  // the same pair text "abc"
    u.CountOnPeoples("level_win", std::nullopt);
    u.CountOnPeoples("level_win", std::string());
    EXPECT_EQ(host.callsTo("umengOnEvent"),
              (std::vector<wex::HostCall>{{"umengOnEvent", {"a", "bc"}}, {"umengOnEvent", {"level_win"}}}));
    EXPECT_EQ(u.mDic_onPeople.size(), 2u);
}

// The manager's own count goes by id whatever the label, hence 2 for lottery_cj. The tally keeps
// labelled and unlabelled events in separate maps, so an id sent only with labels has no entry in
// umengKey.
TEST_F(BridgeTest, CountEventsGoOutEveryTimeAndCountPerId) {
    auto& u = UmengDisMgr::Instance();
    u.CountOnNumber("lottery_cj", std::string("1"));
    u.CountOnNumber("lottery_cj", std::string("2"));
    u.CountOnNumber("tx_show");
    EXPECT_EQ(host.callCount("umengOnEvent"), 3u);
    EXPECT_EQ(u.mDic_OnNumber["lottery_cj"], 2);
    EXPECT_EQ(UMCheck::umengSave.umengKeyLabel["lottery_cj"]["1"], 1);
    EXPECT_EQ(UMCheck::umengSave.umengKey["tx_show"], 1);
    EXPECT_EQ(UMCheck::umengSave.umengKey.count("lottery_cj"), 0u);
}

TEST_F(BridgeTest, MissingIdIsDroppedWithItsLogLine) {
    wex::log::Capture logs;
    UmengDisMgr::Instance().CountOnPeoples(std::nullopt);
    UmengDisMgr::Instance().CountOnNumber(std::nullopt);
    EXPECT_TRUE(logs.contains("埋点key为null"));
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(UMCheck::umengSave.umengKey.empty());
}

// The pair is recorded even though it is not sent, so turning ads back on does not send it later:
// the second call stops at the gate, and the tally stays at 1.
TEST_F(BridgeTest, WithAdsOffThePairIsRecordedAndTalliedButNeverSent) {
    AdControl::Instance().isShowAd = false;
    UmengDisMgr::Instance().CountOnPeoples("newer_guide", std::string("Step_1"));
    AdControl::Instance().isShowAd = true;
    UmengDisMgr::Instance().CountOnPeoples("newer_guide", std::string("Step_1"));
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(UMCheck::umengSave.umengKeyLabel["newer_guide"]["Step_1"], 1);
}

// Depose drops the instance, and the next use reads the records back from the store. The two host
// calls are the first tx_get and the tx_show; the repeated tx_get is held back.
TEST_F(BridgeTest, GateRecordsSurviveARestart) {
    UmengDisMgr::Instance().CountOnPeoples("tx_get", std::string("1"));
    UmengDisMgr::Instance().CountOnNumber("tx_show");
    UmengDisMgr::Depose();
    UmengDisMgr::Instance().CountOnPeoples("tx_get", std::string("1"));
    EXPECT_EQ(host.callCount("umengOnEvent"), 2u);
    EXPECT_EQ(UmengDisMgr::Instance().mDic_OnNumber["tx_show"], 1);
    EXPECT_TRUE(store_.Has(UmengDisMgr::Localkey2));
}

// The tallies go to the store's writer thread: a store closed right after the events still
// holds all of them, and the writes keep the order the events came in.
TEST_F(BridgeTest, TalliesOfTheLastEventsReachTheFileWhenTheStoreCloses) {
    std::filesystem::create_directories(dir_ / "closing");
    {
        wex::RecordStore closing(dir_ / "closing");
        wex::RecordStore::setCurrent(&closing);
        for (int i = 0; i < 3; ++i) UmengDisMgr::Instance().CountOnNumber("level_start");
        UmengDisMgr::Instance().CountOnPeoples("level_startp", std::string("2"));
        // The current store is a plain pointer, so it is set back before the closing store is
        // destroyed at the end of the block.
        wex::RecordStore::setCurrent(&store_);
    }
    wex::RecordStore reopened(dir_ / "closing");
    auto numbers = reopened.TryLoad<std::map<std::string, int>>(UmengDisMgr::Localkey2);
    ASSERT_TRUE(numbers.has_value());
    EXPECT_EQ((*numbers)["level_start"], 3);
    auto people = reopened.TryLoad<std::map<std::string, bool>>(UmengDisMgr::LocalKey);
    ASSERT_TRUE(people.has_value());
    // The key is the id "level_startp" joined with its label "2".
    EXPECT_TRUE(people->count("level_startp2"));
    auto tally = reopened.TryLoad<UMCheck::UmengSave>(UMCheck::kRecordKey);
    ASSERT_TRUE(tally.has_value());
    EXPECT_EQ(tally->umengKey["level_start"], 3);
}

TEST_F(BridgeTest, StoredTallyReplacesTheEarlyOneHalfASecondAfterStartUp) {
    UMCheck::UmengSave stored;
    stored.umengKey["old"] = 5;
    store_.Save(UMCheck::kRecordKey, stored);
    // Init takes the stored tally now but puts it in place only half a second later. That is why
    // "old" returns with 5 below although the early event has already overwritten the record on
    // disk.
    UMCheck::Init();
    AdControl::Instance().SendEvent("early");  // counted into the empty tally, saved over the stored one
    EXPECT_EQ(store_.TryLoad<UMCheck::UmengSave>(UMCheck::kRecordKey)->umengKey.count("old"), 0u);
    world.runFor(0.5);
    EXPECT_EQ(UMCheck::umengSave.umengKey["old"], 5);
    EXPECT_EQ(UMCheck::umengSave.umengKey.count("early"), 0u);
    AdControl::Instance().SendEvent("later");
    // Holds "old" and "later"; "early" was lost when the stored tally replaced the one it was
    // counted into.
    auto saved = store_.TryLoad<UMCheck::UmengSave>(UMCheck::kRecordKey);
    EXPECT_EQ(saved->umengKey.size(), 2u);
}

// With an odd number of ids the first half is the smaller: 5 / 2 = 2, so a and b go on the first
// line and c, d and e on the second.
TEST_F(BridgeTest, PrintedTallySplitsTheLabelledIdsInHalves) {
    for (const char* id : {"a", "b", "c", "d", "e"}) UMCheck::SaveUmeng(id, "x");
    wex::log::Capture logs;
    UMCheck::printJson2();
    EXPECT_TRUE(logs.contains(R"(keylabel1:{"a":{"x":1},"b":{"x":1}})"));
    EXPECT_TRUE(logs.contains(R"(keylabel2:{"c":{"x":1},"d":{"x":1},"e":{"x":1}})"));
}

// One more count would overflow a signed int, which is undefined in C++, so the tally stops at
// INT_MAX.
TEST_F(BridgeTest, TallyAtItsLimitStaysThere) {
    UMCheck::umengSave.umengKey["n"] = INT_MAX;
    UMCheck::SaveUmeng("n");
    EXPECT_EQ(UMCheck::umengSave.umengKey["n"], INT_MAX);
}
