// The capsule machine's panels on the real main scene: TwistedUI with its draw, prize pop-up,
// cash withdrawal, help, records, test button and address form. No screen opens the machine, so
// each test opens it the way an entry point would (UIManager::ShowPopUp<TwistedUI>("")).
// With WEX_ACTIVITY_SHOTS naming a folder, pictures of the machine, its prize pop-up and the
// address form are written there, for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "activities/twisted/twisted_data.h"
#include "activities/twisted/twisted_popups.h"
#include "activities/twisted/twisted_ui.h"
#include "platform/core/log.h"
#include "platform/ui/utf8.h"
#include "real_boot_fixture.h"
#include "wallet/withdraw/withdraw_record_ui.h"

namespace {

// Plays the capsule machine by tapping its buttons on simulated time, then checks the panel texts
// against the TwistedData singleton behind them. The fixture drops that singleton before and after
// each test, so draws, shards and records cannot leak from one test into the next. Each test boots
// a level before it calls open(), and several write straight into state() to reach a full progress
// or a spent day without playing up to it. A draw goes from the press through a delay to the prize
// pop-up, and the counters are compared around the tap that collects it.
class TwistedPanelsTest : public RealBootTest {
protected:
    TwistedPanelsTest() { TwistedData::Depose(); }
    ~TwistedPanelsTest() override {
        // The base class would destroy the boot only after this body has run, so the scene is
        // taken down here, while the TwistedData it works with still exists.
        boot_.reset();
        TwistedData::Depose();
    }

    TwistedUI& open() {
        TwistedUI& ui = UIManager::Instance().ShowPopUp<TwistedUI>("");
        runFor(0.3);
        return ui;
    }
    // An unset reference reads as "?", so a missing text fails its comparison instead of being
    // dereferenced.
    static std::string text(const wex::Ref<wex::Text>& t) { return t ? t->text() : "?"; }
    static TwistedData& state() { return TwistedData::Instance(); }

