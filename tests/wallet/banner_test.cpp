// The success banner and its manager on the real template and record store: the saved total, the
// masked names, the invented chain (60 s, then a 3.8 s slide, then 60 s again), a second banner
// during a slide, and the ticker's scrolling and highlight.
#include <set>

#include "wallet/banner/roll_info.h"
#include "wallet/banner/withdraw_suc_manger.h"
#include "wallet/banner/withdraw_suc_panel.h"
#include "withdraw_fixture.h"

namespace {

using withdraw_test::WithdrawFixture;

class BannerTest : public WithdrawFixture {
protected:
    // Fetched anew on each use, because Depose drops the instance and a reference kept across it
    // would no longer be valid.
    WithdrawSucManger& mgr() { return WithdrawSucManger::Instance(); }
    WithdrawSucPanel* banner() { return shown<WithdrawSucPanel>(); }
    // Goes through the manager and not through banner(), so the position can be read whether or
    // not the banner is visible. The banner must have been created before.
    float bodyY() { return UIManager::Instance().GetBase<WithdrawSucPanel>()->p->anchoredPosition().y; }
};

TEST_F(BannerTest, MaskedNamesKeepFirstAndLastCharacter) {
    // The mask works on whole characters, not on bytes, as the Chinese names show. It has three
    // stars whatever the length, a single character stands on both sides, and an empty name stays
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        {"快乐的小鱼", "快***鱼"}, {"阿杰", "阿***杰"}, {"美", "美***美"}, {"Tom", "T***m"}, {"", ""}};
    for (auto [name, masked] : cases) EXPECT_EQ(MaskPlayerName(name), masked) << name;
}

TEST_F(BannerTest, AFreshInstallStartsAtZeroAndTheTotalIsSaved) {
    EXPECT_FLOAT_EQ(mgr().mdata.totalMoney, 0.0f);
    EXPECT_TRUE(wex::RecordStore::current().Has(WithdrawSucManger::kRecordKey)) << "saved at load";
    mgr().AddTotalMoney(0.3f);
    mgr().AddTotalMoney(10);
    // Drops the manager in memory, so the next access has to load the total from the store: 0.3 +
    // 10 = 10.3.
    WithdrawSucManger::Depose();
    EXPECT_FLOAT_EQ(mgr().mdata.totalMoney, 10.3f);
}

TEST_F(BannerTest, DrawsComeFromTheSheetAndTheFixedLists) {
    // The names are masked first because RandomName returns them already masked. A set is enough,
    // since several rows may give the same mask.
    std::set<std::string> masked;
    for (auto& row : mgr().mconfig) masked.insert(MaskPlayerName(row->Name()));
    ASSERT_FALSE(masked.empty());
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(masked.count(mgr().RandomName()));
        float m = mgr().RandomMoney();
        // An exact comparison of floats is sound here, as the drawn amount is an element of the
        // list and not the result of a calculation.
        EXPECT_NE(std::find(mgr().randomCashNum.begin(), mgr().randomCashNum.end(), m), mgr().randomCashNum.end());
        float t = mgr().RandomTotalMoney();
        EXPECT_NE(std::find(mgr().tatalCashNum.begin(), mgr().tatalCashNum.end(), t), mgr().tatalCashNum.end());
    }
    EXPECT_EQ(mgr().RandomIcon(), "Icon/icon");
}

TEST_F(BannerTest, BannerTextUsesTheDefaultNumberForms) {
    // The amounts appear without padding: 0.3 and 100, not 0.30 or 100.00.
    EXPECT_EQ(WithdrawSucPanel::BannerText("玩家", 0.3f, 100),
              "恭喜玩家<color=#5E66BC>玩家</color>成功提现到账<color=#FF2F00>0.3元</color>\n已累计提现<color=#FF2F00>100元</color>");
}

