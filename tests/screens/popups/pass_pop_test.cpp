// The level-passed pop-up on the real engine: the win bookkeeping and its save, the analytics by
// stars, the granted bomb, the page (texts, star picture, slide-in, star reveal), the star-chest
// cycle over the record's targets, and continue/close starting the next level.
#include <map>

#include "bridge/game_ad_control.h"
#include "screens/popups/pass_pop.h"
#include "screens/popups/popup_fixture.h"

namespace {

using popup_test::PopupTest;

class PassPopTest : public PopupTest {
protected:
    // Plays level `unlocked` to a win with `stars` and `score`, then opens the pop-up as the
    // level-end flow does.
    PassPop& winWith(int unlocked, int stars, int score = 2500) {
        // The tick after the score is set lets the HUD react to it before the stars are
        // overwritten. No tick follows the show, so the page comes back in its starting state,
        // which the slide-in test depends on.
        GamePanel& hud = bootAt(unlocked);
        world.tick();
        gm->LevelScore.set(score);
        world.tick();
        hud.nowLevelGetStar = stars;  // after the score bar has earned its own
        gm->OverGame = true;
        ui().Show<PassPop>(UIType::PopUp);
        return *ui().GetBase<PassPop>();
    }
    static int bombs() {
        const auto& b = data().BombProp;
        return b[0] + b[1] + b[2];
    }
    // Depends on the template's child order: the third child of each star holder is the picture
    // that gets scaled in.
    static wex::Transform& starPicture(PassPop& p, int i) { return *p.starParent->child(i)->child(2); }
    static bool shade(PassPop& p, int i) { return p.starParent->child(i)->find("shade")->gameObject().activeSelf(); }
};

TEST_F(PassPopTest, AWinRecordsTheLevelRaisesTheCountersAndSavesBeforeThePageIsDrawn) {
    // Entry i belongs to level i + 1, so the last 0 is the open entry of level 3. The win writes 2
    // into it and appends a 0 for level 4, and the played level's 3 leaves the guide list while
    // the 7 stays.
    data().levelStar = {3, 2, 0};
    data().NeedGudieMap = {3, 7};
    const int bombsBefore = bombs();
    PassPop& pop = winWith(3, 2);
    EXPECT_EQ(data().UnlockLevel, 4);
    EXPECT_EQ(data().levelStar, (std::vector<int>{3, 2, 2, 0})) << "the played level's stars, then the new level's entry";
    EXPECT_EQ(data().NeedGudieMap, (std::vector<int>{7}));
    // Both counters rise by one for the win, not by the two stars earned.
    EXPECT_EQ(data().ChallengeStar, 1);
    EXPECT_EQ(gm->StarShineStarSub.value(), 1);
    EXPECT_EQ(bombs(), bombsBefore + 1) << "one random bomb is granted";
    EXPECT_GE(pop.grantedBomb, 0);

    // The stored copy shows the order of the steps: the level, stars and counter are in it, but
    // the bomb stocks are still one each, so the bomb is granted after the save.
    const wex::GameData saved = savedProgress();
    EXPECT_EQ(saved.UnlockLevel, 4);
    EXPECT_EQ(saved.levelStar, data().levelStar);
    EXPECT_EQ(saved.StarshineStar, 1);
    EXPECT_EQ(saved.BombProp, (std::array<int, 3>{1, 1, 1})) << "the bomb waits for the next save";

    EXPECT_EQ(pop.levelText->text(), "第3关");
    EXPECT_EQ(pop.scoreText->text(), "2500");
    EXPECT_EQ(pop.diamondText->text(), "+1");
    // The bomb index starts at 0 and the picture names at 1, so bomb 0 shows Red1.
    EXPECT_EQ(pop.rewardImg->sprite(), "PropSprite/Red" + std::to_string(pop.grantedBomb + 1));
    auto row = tables().GetScore(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(pop.sore2Text->text(), std::to_string(row->twostar()) + "分以上:");
    EXPECT_EQ(pop.sore3Text->text(), std::to_string(row->threestar()) + "分以上:");
    // The picture for n stars sits at index n - 1, and only that one may be active.
    EXPECT_TRUE(pop.allShowStar[1]->gameObject().activeSelf());
    EXPECT_FALSE(pop.allShowStar[0]->gameObject().activeSelf());
    EXPECT_FALSE(pop.allShowStar[2]->gameObject().activeSelf());
}

TEST_F(PassPopTest, AShortRecordIsFilledUpToThePlayedLevelInsteadOfWrittenPastItsEnd) {
    data().levelStar = {0};  // a new record, although level 5 is unlocked
    winWith(5, 1);
    // Levels 1 to 4 get a zero each, level 5 gets its one star, and the new level 6 gets an open
    // entry.
    EXPECT_EQ(data().levelStar, (std::vector<int>{0, 0, 0, 0, 1, 0}));
}

TEST_F(PassPopTest, OnlyAThreeStarWinIsCountedAsPerfect) {
    // The ending 4 in the labels is the level. The two-star test below differs only in the mx
    // label, which must then be missing.
    winWith(4, 3);
    EXPECT_TRUE(told("level_win4"));
    EXPECT_TRUE(told("level_win_jsy4"));
    EXPECT_TRUE(told("level_win_mx4"));
}

TEST_F(PassPopTest, ATwoStarWinIsNotCountedAsPerfect) {
    winWith(4, 2);
    EXPECT_TRUE(told("level_win4"));
    EXPECT_FALSE(told("level_win_mx4"));
}

TEST_F(PassPopTest, ThePageSlidesInAndRevealsOneStarEveryHalfSecond) {
    PassPop& pop = winWith(3, 2);
    auto& body = static_cast<wex::RectTransform&>(*pop.transform().child(0));
    // These are the values before the first frame: the page one screen height up and the star
    // pictures at scale zero.
    EXPECT_FLOAT_EQ(body.anchoredPosition().y, wex::Screen::get().height()) << "the page starts above the screen";
    EXPECT_EQ(pop.underTran->anchoredPosition(), pop.orginVct2);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(starPicture(pop, i).localScale().x, 0) << i;

    world.runFor(PassPop::kSlideSeconds + 0.05);
    EXPECT_FLOAT_EQ(body.anchoredPosition().y, 0);
    EXPECT_EQ(pop.underTran->anchoredPosition(), pop.endVct2);
    // 1.1 s after the slide the first star has arrived and its shade is on, while the second has
    // started but not finished. Another 0.6 s brings the second to full size and upright. The
    // final two seconds leave ample time for a third star, which must not come.
    world.runFor(1.1);
    EXPECT_FLOAT_EQ(starPicture(pop, 0).localScale().x, 1);
    EXPECT_TRUE(shade(pop, 0));
    EXPECT_FALSE(shade(pop, 1)) << "the second star starts half a second later";
    world.runFor(0.6);
    EXPECT_FLOAT_EQ(starPicture(pop, 1).localScale().x, 1);
    EXPECT_TRUE(shade(pop, 1));
    EXPECT_FLOAT_EQ(starPicture(pop, 1).localRotation(), 0);
    world.runFor(2.0);
    EXPECT_FLOAT_EQ(starPicture(pop, 2).localScale().x, 0) << "a two-star level reveals two stars";
    EXPECT_FALSE(shade(pop, 2));
}

TEST_F(PassPopTest, ALevelPassedWithoutStarsShowsNoStarPictureAndStillGoesOn) {
    // Zero stars has no picture, since n - 1 would be -1. The reveal has nothing to do either, and
    // the continue button must work all the same.
    PassPop& pop = winWith(3, 0);
    for (auto& s : pop.allShowStar) EXPECT_FALSE(s->gameObject().activeSelf());
    world.runFor(3.0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(shade(pop, i));
    press(pop.continueBtn.get());
    EXPECT_EQ(gm->CurrentLevel, 4);
}

TEST_F(PassPopTest, ContinueEndsTheLevelAndStartsTheNextUnlockedLevel) {
    PassPop& pop = winWith(3, 2);
    // The page is closed while its reveal is still due. The long wait further down gives leftover
    // timers time to fire.
    world.runFor(0.5);
    press(pop.continueBtn.get());
    EXPECT_FALSE(shown<PassPop>());
    EXPECT_EQ(gm->CurrentLevel, 4);
    ASSERT_TRUE(gm->level);
    world.runFor(5.0);  // no reveal of the closed page reaches the new level
    EXPECT_FALSE(shown<PassPop>());
}

TEST_F(PassPopTest, TheStarChestIsDueAtEachTargetOfTheRecordAndThenEveryFifthLevel) {
    // A new record's targets 3, 3, 4, then 5 once the list is empty.
    const std::vector<int> dueAt = {3, 3, 4, 5, 5};
    int pass = 0;
    bootAt(3);
    for (int target : dueAt) {
        // Here i counts the levels passed since the last chest, so the chest is due exactly when
        // it reaches the target. Over the whole run that is at passes 3, 6, 10, 15 and 20. The
        // world is booted once, and each close starts the level that the next round wins.
        for (int i = 1; i <= target; ++i) {
            ++pass;
            SCOPED_TRACE(pass);
            // Has to be set again in each round, because the close at the end of the round before
            // started a new level.
            gm->OverGame = true;
            ui().Show<PassPop>(UIType::PopUp);
            world.tick();
            PassPop& pop = *ui().GetBase<PassPop>();
            EXPECT_EQ(pop.target, target);
            EXPECT_EQ(pop.chestDue(), i == target);
            const std::string& pic = pop.continueBtn->GetComponent<wex::Image>()->sprite();
            EXPECT_EQ(pic, pop.passImg[i == target ? 1 : 0]);
            if (i == target) {
                EXPECT_EQ(data().StarshineStar, 0) << "the chest's stars are taken";
                EXPECT_EQ(savedProgress().StarshineStar, 0);
                EXPECT_EQ(savedProgress().BombProp, data().BombProp) << "the bomb is saved with the chest";
            }
            // Showing the pop-up has already raised the unlocked level, so this value, read before
            // the press, is the level that the close must start.
            const int next = data().UnlockLevel;
            press(pop.closeBtn.get());
            EXPECT_EQ(gm->CurrentLevel, next) << "close starts the next level, also while the chest is due";
        }
    }
    EXPECT_TRUE(data().BXLevek.empty());
}

TEST_F(PassPopTest, TheGrantedBombIsTheFirstFiveTimesInNine) {
    PassPop& pop = winWith(3, 1);
    std::map<int, int> drawn;
    constexpr int kDraws = 1800;
    for (int i = 0; i < kDraws; ++i) {
        // Each call draws a bomb afresh. The expected counts are 1000, 600 and 200, and the
        // margins are about four standard deviations (roughly 21, 20 and 13), so an even split of
        // 600 each would fail clearly.
        pop.InitPage();
        ++drawn[pop.grantedBomb];
    }
    EXPECT_NEAR(drawn[0], kDraws * 5 / 9, 90);
    EXPECT_NEAR(drawn[1], kDraws * 3 / 9, 80);
    EXPECT_NEAR(drawn[2], kDraws * 1 / 9, 50);
}

}  // namespace

namespace {

using popup_test::PopupTest;

TEST_F(PopupTest, PassPopBShowsTheFeedAdAndPutsTheContinuePictureOnTheButtonsFirstChild) {
    GamePanel& hud = bootAt(3);
    world.tick();
    hud.nowLevelGetStar = 1;
    ui().Show<PassPopB>(UIType::PopUp);
    world.tick();  // the panel starts and wires its buttons
    PassPopB& pop = *ui().GetBase<PassPopB>();
    EXPECT_EQ(data().UnlockLevel, 4) << "the same bookkeeping";
    EXPECT_TRUE(GameADControl::Instance().isShowMsg);
    // In this variant the picture belongs to the button's first child and not to the button
    // itself. A single win is short of the first chest target, so the ordinary picture is
    // expected.
    const std::string& pic = pop.continueBtn->transform().child(0)->GetComponent<wex::Image>()->sprite();
    EXPECT_EQ(pic, pop.passImg[0]);
    press(pop.closeBtn.get());
    EXPECT_FALSE(shown<PassPopB>());
    EXPECT_FALSE(GameADControl::Instance().isShowMsg);
    EXPECT_EQ(gm->CurrentLevel, 4);
}

}  // namespace
