// The record list and the help pop-up on their real templates: rows and state texts, the empty
// note, row reuse, the reload with its 5 s lock, the device id line, and the paragraph copies.
#include "wallet/withdraw/explain_ui.h"
#include "wallet/withdraw/withdraw_record_ui.h"
#include "withdraw_fixture.h"

namespace {

using withdraw_test::WithdrawFixture;

// Several tests compare ui.records with the address of a list, so the pop-up holds a pointer to
// the caller's rows and not a copy. That is why the sample list is a fixture member: it has to
// stay alive while the pop-up can still read it.
class RecordListTest : public WithdrawFixture {
protected:
    // The list is handed over before the tick, so OnOpen has to fill the rows before the pop-up
    // has had its first frame.
    WithdrawRecordUI& open(const std::vector<RecordsData>* rec) {
        auto& ui = UIManager::Instance().ShowPopUp<WithdrawRecordUI>();
        ui.OnOpen(rec);
        world->tick();
        return ui;
    }
    // The row is indexed without a check, so tests assert items.size() before they read a cell.
    static std::string cell(WithdrawRecordUI& ui, std::size_t row, const char* child) {
        return ui.items[row]->findChild(child)->GetComponent<wex::Text>()->text();
    }
    std::vector<RecordsData> list{{"k1", "2024-03-10 12:00:00", 0.3f, 1}, {"k2", "2024-03-10 12:05:00", 10, 4}};
};

TEST_F(RecordListTest, StateTexts) {
    // 0 and 99 have no text of their own and fall back to the text of state 1.
    const std::pair<int, const char*> cases[] = {{10, "商家转账入账中"},   {7, "商家转账审核失败"},
                                                 {4, "商家转账审核中"},    {1, "商家转账入账通知"},
                                                 {0, "商家转账入账通知"}, {99, "商家转账入账通知"}};
    for (auto [state, text] : cases) EXPECT_EQ(WithdrawRecordUI::StateText(state), text) << state;
}

TEST_F(RecordListTest, RowsShowAmountTimeAndStateInListOrder) {
    auto& ui = open(&list);
    EXPECT_FALSE(ui.txtNo->gameObject().activeSelf());
    ASSERT_EQ(ui.items.size(), 2u);
    EXPECT_EQ(cell(ui, 0, "txtReward"), "0.3");
    EXPECT_EQ(cell(ui, 0, "txtTime"), "2024-03-10 12:00:00");
    EXPECT_EQ(cell(ui, 0, "txtState"), "商家转账入账通知");
    EXPECT_EQ(cell(ui, 1, "txtReward"), "10");
    EXPECT_EQ(cell(ui, 1, "txtState"), "商家转账审核中");
    EXPECT_EQ(ui.items[0]->parent(), &ui.content->gameObject());
}

TEST_F(RecordListTest, RowsStackDownFromTheTopOfTheList) {
    auto& ui = open(&list);
    const wex::Rect box = ui.content->gameObject().rectTransform()->rect();
    // The rect's y is its bottom edge, so y plus height gives the top edge in the same local space
    // as the rows.
    const float top = box.y + box.height;
    const float height = ui.items[0]->rectTransform()->sizeDelta().y;
    // With a height of zero, the expected tops would coincide and rows piled on one spot would
    // pass.
    ASSERT_GT(height, 0);
    for (std::size_t i = 0; i < ui.items.size(); ++i) {
        const float centre = ui.items[i]->rectTransform()->localPosition().y;
        // Half a height above the centre is the row's top edge, which holds for a pivot in the
        // middle. With a height of 100, row 0 must start at the top and row 1 at 100 below it.
        EXPECT_FLOAT_EQ(centre + height / 2, top - height * static_cast<float>(i)) << "row " << i;
    }
}

TEST_F(RecordListTest, AnEmptyListShowsTheNoteAndLeavesTheRows) {
    auto& ui = open(&list);
    std::vector<RecordsData> none;
    ui.OnOpen(&none);
    EXPECT_TRUE(ui.txtNo->gameObject().activeSelf());
    ASSERT_EQ(ui.items.size(), 2u);
    EXPECT_EQ(cell(ui, 0, "txtReward"), "0.3") << "no row changes";
}

TEST_F(RecordListTest, RowsAreReusedAndRowsBeyondAShorterListHidden) {
    auto& ui = open(&list);
    // The address of the first row is kept to prove that a second OnOpen refills the same object
    // instead of building a new one.
    wex::GameObject* first = ui.items[0].get();
    std::vector<RecordsData> one{{"k3", "t", 0.5f, 7}};
    ui.OnOpen(&one);
    ASSERT_EQ(ui.items.size(), 2u);
    EXPECT_EQ(ui.items[0].get(), first);
    EXPECT_EQ(cell(ui, 0, "txtState"), "商家转账审核失败");
    // The spare row is only switched off, so the size stays 2 and the longer list can switch it on
    // again below.
    EXPECT_FALSE(ui.items[1]->activeSelf());
    ui.OnOpen(&list);
    EXPECT_TRUE(ui.items[1]->activeSelf());
}

TEST_F(RecordListTest, NoListGivenKeepsWhatIsShown) {
    auto& ui = open(&list);
    ui.OnOpen(nullptr);
    EXPECT_EQ(ui.records, &list);
}

TEST_F(RecordListTest, TheDeviceIdFillsTheIdLine) {
    auto& ui = open(&list);
    // Opening asks the host once for the id; the line gets its text when the reply arrives.
    EXPECT_EQ(host.callCount("GetAndroidId"), 1u);
    replyAd("GetAndroidId", "device-7");
    EXPECT_EQ(ui.txtID->text(), "用户ID：device-7");
}

TEST_F(RecordListTest, ReloadShowsTheServersRowsAndLocksForFiveSeconds) {
    logIn();
    auto& ui = open(&list);
    ui.btnRefresh->onClick().invoke();
    EXPECT_FALSE(ui.btnRefresh->interactable());
    EXPECT_EQ(host.callCount("wxTixianHistory"), 1u);
    // A direct call goes past the disabled button, so the lock has to be kept by Reload itself.
    ui.Reload();
    EXPECT_EQ(host.callCount("wxTixianHistory"), 1u) << "a second press within 5 s is not possible";

    replyChat(true, R"({"data":[{"waKey":"dayOne05","fee":0.5,"count":1,"status":10,"createdAt":"a","updatedAt":"2024-03-10 09:00:00"}]})");
    // The pointer moves from the fixture's list to the wallet's own records once the reply is in.
    EXPECT_EQ(ui.records, &wallet().redData.records) << "the reload shows the wallet's records";
    ASSERT_GE(ui.items.size(), 1u);
    EXPECT_EQ(cell(ui, 0, "txtReward"), "0.5");
    EXPECT_EQ(cell(ui, 0, "txtState"), "商家转账入账中");
    EXPECT_FALSE(ui.items[1]->activeSelf());

    // The reply has already arrived, yet the button stays locked: 4.9 s is just short of the limit
    // and a further 0.2 s just past it.
    runFor(4.9);
    EXPECT_FALSE(ui.btnRefresh->interactable());
    runFor(0.2);
    EXPECT_TRUE(ui.btnRefresh->interactable());
}

TEST_F(RecordListTest, AHistoryThatNeverComesStillUnlocksTheButton) {
    logIn();
    auto& ui = open(&list);
    ui.Reload();
    runFor(5.1);
    EXPECT_TRUE(ui.btnRefresh->interactable());
    // Without a reply the timer alone frees the button, and the list on show is not swapped.
    EXPECT_EQ(ui.records, &list);
}

class ExplainTest : public WithdrawFixture {};

TEST_F(ExplainTest, ParagraphsAreCopiedWhenNeededAndHiddenWhenNotUsed) {
    auto& help = UIManager::Instance().ShowPopUp<ExplainUI>();
    // The template brings one paragraph, which is used for the first text; three texts therefore
    // need two copies.
    ASSERT_EQ(help.Content->childCount(), 1);
    help.EnterPanelUpdate({"a", "b", "c"});
    ASSERT_EQ(help.Content->childCount(), 3) << "two copies";
    for (int i = 0; i < 3; ++i) {
        auto& p = help.Content->child(i)->gameObject();
        EXPECT_TRUE(p.activeSelf());
        EXPECT_EQ(p.GetComponent<wex::Text>()->text(), std::string(1, static_cast<char>('a' + i)));
    }
    // Y grows upwards, so a later paragraph has the smaller value.
    EXPECT_LT(help.Content->child(2)->gameObject().rectTransform()->anchoredPosition().y,
              help.Content->child(1)->gameObject().rectTransform()->anchoredPosition().y);

    help.EnterPanelUpdate({"only"});
    // Copies are kept for later use and merely hidden, so the child count does not shrink.
    EXPECT_EQ(help.Content->childCount(), 3);
    EXPECT_TRUE(help.Content->child(0)->gameObject().activeSelf());
    EXPECT_EQ(help.Content->child(0)->gameObject().GetComponent<wex::Text>()->text(), "only");
    EXPECT_FALSE(help.Content->child(1)->gameObject().activeSelf());
    EXPECT_FALSE(help.Content->child(2)->gameObject().activeSelf());
}

TEST_F(ExplainTest, TheSureButtonHides) {
    auto& help = UIManager::Instance().ShowPopUp<ExplainUI>();
    world->tick();
    help.btnSure->onClick().invoke();
    // Hiding is checked after 0.3 s because it need not be finished in the frame of the press.
    runFor(0.3);
    EXPECT_FALSE(help.gameObject().activeSelf());
}

}  // namespace
