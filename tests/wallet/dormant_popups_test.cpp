// The withdraw pop-ups no screen opens yet, shown from their shipped templates and driven
// directly: the replace offer, the lucky-wheel cell, the sign-in dialog, the won-chance
// announcement, the comfort coins; and the name builder.
#include "bridge/ad_control.h"
#include "platform/core/random.h"
#include "platform/ui/utf8.h"
#include "wallet/dormant/acquire_lucky_ui.h"
#include "wallet/dormant/dormant_components.h"
#include "wallet/dormant/lucky_item.h"
#include "wallet/dormant/miss_withdraw_ui.h"
#include "wallet/dormant/random_names.h"
#include "wallet/dormant/replace_ui.h"
#include "wallet/dormant/wd_sigin_ui.h"
#include "withdraw_fixture.h"

namespace {

using withdraw_test::framesFor;

// Adds the components of these pop-ups to the withdraw fixture and fills the links that a
// completed video calls, with stubs that do nothing.
class DormantPopupsTest : public withdraw_test::WithdrawFixture {
protected:
    DormantPopupsTest() {
        registerDormantWithdrawComponents();
        // What a completed video asks of the configuration manager and the wheel.
        auto& l = BridgeLinks::Get();
        l.updateUserValue = [] {};
        l.lotreyFillPro = [] { return 0.0f; };
        l.addLotteryFill = [](float) {};
    }