TEST_F(BannerTest, TheMainSceneStartBeginsTheInventedChain) {
    // Started through the link that the main scene uses, so the test also covers that the manager
    // has registered itself there.
    wex::ProgressLinks::call(wex::ProgressLinks::Get().showSucPanel, "WithdrawSucManger.ShowSucPanel");
    runFor(59.9);
    EXPECT_EQ(banner(), nullptr);
    // Ticks frame by frame and stops as soon as the banner is up, so the times that follow are
    // counted from its first frame and not from a rounded wait.
    for (int i = 0; i < 12 && !banner(); ++i) world->tick();
    WithdrawSucPanel* b = banner();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->dir->text().find("***"), std::string::npos);
    EXPECT_EQ(b->icon->sprite(), "Icon/icon");
    EXPECT_TRUE(WithdrawSucPanel::isShow);

    // Counted from the banner's appearance, the checks fall at 0.55 s and 3.45 s while it is held,
    // and at 3.95 s when the 3.8 s slide is over. The flag drops at the end of the slide, and the
    // object is found inactive at the later check, at 4.25 s.
    runFor(0.55);
    EXPECT_NEAR(bodyY(), -697.0f, 0.01f) << "held after the 0.5 s slide";
    runFor(2.9);
    EXPECT_NEAR(bodyY(), -697.0f, 0.01f);
    runFor(0.5);
    EXPECT_NEAR(bodyY(), -200.0f, 0.01f);
    EXPECT_FALSE(WithdrawSucPanel::isShow);
    runFor(0.3);
    EXPECT_FALSE(b->gameObject().activeSelf());

    // The next banner is due at 3.8 + 60 = 63.8 s. The checks at 63.25 s and 64.25 s lie on either
    // side of it.
    runFor(59.0);
    EXPECT_EQ(banner(), nullptr);
    runFor(1.0);
    EXPECT_NE(banner(), nullptr) << "the next invented banner follows 60 s after the slide";
}

TEST_F(BannerTest, ASecondBannerDuringASlideOnlyReplacesTheText) {
    auto& ui = UIManager::Instance();
    ui.ShowPopUp<WithdrawSucPanel>().RefrishUi(std::nullopt, "甲", 0.3f, 0.3f);
    runFor(1.0);
    ui.ShowPopUp<WithdrawSucPanel>().RefrishUi(std::nullopt, "乙", 0.5f, 0.8f);
    EXPECT_NEAR(bodyY(), -697.0f, 0.01f) << "the slide is not restarted";
    EXPECT_EQ(banner()->dir->text(), WithdrawSucPanel::BannerText("乙", 0.5f, 0.8f));
    // This point is 3.9 s after the first banner began. Had the second one restarted the slide, it
    // would run until 4.8 s and the flag would still be set. The next banner is due at 63.8 s,
    // between the checks at 63.4 s and 64.0 s.
    runFor(2.9);  // the slide of the first banner ends 3.8 s after it began
    EXPECT_FALSE(WithdrawSucPanel::isShow);
    runFor(59.5);
    EXPECT_EQ(banner(), nullptr);
    runFor(0.6);
    EXPECT_NE(banner(), nullptr);
}

TEST_F(BannerTest, ARealWithdrawalRearmsTheChain) {
    mgr().ShowSucPanel();
    // The first timer would fire at 60 s. The banner shown at 30 s ends its slide at 33.8 s and
    // moves the next one to 93.8 s, so nothing is up at 64 s and a banner is there at 94 s.
    runFor(30);
    UIManager::Instance().ShowPopUp<WithdrawSucPanel>().RefrishUi(std::nullopt, "我", 1, 1);
    runFor(4.0);  // the slide ends and re-arms the chain 60 s from now
    runFor(30);
    EXPECT_EQ(banner(), nullptr) << "the earlier timer was cancelled";
    runFor(30);
    EXPECT_NE(banner(), nullptr);
}

TEST_F(BannerTest, DestroyingTheBannerMidSlideDoesNotSilenceItForever) {
    UIManager::Instance().ShowPopUp<WithdrawSucPanel>().RefrishUi(std::nullopt, "甲", 0.3f, 0.3f);
    runFor(1.0);
    // The flag is static and outlives the panel. If it stayed set after a destruction in
    // mid-slide, later banners would take a slide to be running and only replace the text.
    UIManager::Instance().Destroy(WithdrawSucPanel::kTypeName);
    world->tick();
    EXPECT_FALSE(WithdrawSucPanel::isShow);
    UIManager::Instance().ShowPopUp<WithdrawSucPanel>().RefrishUi(std::nullopt, "乙", 0.3f, 0.3f);
    EXPECT_TRUE(WithdrawSucPanel::isShow);
}