    // A draw from the press to its prize pop-up.
    AcquireTwistedUI* drawToPrize() {
        tapUi<TwistedUI>("Window/Draw");
        // The extra 0.1 s carries the clock past the delay. The result is null when no prize
        // pop-up opened, which the spent-day test relies on.
        runFor(TwistedUI::kPrizeDelay + 0.1);
        return shownPanel<AcquireTwistedUI>();
    }
};

TEST_F(TwistedPanelsTest, TheMachineShowsItsState) {
    boot({.level = 1});
    TwistedUI& ui = open();
    EXPECT_EQ(text(ui.txtTimes), "今日剩余次数:10/10");
    EXPECT_EQ(text(ui.txtWdTimes), "今日剩余提现次数：3");
    EXPECT_EQ(text(ui.txtRed), "0.3元");
    EXPECT_EQ(text(ui.txtProRed), "0.0%");
    EXPECT_EQ(text(ui.txtProIphone), "0/100");

    state().data.redPro = 150;
    state().data.debrisIPad = 25;
    // The fields above were written directly, so the panel has to be told to redraw from them.
    ui.UpdateUI();
    EXPECT_EQ(text(ui.txtProRed), "100.0%") << "the progress shows at most full";
    // The height follows the capped value too: 100 * 0.9 - 92 = -2, where an uncapped 150 would
    // give 43.
    EXPECT_FLOAT_EQ(ui.proRed->transform().localPosition().y, 100 * 0.9f - 92);
    EXPECT_EQ(text(ui.txtProIpad), "25/100");
    EXPECT_FLOAT_EQ(ui.proIpad->fillAmount(), 0.25f);
}

TEST_F(TwistedPanelsTest, ADrawOffersItsPrizeAfterThreeSecondsAndGrantsItOnlyWhenCollected) {
    boot({.level = 1});
    TwistedUI& ui = open();
    // The test does not fix which prize comes up, so all three balances are noted before the draw.
    const int phone = state().data.debrisIPhone, pad = state().data.debrisIPad;
    const double coins = RedWithdrawData::Instance().RedCoin.value();

    tapUi<TwistedUI>("Window/Draw");
    EXPECT_FALSE(ui.btnTweist->interactable()) << "one draw at a time";
    // Stops 0.2 s short of the delay to see no pop-up yet; the next 0.3 s ends 0.1 s past it.
    runFor(TwistedUI::kPrizeDelay - 0.2);
    EXPECT_FALSE(shown<AcquireTwistedUI>());
    runFor(0.3);
    AcquireTwistedUI* prize = shownPanel<AcquireTwistedUI>();
    ASSERT_NE(prize, nullptr);
    // Copied now because the pop-up is gone after the collect tap, and this text tells which
    // balance must grow and by how much.
    const std::string info = text(prize->txtInfo);
    EXPECT_EQ(state().dayData.dayLuckys, 0) << "nothing is granted before the prize is collected";
    EXPECT_EQ(state().data.debrisIPhone, phone);

    tapUi<AcquireTwistedUI>("Window/Get");
    runFor(0.5);
    EXPECT_FALSE(shown<AcquireTwistedUI>());
    EXPECT_EQ(state().dayData.dayLuckys, 1);
    EXPECT_EQ(state().data.taskId, 2) << "the task moves on";
    EXPECT_GT(state().data.redPro, 0) << "and the cash draw comes nearer";
    // rfind(prefix, 0) == 0 means "starts with", and the digits after the prefix are the amount: a
    // text ending in x3 must add 3 shards. A prize that is neither shard kind must be coins, or
    // the assertion in the last branch fails.
    if (info.rfind("IPhone12碎片x", 0) == 0) {
        EXPECT_EQ(state().data.debrisIPhone, phone + std::stoi(info.substr(std::string("IPhone12碎片x").size())));
    } else if (info.rfind("平板碎片x", 0) == 0) {
        EXPECT_EQ(state().data.debrisIPad, pad + std::stoi(info.substr(std::string("平板碎片x").size())));
    } else {
        ASSERT_EQ(info.rfind("红包币+", 0), 0u) << info;
        EXPECT_DOUBLE_EQ(RedWithdrawData::Instance().RedCoin.value(),
                         coins + std::stoi(info.substr(std::string("红包币+").size())));
    }
    EXPECT_TRUE(ui.btnTweist->interactable()) << "the next draw may start";
    EXPECT_EQ(text(ui.txtTimes), "今日剩余次数:9/10");
}

TEST_F(TwistedPanelsTest, AFullCashProgressDrawsACashWithdrawalBookedOnce) {
    boot({.level = 1});
    TwistedUI& ui = open();
    // A full progress makes the next draw the cash one, so the prize text can be checked exactly.
    state().data.redPro = 100;
    AcquireTwistedUI* prize = drawToPrize();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(text(prize->txtInfo), "现金0.3元");
    tapUi<AcquireTwistedUI>("Window/Get");  // off the host the chat app pays at once
    runFor(0.5);
    EXPECT_EQ(state().dayData.dayWithdraw, 1);
    EXPECT_EQ(state().data.redPro, 0);
    // Exactly one record shows that the payment was not booked twice; the daily allowance likewise
    // drops by one, from 3 to 2.
    ASSERT_EQ(state().data.records.size(), 1u);
    EXPECT_EQ(state().data.records[0].key, "twist03_1");
    EXPECT_FLOAT_EQ(state().data.accumulativeWD, 0.3f);
    EXPECT_EQ(text(ui.txtWdTimes), "今日剩余提现次数：2");
    EXPECT_TRUE(ui.btnTweist->interactable());
}

TEST_F(TwistedPanelsTest, TheDaysTenthDrawIsTheLast) {
    boot({.level = 1});
    TwistedUI& ui = open();
    // The day's count is put at its limit directly, so the press below is one too many: it logs
    // the limit text and no prize follows.
    state().dayData.dayLuckys = TwistedData::fullLucky;
    wex::log::Capture log;
    EXPECT_EQ(drawToPrize(), nullptr);
    EXPECT_TRUE(log.contains("今日抽奖次数上限。"));
    EXPECT_FALSE(ui.btnTweist->interactable());
}

TEST_F(TwistedPanelsTest, HelpRecordsAndTestButtons) {
    boot({.level = 1});
    open();
    tapUi<TwistedUI>("Window/Help");
    ASSERT_TRUE(shown<TwistedQaustionUI>());
    tapUi<TwistedQaustionUI>("Window/Ok");
    runFor(0.5);
    EXPECT_FALSE(shown<TwistedQaustionUI>());

    state().AddWDRecord("twist05_1", "2024-03-10 12:00:00", 0.5f, 1);
    tapUi<TwistedUI>("Window/Record");
    WithdrawRecordUI* records = shownPanel<WithdrawRecordUI>();
    ASSERT_NE(records, nullptr);
    // Compares addresses, not contents: the records panel points at the live list inside
    // TwistedData, so that list must outlive its use there.
    EXPECT_EQ(records->records, &state().data.records);
    UIManager::Instance().Hide<WithdrawRecordUI>();
    runFor(0.5);

    // A copy, so the tap on the test button cannot change the values compared against.
    const auto before = state().data.conditionNums;
    tapUi<TwistedUI>("Window/Test");
    EXPECT_EQ(state().data.conditionNums[0], before[0] - 20);
    EXPECT_EQ(state().data.conditionNums[2], before[2] - 20);
}

TEST_F(TwistedPanelsTest, TheAddressFormKeepsWhatWasTypedWithinItsLimitsAndNeverLogsIt) {
    boot({.level = 1});
    open();
    tapUi<TwistedUI>("Window/Address");
    UserAddressUI* form = shownPanel<UserAddressUI>();
    ASSERT_NE(form, nullptr);
    runFor(0.1);
    std::string longAddress;
    // 130 characters of three UTF-8 bytes each, enough to pass the limit, which the check below
    // measures in characters and not bytes.
    for (int i = 0; i < 130; ++i) longAddress += "街";
    form->userName->setText("李四");
    form->phone->setText("13912345678");
    form->address->setText(longAddress);
    wex::log::Capture log;
    tapUi<UserAddressUI>("Window/Save");
    runFor(0.5);
    EXPECT_FALSE(shown<UserAddressUI>());
    ASSERT_TRUE(state().data.address);
    EXPECT_EQ(state().data.address->name, "李四");
    EXPECT_EQ(state().data.address->phoneNum, "13912345678");
    EXPECT_EQ(wex::utf8::length(state().data.address->address), ConsigneeAddress::kAddressLimit);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("李四"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("13912345678"), std::string::npos) << line.text;
    }
    // Reads the record back from the store, which shows that saving reached it and did not just
    // change the copy in memory.
    auto saved = wex::RecordStore::current().Load<TwistePermanentData>(TwistedData::permanentDataKey);
    ASSERT_TRUE(saved.address);
    EXPECT_EQ(saved.address->phoneNum, "13912345678");
}

TEST_F(TwistedPanelsTest, TheAddressFormOpensWithTheSavedAddress) {
    boot({.level = 1});
    state().data.address = ConsigneeAddress("王五", "13700000000", "上海市");
    state().SaveData();
    open();
    tapUi<TwistedUI>("Window/Address");
    runFor(0.1);
    UserAddressUI* form = shownPanel<UserAddressUI>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->userName->text(), "王五");
    EXPECT_EQ(form->address->text(), "上海市");
    // The edit lives only in the form's field until Save is tapped, so closing must leave the
    // stored name as it was.
    form->userName->setText("改了");
    tapUi<UserAddressUI>("Window/Close");
    EXPECT_EQ(state().data.address->name, "王五") << "close keeps nothing";
}

}  // namespace