    // The returned reference is used by some tests after the panel has been hidden, so hiding must
    // not destroy the panel. Without the tick, a click on a button would reach no handler.
    template <class T>
    T& show() {
        T& ui = UIManager::Instance().ShowPopUp<T>("");
        world->tick();  // the start hook wires the buttons
        return ui;
    }
};

// ---------------------------------------------------------------- the name builder

TEST(RandomNamesTest, TheTwoTextsHaveTheirLayoutAndLengths) {
    // The lengths count characters, not bytes; a Chinese character takes three bytes in UTF-8. Of
    // the 700 characters 560 are names and 140 are punctuation, and of the 1244 the 996 counted
    // below leave 248 marks.
    EXPECT_EQ(wex::utf8::length(RandomNames::mFamilNameData), 700u);
    EXPECT_EQ(wex::utf8::length(RandomNames::Qiangziwen), 1244u);
    EXPECT_TRUE(RandomNames::mFamilNameData.starts_with("赵钱孙李，周吴郑王。"));
    EXPECT_TRUE(RandomNames::mFamilNameData.ends_with("第五言福，百家姓终。"));
    EXPECT_TRUE(RandomNames::Qiangziwen.starts_with("天地玄黄，宇宙洪荒。"));
    EXPECT_TRUE(RandomNames::Qiangziwen.ends_with("谓语助者，焉哉乎也。"));
    const auto& surnames = RandomNames::mGetList_familName();
    // An assertion that stops the test, because front and back on an empty list would be
    // undefined.
    ASSERT_EQ(surnames.size(), 560u);
    EXPECT_EQ(surnames.front(), "赵");
    EXPECT_EQ(surnames.back(), "终") << "the closing words are entries too";
    EXPECT_EQ(RandomNames::CharactersOf(RandomNames::Qiangziwen).size(), 996u);
    EXPECT_EQ(RandomNames::CharactersOf("欧阳，司马。"), (std::vector<std::string>{"欧", "阳", "司", "马"}))
        << "compound surnames fall apart";
}

TEST_F(DormantPopupsTest, NamesAreASurnameCharacterAndGivenNameCharacters) {
    // Both lists are copied once, before the draws, to check each drawn character against the text
    // it must come from.
    const std::vector<std::string> surnames = RandomNames::mGetList_familName();
    const std::vector<std::string> given = RandomNames::CharactersOf(RandomNames::Qiangziwen);
    auto in = [](const std::vector<std::string>& list, const std::string& c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    // The names are random, so one draw proves little; fifty rounds make a wrong pick or a wrong
    // length likely to show.
    for (int i = 0; i < 50; ++i) {
        // Decoding turns the name into code points, so that size counts characters; the raw string
        // would give 6 for a name of two.
        const auto two = wex::utf8::decode(RandomNames::GetName_2());
        ASSERT_EQ(two.size(), 2u);
        const auto inset = wex::utf8::decode(RandomNames::GetName_2("小"));
        ASSERT_EQ(inset.size(), 3u);
        EXPECT_EQ(inset[1], U'小');
        const std::vector<char32_t> three = wex::utf8::decode(RandomNames::GetName_3());
        ASSERT_EQ(three.size(), 3u);
        std::string s, g1, g2;
        // The lists hold UTF-8 strings, so each code point is encoded again before it can be
        // looked up.
        wex::utf8::append(s, three[0]);
        wex::utf8::append(g1, three[1]);
        wex::utf8::append(g2, three[2]);
        EXPECT_TRUE(in(surnames, s) && in(given, g1) && in(given, g2));
    }
    // The picks are the seeded draws: the same seed, the same names.
    auto& random = world->service<wex::Random>();
    // The seed is set before each of the two draws, since a draw moves the generator on. Other
    // code drawing from this service in between would change the second name.
    random.setSeed(42);
    const std::string a = RandomNames::GetName_3();
    random.setSeed(42);
    EXPECT_EQ(RandomNames::GetName_3(), a);
}

// ---------------------------------------------------------------- ReplaceUI

struct ReplaceCase {
    const char* name;
    bool confirm, withSure, withNo;
    std::vector<std::string> ran;
};

class ReplaceUITest : public DormantPopupsTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceUITest, ConfirmRunsSureThenWhatCancelDoes) {
    const ReplaceCase& c = GetParam();
    ReplaceUI& ui = show<ReplaceUI>();
    std::vector<std::string> ran;
    // A callback left out is passed as null, so the rows also prove that a missing one is skipped
    // and the dialog still closes.
    ui.OnShwo(0.5f, c.withSure ? ReplaceUI::Action([&] { ran.push_back("sure"); }) : nullptr,
              c.withNo ? ReplaceUI::Action([&] { ran.push_back("no"); }) : nullptr);
    EXPECT_EQ(ui.txtShow->text(),
              "恭喜抽中<color=#ffbc1c>0.5元</color>限时提现！\n是否需要<color=#ffbc1c>替换</color>当前限时提现？");
    (c.confirm ? ui.btnSure : ui.btnNo)->onClick().invoke();
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(shown<ReplaceUI>(), nullptr) << "hidden either way";
}

// The row's name becomes the suffix of the test's name, so it must be unique and made of letters,
// digits or underscores. Confirming with both callbacks expects sure and then no; cancelling never
// expects sure.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ReplaceUITest,
    ::testing::Values(ReplaceCase{"ConfirmBoth", true, true, true, {"sure", "no"}},
                      ReplaceCase{"ConfirmWithoutNo", true, true, false, {"sure"}},
                      ReplaceCase{"CancelBoth", false, true, true, {"no"}},
                      ReplaceCase{"CancelNone", false, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- LuckyItem

TEST_F(DormantPopupsTest, ALuckyCellShowsItsAmountAndBlinksThreeTimesIn1Point4Seconds) {
    // The cell is built by hand, and the component finds its parts by the names of these children,
    // so the spelling here has to match the lookup exactly.
    wex::GameObject* cell = world->createObject("Cell", &uiRoot->transform().gameObject(), true);
    wex::GameObject* hl = world->createObject("imgHightLight", cell, true);
    hl->AddComponent<wex::Image>();
    world->createObject("txtReward", cell, true)->AddComponent<wex::Text>();
    auto& item = cell->AddComponent<LuckyItem>();
    // The first tick runs the start hook, which finds the children and switches the highlight off.
    world->tick();
    ASSERT_TRUE(item.imgHL && item.txtReward) << "found by child name";
    EXPECT_FALSE(hl->activeSelf()) << "off when it starts";

    // The text "0" stands for an unknown prize and is shown as question marks; other amounts are
    // shown as given.
    item.SetValue("0");
    EXPECT_EQ(item.txtReward->text(), "??元");
    item.SetValue("0.3");
    EXPECT_EQ(item.txtReward->text(), "0.3元");

    int ended = 0, ons = 0;
    bool wasOn = false;
    item.OnBlink([&] { ++ended; });
    // Two spare frames absorb rounding at the end of the blink. The loop also stops at the first
    // end callback, so a blink that never ends fails the checks instead of hanging.
    const int frames = framesFor(1.4) + 2;
    for (int f = 0; f < frames && !ended; ++f) {
        world->tick();
        // Counts only the change from off to on, so a highlight that stays lit over many frames is
        // one blink.
        if (hl->activeSelf() && !wasOn) ++ons;
        wasOn = hl->activeSelf();
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ons, 3);
    EXPECT_FALSE(hl->activeSelf());
}

TEST_F(DormantPopupsTest, TheBlinkEndsAfterSevenSteps) {
    wex::GameObject* cell = world->createObject("Cell", &uiRoot->transform().gameObject(), true);
    // This cell has no reward text, so the blink must also run when that child is absent.
    world->createObject("imgHightLight", cell, true)->AddComponent<wex::Image>();
    auto& item = cell->AddComponent<LuckyItem>();
    world->tick();
    int ended = 0;
    item.OnBlink([&] { ++ended; });
    // Seven steps over 1.4 s come to 0.2 s each: at 1.3 s six are done, and the further 0.2 s
    // passes the seventh.
    world->runFrames(framesFor(1.3));
    EXPECT_EQ(ended, 0) << "not before 1.4 s";
    world->runFrames(framesFor(0.2));
    EXPECT_EQ(ended, 1);
}

// ---------------------------------------------------------------- WDSiginUI

TEST_F(DormantPopupsTest, TheSignInDialogShowsTheWalletsProgressAndPlaysTheVideoUntilSixty) {
    wallet().redData.withdrawSiginTimes = 3;
    // One below the limit of 60, so the first press still plays a video.
    wallet().redDayData.todayWithdrawVideos = 59;
    WDSiginUI& ui = show<WDSiginUI>();
    int videos = 0;
    ui.OnShow(0.3f, [&] { ++videos; });
    EXPECT_EQ(ui.txtReward->text(), "0.3元");
    EXPECT_EQ(ui.txtDay->text(), "需连续签到60天");
    EXPECT_EQ(ui.txtVideo->text(), "看60次视频，完成签到");
    EXPECT_EQ(ui.txtDayPro->text(), "当前进度：<color=#ffeb7a>3/60</color>天");
    EXPECT_EQ(ui.txtVideoPro->text(), "当前进度：<color=#9fff65>59/60</color>次");
    EXPECT_FALSE(ui.txtGet->gameObject().activeSelf());
    EXPECT_TRUE(ui.sigin->gameObject().activeSelf());

    ui.btnVideo->onClick().invoke();
    // Stops the test if no video was asked for, because the next line reads the last recorded
    // call.
    ASSERT_EQ(host.callCount("showRwAd"), 1u);
    EXPECT_EQ(std::get<std::string>(host.callsTo("showRwAd").back().args.at(0)), WDSiginUI::kVideo);
    replyAd("AdCompleteCallback", "");
    EXPECT_EQ(videos, 1) << "the opener's action runs; the dialog counts nothing";
    EXPECT_EQ(wallet().redDayData.todayWithdrawVideos, 59);

    // The count is raised by hand because the dialog leaves it alone. Clearing the recorded calls
    // then makes the zero below speak for the second press only.
    wallet().redDayData.todayWithdrawVideos = 60;
    host.clearCalls();
    ui.btnVideo->onClick().invoke();
    EXPECT_EQ(host.callCount("showRwAd"), 0u) << "nothing once today's videos reach 60";

    ui.ShowGet();
    EXPECT_TRUE(ui.txtGet->gameObject().activeSelf());
    EXPECT_FALSE(ui.sigin->gameObject().activeSelf());
    ui.btnClose->onClick().invoke();
    EXPECT_EQ(shown<WDSiginUI>(), nullptr);
}

// ---------------------------------------------------------------- AcquireLuckyUI

TEST_F(DormantPopupsTest, TheWonChanceSpinsItsRaysUntilItsButtonPutsItAway) {
    AcquireLuckyUI& ui = show<AcquireLuckyUI>();
    ui.OnShow(0.5f);
    EXPECT_EQ(ui.txtGet->text(), "0.5元<size=30>提现机会</size>");
    ASSERT_TRUE(ui.tween.isActive());
    const float before = ui.effet->localRotation();
    world->runFrames(framesFor(3.0));
    // At 359 degrees in 6 s, half that time turns the rays by 179.5 degrees. The tolerance of 2
    // covers the frame steps.
    EXPECT_NEAR(ui.effet->localRotation() - before, 359.0f / 2, 2.0f) << "359 degrees every 6 s";
    // Nine seconds have now passed, more than one full turn, so a tween that ran only once would
    // have ended.
    world->runFrames(framesFor(6.0));
    EXPECT_TRUE(ui.tween.isActive()) << "without end";
    ui.btnGo->onClick().invoke();
    EXPECT_FALSE(ui.tween.isActive());
    EXPECT_EQ(shown<AcquireLuckyUI>(), nullptr);
    // Shows the panel again without calling OnShow; showing alone must not restart the rays that
    // the button stopped.
    UIManager::Instance().ShowPopUp<AcquireLuckyUI>("");
    world->tick();
    EXPECT_FALSE(ui.tween.isActive()) << "not started again on a later showing";
}

// ---------------------------------------------------------------- MissWithdrawUI

TEST_F(DormantPopupsTest, TheComfortCoinsShowTheAmountAndTheCloseRunsTheOpenersAction) {
    MissWithdrawUI& ui = show<MissWithdrawUI>();
    int paid = 0;
    // The panel credits nothing itself: the coins are paid by this action, which must run exactly
    // once when the panel is closed.
    ui.OnShow(500, [&] { ++paid; });
    EXPECT_EQ(ui.txtComfort->text(), "+500");
    ui.btnClose->onClick().invoke();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(shown<MissWithdrawUI>(), nullptr);
}

}  // namespace