class RollInfoTest : public WithdrawFixture {
protected:
    // A ticker of n lines 50 units apart, each with an opacity group, an icon and a text.
    RollInfo& makeTicker(int n) {
        ticker = world->createObject("Ticker", &uiRootTransform().gameObject(), true);
        // Kept inactive while the lines are built, so the component starts only when the lines and
        // the centre scale are in place.
        ticker->SetActive(false);
        for (int i = 0; i < n; ++i) {
            wex::GameObject* line = world->createObject("Line" + std::to_string(i), ticker, true);
            line->rectTransform()->setAnchoredPosition({0, -50.0f * static_cast<float>(i)});
            line->AddComponent<wex::CanvasGroup>();
            // The icon must be created before the text: text() below reads the line's second
            // child.
            world->createObject("Icon", line, true);
            world->createObject("Text", line, true)->AddComponent<wex::Text>();
        }
        auto& r = ticker->AddComponent<RollInfo>();
        r.CenterScale = {1.2f, 1.2f, 1};
        ticker->SetActive(true);
        world->tick();
        return r;
    }
    wex::Text& text(int line) { return *ticker->child(line)->child(1)->GetComponent<wex::Text>(); }
    wex::GameObject* ticker = nullptr;
};

TEST_F(RollInfoTest, TheSecondLastLineIsHighlightedAndTheBottomLineTakesItsPlace) {
    RollInfo& r = makeTicker(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(text(i).text().find("***"), std::string::npos);
        EXPECT_NE(text(i).text().find("已提现<color=#ff6735>200元</color>"), std::string::npos);
    }
    // Of three lines, the one at index 1 is the second last. It alone has the highlight colour and
    // the larger scale.
    EXPECT_EQ(text(1).color(), r.ShowColor);
    EXPECT_EQ(text(0).color(), r.DefaultColor);
    EXPECT_EQ(text(2).color(), r.DefaultColor);
    EXPECT_FLOAT_EQ(ticker->child(1)->transform().localScale().x, 1.2f);

    // The objects are held by pointer because their child indices change with the scroll.
    wex::GameObject* top = ticker->child(0);
    wex::GameObject* bottom = ticker->child(2);
    std::string oldTop = text(0).text();
    // Covers the 1.5 s pause and the move after it, with a little to spare, but stops before a
    // second scroll. The lines then stand in the order old middle, old bottom, old top.
    runFor(1.5 + 0.6);
    EXPECT_EQ(ticker->child(2), top) << "the top line went to the bottom";
    EXPECT_EQ(ticker->child(1), bottom);
    EXPECT_EQ(text(1).color(), r.ShowColor) << "the former bottom line is highlighted";
    EXPECT_EQ(text(0).color(), r.DefaultColor);
    EXPECT_NEAR(bottom->transform().localScale().x, 1.2f, 1e-4);
    // The places stay fixed while the lines move through them: the old bottom line rises from -100
    // to -50, and the old top line takes the free place at -100.
    EXPECT_NEAR(bottom->rectTransform()->anchoredPosition().y, -50.0f, 1e-3);
    EXPECT_NEAR(top->rectTransform()->anchoredPosition().y, -100.0f, 1e-3);
    EXPECT_FLOAT_EQ(top->GetComponent<wex::CanvasGroup>()->alpha(), 1.0f) << "shown again on arrival";
}

TEST_F(RollInfoTest, DisablingStopsTheScroll) {
    makeTicker(3);
    ticker->SetActive(false);
    wex::GameObject* top = ticker->child(0);
    // Longer than the 2.1 s in which the test above sees a complete scroll, so a timer that
    // survived the disabling would have moved the top line.
    runFor(3.0);
    EXPECT_EQ(ticker->child(0), top);
}

}  // namespace
