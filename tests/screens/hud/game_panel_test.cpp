// The HUD on its real template: the target row and its counters, the step counter and the
// out-of-steps watcher, the score stars, the skip button, the prop bubble and the cat hint.
#include "screens/hud/game_panel.h"

#include "foundation/ui/ui_root.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "screens/hud/hud_fixture.h"

namespace {

using hud_test::BallType;
using hud_test::HudFixture;
using hud_test::SortType;
using fly_test::framesFor;

// Drives a live panel from the outside and reads its widgets back. The fixture binds its own
// fields to GamePanel::level, showHud() stores the targets, shows the panel and runs one tick, and
// a case then sets an observable, raises an event or presses a button. Step and score changes
// reach the panel inside set(), so they are checked at once, while counts, pulses and timers need
// frames to run first. A second showHud() in one case shows the panel again, which is how the
// resets between levels are tested.
class GamePanelTest : public HudFixture {
protected:
    // Slot 0 wants 12 and slot 1 wants 5. Events name the same targets by type and sort joined
    // with an underscore, such as ColorBall_Red, and carry what is left to collect, not what was
    // collected.
    const std::vector<wex::ClearanceCondition> twoTargets{
        {BallType::ColorBall, SortType::Red, 12},
        {BallType::CornKernel, SortType::Default, 5},
    };
    void raise(TargetCounts counts) { EventManager::Instance().ExecuteEvent(MEventType::PassConditon, {counts}); }
};

TEST_F(GamePanelTest, ShowFillsTheTargetRowInTheLevelsOrder) {
    GamePanel& hud = showHud(twoTargets);
    ASSERT_EQ(hud.PassParent->childCount(), 4) << "the level content allows at most four targets";
    EXPECT_TRUE(slot(hud, 0).gameObject().activeSelf());
    EXPECT_TRUE(slot(hud, 1).gameObject().activeSelf());
    EXPECT_FALSE(slot(hud, 2).gameObject().activeSelf());
    EXPECT_FALSE(slot(hud, 3).gameObject().activeSelf());
    EXPECT_EQ(slotIcon(hud, 0).sprite(), "BallSprite/ColorBall_Red");
    EXPECT_EQ(slotIcon(hud, 1).sprite(), "BallSprite/CornKernel_Default");
    EXPECT_EQ(slotText(hud, 0), "12");
    EXPECT_EQ(slotText(hud, 1), "5");
    EXPECT_FLOAT_EQ(slotComplete(hud, 0).fillAmount(), 0);
    EXPECT_EQ(hud.levelText->text(), "关卡 3");
    EXPECT_EQ(hud.RemainingStepsText->text(), "20");
    EXPECT_FALSE(hud.RewardSkip->gameObject().activeSelf());
}

TEST_F(GamePanelTest, ANextLevelResetsTheRowAndANewLevelWithoutDataLeavesItHidden) {
    GamePanel& hud = showHud(twoTargets);
    // Red drops from 12 to 0 and is marked finished, which gives the next show a mark to clear.
    // The corn count stays at 5.
    raise({{"ColorBall_Red", 0}, {"CornKernel_Default", 5}});
    world->runFrames(framesFor(0.5));
    EXPECT_FLOAT_EQ(slotComplete(hud, 0).fillAmount(), 1);

    showHud({{BallType::ColorBall, SortType::Blue, 30}});
    EXPECT_EQ(slotText(hud, 0), "30");
    EXPECT_FLOAT_EQ(slotComplete(hud, 0).fillAmount(), 0) << "the finished mark is cleared";
    EXPECT_FALSE(slot(hud, 1).gameObject().activeSelf());

    // With loaded false the fixture's targets hook returns null. Show is called directly because
    // showHud() would set loaded back to true.
    loaded = false;
    UIManager::Instance().Show<GamePanel>(UIType::Fixed);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(slot(hud, i).gameObject().activeSelf());
    EXPECT_EQ(hud.RemainingStepsText->text(), "20") << "the rest of the show goes on";
}

TEST_F(GamePanelTest, RefrehPassCountsEachSlotDownInKeyOrder) {
    GamePanel& hud = showHud({{BallType::ColorBall, SortType::Red, 12},
                              {BallType::CornKernel, SortType::Default, 5},
                              {BallType::ColorBall, SortType::Blue, 3}});
    // The entries are listed in the level's slot order and cover three situations: 12 to 2 is a
    // partial count, 5 to 5 is no change, and 3 to 0 finishes the target.
    raise({{"ColorBall_Red", 2}, {"CornKernel_Default", 5}, {"ColorBall_Blue", 0}});
    world->runFrames(framesFor(0.25));
    // Half of the 0.5 s count has run, so the text must lie strictly between 12 and 2. A jump
    // straight to the new number would fail one of the two bounds.
    int midway = std::stoi(slotText(hud, 0));
    EXPECT_LT(midway, 12);
    EXPECT_GT(midway, 2);
    EXPECT_GT(slotIcon(hud, 0).transform().localScale().x, 1.0f) << "the changed slot's icon swells";
    EXPECT_FLOAT_EQ(slotIcon(hud, 1).transform().localScale().x, 1.0f) << "an equal count does not animate";
    world->runFrames(framesFor(0.25));
    EXPECT_EQ(slotText(hud, 0), "2");
    EXPECT_EQ(slotText(hud, 1), "5");
    EXPECT_EQ(slotText(hud, 2), "0");
    EXPECT_EQ(hud.passIndex, 3);
    EXPECT_FLOAT_EQ(slotComplete(hud, 0).fillAmount(), 0);
    EXPECT_FLOAT_EQ(slotComplete(hud, 1).fillAmount(), 0);
    EXPECT_FLOAT_EQ(slotComplete(hud, 2).fillAmount(), 1) << "a target at 0 is marked finished";
    world->runFrames(framesFor(0.5));
    EXPECT_NEAR(slotIcon(hud, 0).transform().localScale().x, 1.0f, 1e-4) << "the icon settles back";
}

TEST_F(GamePanelTest, RefrehPassTakesTheMapByPointerAndIgnoresWhatItCannotRead) {
    GamePanel& hud = showHud(twoTargets);
    // The event carries only the address of this map, so the map has to outlive the ExecuteEvent
    // call. raise() covers the other accepted form, a map held by value.
    const TargetCounts counts{{"ColorBall_Red", 7}, {"CornKernel_Default", 1}};
    EventManager::Instance().ExecuteEvent(MEventType::PassConditon, {&counts});
    // A second change while the first still counts: the slot ends on the newest count.
    world->runFrames(10);
    raise({{"ColorBall_Red", 4}, {"CornKernel_Default", 1}});
    world->runFrames(framesFor(0.5));
    EXPECT_EQ(slotText(hud, 0), "4");
    EXPECT_EQ(slotText(hud, 1), "1");

    // No argument at all and an argument of the wrong type must both leave the row as it was. The
    // frames that follow give a wrongly started count time to show.
    EventManager::Instance().ExecuteEvent(MEventType::PassConditon, {});
    EventManager::Instance().ExecuteEvent(MEventType::PassConditon, {std::string("not a map")});
    world->runFrames(framesFor(0.5));
    EXPECT_EQ(slotText(hud, 0), "4");
}

TEST_F(GamePanelTest, StepCounterFollowsTheLevelsSteps) {
    GamePanel& hud = showHud(twoTargets);
    for (int n : {19, 7, 1}) {
        steps.set(n);
        // No frame runs between set() and this check, so the text has to be updated by the
        // subscription itself and not by a per-frame refresh.
        EXPECT_EQ(hud.RemainingStepsText->text(), std::to_string(n));
    }
}

TEST_F(GamePanelTest, OutOfStepsOpensNoStepPop1point2SecondsLaterUnlessTheLevelEnded) {
    struct Case {
        const char* name;
        bool overBefore;    // the level is already over when the last step goes
        int winAtFrame;     // the level ends this many frames after (-1: never)
        bool expectPop;
    };
    const Case cases[] = {
        {"steps run out", false, -1, true},
        {"a win in the 1.2 s cancels it", false, framesFor(0.6), false},
        {"the move that wins with the last step", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        over = c.overBefore;
        // The previous case left the counter at 0. Going back to 20 first makes the later set(0) a
        // real change from 20 to 0.
        steps.set(20);
        showHud(twoTargets);
        // The first case leaves the pop-up open, and it would otherwise be mistaken for the result
        // of the next case.
        UIManager::Instance().Hide<NoStepPop>();
        world->runFrames(framesFor(3.0));  // the level start banner has let go of the input
        auto* root = UIManager::Instance().root.get();
        // The mask is raised by hand so that its release can be observed: it must drop when the
        // pop-up opens and stay up when the level has ended.
        root->ShowMask();
        steps.set(0);
        // Starting at 1 runs one frame fewer than the full delay, and the single tick after the
        // loop is the one that reaches 1.2 s. The value -1 can't match f, so those cases get no
        // win while waiting.
        for (int f = 1; f < framesFor(1.2); ++f) {
            if (f == c.winAtFrame) over = true;
            world->tick();
        }
        EXPECT_FALSE(noStepPopShown()) << "not before 1.2 s";
        world->tick();
        EXPECT_EQ(noStepPopShown(), c.expectPop);
        EXPECT_EQ(root->IsMaskShown(), !c.expectPop) << "input is released for the pop-up";
        over = false;
    }
}

TEST_F(GamePanelTest, OutOfStepsTimerOfADestroyedHudDoesNothing) {
    GamePanel& hud = showHud(twoTargets);
    steps.set(0);
    world->runFrames(30);
    // The panel goes away 30 frames into the 1.2 s wait, with the timer still pending. The 1.5 s
    // run afterwards passes the moment at which it would have fired.
    wex::destroy(&hud.gameObject());
    world->runFrames(framesFor(1.5));
    EXPECT_EQ(UIManager::Instance().GetBase<NoStepPop>(), nullptr);
    // The counter belongs to the fixture and outlives the panel, so a subscription left behind
    // would call into a destroyed object here.
    steps.set(5);  // the destroyed HUD's subscription is gone
}

TEST_F(GamePanelTest, RewardSkipHidesItselfAndSkipsTheBonus) {
    GamePanel& hud = showHud(twoTargets);
    // The button is hidden after a normal show, so it is activated by hand before the press.
    hud.RewardSkip->gameObject().SetActive(true);
    EXPECT_TRUE(hud.RewardSkip->press());
    EXPECT_FALSE(hud.RewardSkip->gameObject().activeSelf());
    EXPECT_EQ(skips, 1);
}

TEST_F(GamePanelTest, ScoreFillsTheBarAndEarnsEachStarOnceInOrder) {
    GamePanel& hud = showHud(twoTargets);
    EXPECT_FLOAT_EQ(hud.SorePro->fillAmount(), 0);
    for (auto& star : hud.threeStar) EXPECT_FLOAT_EQ(star->localScale().x, 0) << "stars start hidden";

    // The fixture's thresholds are 1000, 2000 and 3000. A score of 2100 crosses two of them in one
    // change, so the panel can't assume one star per update.
    score.set(2100);  // passes the first and second star at once
    EXPECT_TRUE(hud.canStar[0]);
    EXPECT_TRUE(hud.canStar[1]);
    EXPECT_FALSE(hud.canStar[2]);
    EXPECT_EQ(hud.nowLevelGetStar, 2);
    // The fixture maps a score to 0.1 + 0.56 x score / 3000, which for 2100 gives 0.1 + 0.56 x 0.7
    // = 0.492.
    EXPECT_NEAR(hud.SorePro->fillAmount(), 0.1f + 0.56f * 0.7f, 1e-5);
    EXPECT_FALSE(hud.threeStar[0]->parent()->gameObject().GetComponent<wex::Image>()->enabled());
    score.set(2500);
    EXPECT_EQ(hud.nowLevelGetStar, 2) << "earned stars are not earned again";
    world->runFrames(framesFor(0.5));
    EXPECT_NEAR(hud.threeStar[0]->localScale().x, 1.2f, 1e-4) << "the star pulse plays";
    EXPECT_FLOAT_EQ(hud.threeStar[2]->localScale().x, 0);

    score.set(0);
    // The fixture's formula gives 0.1 for a score of 0, so an empty bar shows that the panel
    // handles 0 apart from the formula.
    EXPECT_FLOAT_EQ(hud.SorePro->fillAmount(), 0) << "a score of 0 empties the bar";
    showHud(twoTargets);
    EXPECT_EQ(hud.nowLevelGetStar, 0);
    EXPECT_FALSE(hud.canStar[0]);
    EXPECT_FLOAT_EQ(hud.threeStar[0]->localScale().x, 0);
    EXPECT_TRUE(hud.threeStar[0]->parent()->gameObject().GetComponent<wex::Image>()->enabled());
}

TEST_F(GamePanelTest, EnergyButtonShowsFromUnlockedLevelSix) {
    // The pairs 5 and 6 pin the threshold from both sides. The current level stays 3 throughout,
    // so the button depends on the unlocked level and not on the one in play.
    for (auto [unlock, shown] : {std::pair{1, false}, {5, false}, {6, true}, {40, true}}) {
        unlockLevel = unlock;
        GamePanel& hud = showHud(twoTargets);
        EXPECT_EQ(hud.energybtn->gameObject().activeSelf(), shown) << "unlocked level " << unlock;
    }
}

TEST_F(GamePanelTest, PropBubbleFlagChangesWhenItsAnimationEnds) {
    GamePanel& hud = showHud(twoTargets);
    EXPECT_FALSE(hud.isOpenPropBubble);
    hud.propBtn->press();
    EXPECT_FALSE(hud.isOpenPropBubble) << "not until the bubble has opened";
    // The extra frame lets the end callback of the 0.4 s animation run, since that callback is
    // what flips the flag.
    world->runFrames(framesFor(0.4) + 1);
    EXPECT_TRUE(hud.isOpenPropBubble);
    EXPECT_NEAR(hud.propParent->localScale().x, 1.2f, 1e-4);
    hud.propBtn->press();
    world->runFrames(framesFor(0.4) + 1);
    EXPECT_FALSE(hud.isOpenPropBubble);
    EXPECT_NEAR(hud.propParent->localScale().x, 0.0f, 1e-4);
}

TEST_F(GamePanelTest, CatTipShowsAndHides) {
    GamePanel& hud = showHud(twoTargets);
    wex::Transform* tip = hud.CatBtn->transform().find("tip");
    ASSERT_NE(tip, nullptr);
    hud.IsShowCatTip(true);
    EXPECT_TRUE(tip->gameObject().activeSelf());
    hud.IsShowCatTip(false);
    EXPECT_FALSE(tip->gameObject().activeSelf());
}

TEST_F(GamePanelTest, TargetFlightLandsOnItsSlotUnderTheHud) {
    GamePanel& hud = showHud(twoTargets);
    wex::Transform& target = slot(hud, 1);
    // The flying item is a direct child of the HUD, while the slot sits deeper in the tree. Adding
    // the local offsets of the slot and its two ancestors gives the slot's place in the item's own
    // space. The sum holds only while those ancestors are neither scaled nor rotated.
    wex::Vec2 slotLocal = target.localPosition().xy() + target.parent()->localPosition().xy() +
                          target.parent()->parent()->localPosition().xy();
    int landed = 0;
    wex::Vec3 at{};
    // The landing callback reads this pointer by reference, and it is filled in only after
    // WordPosFlyUI returns. That works because the callback runs later, during runFrames.
    wex::Transform* item = nullptr;
    DynamicMgr::Instance().WordPosFlyUI("CornKernel_Default", wex::Vec3{0, 0, 0}, target.position().xy(), [&] {
        ++landed;
        at = item->localPosition();
    });
    // The item just launched is taken to be the HUD's last child, so nothing else may be added to
    // the HUD between the launch and this line.
    item = hud.transform().child(hud.transform().childCount() - 1);
    world->runFrames(framesFor(1.4));
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(at.x, slotLocal.x, 0.5f);
    EXPECT_NEAR(at.y, slotLocal.y, 0.5f);
}

}  // namespace
