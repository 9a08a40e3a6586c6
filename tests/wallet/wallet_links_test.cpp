// What the bridge and the configuration manager reach of the wallet, and the withdraw history
// replayed into its records.
#include "wallet_fixture.h"

namespace {

TEST_F(WalletTest, TheBridgeAndTheConfigurationReachTheWalletThroughItsLinks) {
    auto& bridge = BridgeLinks::Get();
    EXPECT_EQ(bridge.getRedIcon(), 1888);  // the first envelope, through ConfigMgr::RedCoin
    EXPECT_EQ(bridge.nowCanCash(), 0.3f);
    bridge.updateRedIcon(1888);
    EXPECT_EQ(wallet().redData.redIcon, 1888);
    EXPECT_EQ(ConfigMgrLinks::Get().totalRedIcon(), 1888);
    EXPECT_TRUE(ConfigMgrLinks::Get().isFirstBag());
    bridge.setFirstLoging(true);
    EXPECT_TRUE(wallet().isFirstLoging);
}

TEST_F(WalletTest, APaidWithdrawalReachesItsCallbackWhileTheSevenDayTaskIsNotBuilt) {
    std::vector<std::string> results;
    WeChatContral::Instance().Withdraw("dayOne03_4", [&](const std::string& r) { results.push_back(r); });
    EXPECT_EQ(results, (std::vector<std::string>{"1"}));
}

TEST_F(WalletTest, TheHistoryReplacesTheLocalRecordsAndClearsTheFirstLoginFlag) {
    auto& w = wallet();
    w.isFirstLoging = true;
    w.OnVoucherWD("dayOne03_4", 0.3f, 4);
    WeChatContral::Instance().GetHistory(nullptr);  // the desktop's history: one 0.3 row
    ASSERT_EQ(w.redData.records.size(), 1u);
    EXPECT_EQ(w.redData.records[0].key, "dayOne03");
    EXPECT_EQ(w.redData.records[0].rmb, 0.3f);
    EXPECT_EQ(w.redData.records[0].state, 1);
    EXPECT_FALSE(w.isFirstLoging);
    EXPECT_EQ(storedRed().records, w.redData.records);
    // A second replay gives the same list, not a longer one.
    WeChatContral::Instance().GetHistory(nullptr);
    EXPECT_EQ(w.redData.records.size(), 1u);
}

TEST_F(WalletTest, AHistoryArrivingBeforeTheWalletWasUsedIsBookedWhole) {
    RedData red;
    red.redIcon = 1200;
    red.records = {{"old", "2024-01-01 00:00:00", 1, 1}};
    store_.Save(RedWithdrawData::redDataKey, red);
    ASSERT_EQ(WeChatContral::Instance().OnAddWithdraw.size(), 1u);  // the boot's listener

    WeChatContral::Instance().GetHistory(nullptr);
    auto& w = wallet();
    ASSERT_EQ(w.redData.records.size(), 1u);
    EXPECT_EQ(w.redData.records[0].key, "dayOne03");
    EXPECT_EQ(w.redData.redIcon, 1200);
    EXPECT_EQ(WeChatContral::Instance().OnAddWithdraw.size(), 1u);  // the wallet's start adds no second one
}

}  // namespace
