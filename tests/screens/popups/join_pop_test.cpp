// The level start pop-up on the real engine: the preview of the shown level, the bomb slots, the
// start road (heart, mask, the unlocked level loaded with the taken bombs on the board), the
// heart-less tap, the start analytics and the cash-draw hint.
#include "gameplay/props/prop_manger.h"
#include "screens/popups/join_pop.h"
#include "screens/popups/popup_fixture.h"

namespace {

using popup_test::PopupTest;

class JoinPopTest : public PopupTest {
protected:
    // Boots into `unlocked`, leaves the level as the main screen does, and opens the pop-up for
    // `shownLevel`.
    JoinPop& openAt(int unlocked, int shownLevel) {
        bootAt(unlocked);
        world.runFor(3);  // the boot's level start banner lets go of the input
        // With the boot's level gone, gm->level stays empty until the pop-up's start road loads
        // one. The tests rely on that to tell a start from no start.
        gm->DestoryLevel();
        ui().Show<JoinPop>(UIType::PopUp, shownLevel);
        world.tick();
        return *ui().GetBase<JoinPop>();
    }
    // The slot's index is also the bomb's index in BombProp and PropIsChoose.
    static wex::Transform& bombSlot(JoinPop& p, int i) { return *p.propParent->child(i); }
    static bool childShown(wex::Transform& slot, const char* name) { return slot.find(name)->gameObject().activeSelf(); }
    void startAndWait(JoinPop& p) {
        // The tap only begins the start; the level is loaded after kStartDelay, so results are
        // read a little past that delay.
        press(p.BeginBtn.get());
        world.runFor(JoinPop::kStartDelay + 0.05);
    }
};

TEST_F(JoinPopTest, AMapLevelBelowTheUnlockedOnePreviewsItsOwnTargetsButTheStartPlaysTheUnlockedLevel) {
    // Level 5 is unlocked and level 3 is shown. The preview and the reported level must follow the
    // 3, the level that is loaded must be the 5.
    JoinPop& pop = openAt(5, 3);
    EXPECT_EQ(pop.transform().parent(), ui().popupRoot.get());
    EXPECT_EQ(pop.titleText->text(), "第 3 关");
    ASSERT_TRUE(pop.level);
    const auto cc = pop.level->cc;
    ASSERT_FALSE(cc.empty());
    // The slots are walked, not the targets, so that the ones left over are checked as hidden.
    // With two targets, for example, slots 0 and 1 are active and the rest are off, and the
    // continue keeps cc from being read past its end.
    for (std::size_t i = 0; i < pop.needImgP.size(); ++i) {
        SCOPED_TRACE(i);
        wex::Transform& slot = *pop.needImgP[i].get();
        EXPECT_EQ(slot.gameObject().activeSelf(), i < cc.size());
        if (i >= cc.size()) continue;
        EXPECT_EQ(slot.GetComponent<wex::Image>()->sprite(), "BallSprite/" + cc[i].key());
        EXPECT_EQ(slot.gameObject().GetComponentInChildren<wex::Text>(true)->text(), std::to_string(cc[i].num));
    }

    const int hearts = gm->LoveStar.value();
    startAndWait(pop);
    EXPECT_EQ(gm->CurrentLevel, 5) << "the unlocked level is played";
    ASSERT_TRUE(gm->level);
    // The heart is compared in two places, the live counter and the progress record, since the
    // pop-up spends it through the counter.
    EXPECT_EQ(gm->LoveStar.value(), hearts - 1);
    EXPECT_EQ(data().Love, hearts - 1) << "the heart counter writes the record";
    EXPECT_FALSE(shown<JoinPop>());
    world.runFor(4.0);
    EXPECT_FALSE(UIRoot::Instance().IsMaskShown()) << "the HUD's start banner lets the new level take taps";
    // All arguments of all host calls are searched, so the check does not depend on which call
    // carries the report. A "3" can be told from the 5 of the level being played.
    bool reportedShown = false;
    for (const auto& c : host.calls())
        for (const auto& a : c.args)
            if (auto* s = std::get_if<std::string>(&a); s && *s == "3") reportedShown = true;
    EXPECT_TRUE(reportedShown) << "the level start reports the level the pop-up showed";
}

TEST_F(JoinPopTest, TakenBombsArePlacedAndSpentAnEmptySlotIsNotTaken) {
    JoinPop& pop = openAt(6, 6);
    // The stocks change after the pop-up was opened, so it has to be refreshed before its slots
    // show 2, 0 and 1.
    data().BombProp = {2, 0, 1};
    ui().Refresh<JoinPop>();
    EXPECT_TRUE(childShown(bombSlot(pop, 1), "add")) << "an empty slot offers the purchase";
    EXPECT_FALSE(childShown(bombSlot(pop, 1), "NUM"));
    EXPECT_TRUE(childShown(bombSlot(pop, 0), "NUM"));
    EXPECT_EQ(bombSlot(pop, 0).find("NUM")->GetComponent<wex::Text>()->text(), "2");

    press(bombSlot(pop, 0).GetComponent<wex::Button>());
    press(bombSlot(pop, 1).GetComponent<wex::Button>());
    // The tap on slot 1 must leave no trace, because its stock is zero and there is nothing to
    // take.
    EXPECT_EQ(pop.PropIsChoose, (std::array<bool, 3>{true, false, false}));
    EXPECT_TRUE(childShown(bombSlot(pop, 0), "gou"));
    EXPECT_FALSE(childShown(bombSlot(pop, 1), "gou"));
    press(bombSlot(pop, 2).GetComponent<wex::Button>());
    press(bombSlot(pop, 2).GetComponent<wex::Button>());
    EXPECT_FALSE(pop.PropIsChoose[2]) << "a second tap puts the bomb back";
    EXPECT_FALSE(childShown(bombSlot(pop, 2), "gou"));

    startAndWait(pop);
    // Only slot 0 was still chosen at the start, so its stock falls from 2 to 1. Slot 2 was taken
    // and put back and keeps its one bomb.
    EXPECT_EQ(data().BombProp, (std::array<int, 3>{1, 0, 1}));
    EXPECT_EQ(wex::PropManger::Instance().allProp.size(), 1u) << "the taken bomb is on the board";

    // The reference from before stays in use because the manager shows the same panel again. The
    // choice must therefore be cleared by the show itself, or the old bomb would be spent on the
    // next start.
    ui().Show<JoinPop>(UIType::PopUp, 7);
    EXPECT_EQ(pop.PropIsChoose, (std::array<bool, 3>{})) << "a new show takes no bomb";
}

TEST_F(JoinPopTest, WithoutHeartsTheLevelDoesNotStartAndThePopUpStays) {
    JoinPop& pop = openAt(4, 4);
    // The hearts are taken away after the pop-up is open, so the check has to happen at the tap.
    // The input mask must not remain up either, or the player could not leave the pop-up.
    gm->LoveStar.set(0);
    startAndWait(pop);
    EXPECT_FALSE(gm->level) << "no level was loaded";
    EXPECT_TRUE(shown<JoinPop>());
    EXPECT_FALSE(UIRoot::Instance().IsMaskShown());
    EXPECT_TRUE(told("level_start_tc_go4")) << "the tap is counted also without hearts";
}

TEST_F(JoinPopTest, ASecondStartTapWhileTheStartRunsStartsOnce) {
    JoinPop& pop = openAt(4, 4);
    const int hearts = gm->LoveStar.value();
    press(pop.BeginBtn.get());
    world.runFor(0.25);
    // A quarter of a second in, the first start is still waiting out its delay. The handler is
    // called directly, so the pop-up's own guard is tested and not the mask over the button. Two
    // starts would cost two hearts.
    pop.OnBegin();
    world.runFor(1.0);
    EXPECT_EQ(gm->LoveStar.value(), hearts - 1);
}

// The level load counts the pair itself, once; the pop-up adds its own only when the level last
// loaded is the unlocked one.
TEST_F(JoinPopTest, TheStartPairIsCountedAgainWhenTheLastLoadedLevelIsTheUnlockedOne) {
    JoinPop& pop = openAt(4, 4);
    const int before = counted("level_startu");
    startAndWait(pop);
    // The boot loaded level 4, which is also the unlocked one, so the pop-up adds its own count to
    // the one made by the load: 1 + 1 = 2.
    EXPECT_EQ(counted("level_startu") - before, 2);
}

TEST_F(JoinPopTest, TheStartPairIsNotCountedByThePopUpAfterTheHudsNextButtonSetLevelOne) {
    JoinPop& pop = openAt(4, 4);
    const int before = counted("level_startu");
    // The last loaded level now differs from the unlocked 4, so the pop-up leaves its own count
    // out and only the load's remains.
    gm->CurrentLevel = 1;
    startAndWait(pop);
    EXPECT_EQ(counted("level_startu") - before, 1);
}

TEST_F(JoinPopTest, TheCashDrawHintCountsTheLevelsToTheNextTicketLevelAndIsEmptyWithoutOne) {
    JoinPop& pop = openAt(5, 5);
    // The next ticket level after 5 is 8, and the shown level is included in the count: 8 - 5 + 1
    // = 4. From level 3 the same target gives 8 - 3 + 1 = 6. The 2 is already behind in both
    // cases, so a list holding only 2 leaves the text empty.
    data().TicketLevel = {2, 8, 12};
    ui().Show<JoinPop>(UIType::PopUp, 5);
    EXPECT_EQ(pop.talkText->text(), "再过<color=#ff5400>4关</color>抽现金");
    ui().Show<JoinPop>(UIType::PopUp, 3);
    EXPECT_EQ(pop.talkText->text(), "再过<color=#ff5400>6关</color>抽现金") << "counted from the shown level";
    data().TicketLevel = {2};
    ui().Show<JoinPop>(UIType::PopUp, 5);
    EXPECT_EQ(pop.talkText->text(), "");
}

}  // namespace
