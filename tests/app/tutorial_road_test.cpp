// The tutorial through the real boot: a fresh install is welcomed on level 1, shown the level's
// goal, walked through the two envelope pop-ups of its first win and, on the main screen, to the
// level-join start button; each step is played by tapping where it points. Also: the record and
// its registration, a restart in the middle of a step, the overlay's typing, hand and lifts, and
// the mends (a lifted object always goes home, one pulse at a time, a step's close acts once);
// and each in-level lesson of levels 1 to 5, played where it points.
#include <gtest/gtest.h>

#include "tutorial_fixture.h"

namespace {

// ---------------------------------------------------------------- the record

TEST_F(TutorialRoadTest, AFreshInstallRegistersTheMainStepsAndSavesTheRecordAtOnce) {
    boot({.level = 3, .tutorial = true});
    GuideMgr& g = guide();
    std::vector<int> ids;
    for (const auto& [id, info] : g.GetGuideData().mDic_guideinfo) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 8, 9}));
    EXPECT_TRUE(wex::RecordStore::current().Has(GuideMgr::key));
    for (int unregistered : {5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 0, 99})
        EXPECT_TRUE(g.GuideIsComplete(unregistered)) << unregistered;
    EXPECT_FALSE(g.IsComtetAllGuide());
    g.IsShowGuide = true;
    EXPECT_FALSE(g.GuideIsComplete(2));
    EXPECT_FALSE(g.IsShowGuide) << "the test always clears the flag";
    EXPECT_STREQ(GuideMgr::ReturnGuideInfo(6), "第二关：点击匹配四个球");
    EXPECT_EQ(GuideMgr::ReturnGuideInfo(2), nullptr);
}

TEST_F(TutorialRoadTest, CloseGuideCompletesTheRegisteredStepsAndCountsEachOnce) {
    boot({.level = 3, .tutorial = true});
    GuideMgr& g = guide();
    g.CloseGuide();
    g.CloseGuide();
    EXPECT_TRUE(g.IsComtetAllGuide());
    for (int id : {1, 2, 3, 4, 8, 9}) EXPECT_TRUE(stepDone(id)) << id;
    const auto& counted = UmengDisMgr::Instance().mDic_onPeople;
    for (int id : {1, 2, 3, 4, 8, 9}) EXPECT_TRUE(counted.count("newer_guideStep_" + std::to_string(id))) << id;
    EXPECT_FALSE(counted.count("newer_guideStep_5"));
    EXPECT_THROW(g.CompleteGuide(5), wex::GameError) << "an unregistered step cannot be completed";
}

TEST_F(TutorialRoadTest, ATutorialOffRunHasEveryStepDoneAndNoPictureGuide) {
    boot({.level = 1});
    EXPECT_TRUE(guide().IsComtetAllGuide());
    EXPECT_TRUE(wex::DataManager::Instance().data.NeedGudieMap.empty());
    runFor(3);
    EXPECT_FALSE(overlayOpen());
    EXPECT_FALSE(shown<GuideMapPanel>());
}

// ---------------------------------------------------------------- the whole road

TEST_F(TutorialRoadTest, AFreshInstallIsGuidedThroughLevelOneItsFirstWinAndTheMainScreen) {
    playLevelOneIntro();
    // Step 5 only prepares: the lesson is not registered.
    EXPECT_FALSE(overlayOpen());

    winWithOneTap();
    ASSERT_TRUE(runUntil([this] { return shown<OpenRedPopup3>(); }, 20)) << "the win envelope opens";
    OpenRedPopup3* one = UIManager::Instance().GetBase<OpenRedPopup3>();
    waitTyped("打开红包可获得<color=#A11C23>大量红包币</color>！");
    EXPECT_TRUE(lifted(one->parent.get())) << "the envelope's body shows above the mask";
    tapWhereTheHandPoints();
    EXPECT_TRUE(stepDone(8));
    EXPECT_FALSE(lifted(one->parent.get()));

    ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 5)) << "the open button opened the envelope";
    RedTwoPopup* two = UIManager::Instance().GetBase<RedTwoPopup>();
    waitTyped("红包进度达到<color=#A11C23>100%</color>即可<color=#A11C23>立即提现</color>!");
    EXPECT_FALSE(two->btnWD->interactable()) << "no withdraw while page 1 is up";
    EXPECT_TRUE(lifted(two->downPro.get()));
    tapClickArea();
    EXPECT_TRUE(two->btnWD->interactable());
    EXPECT_TRUE(stepDone(9)) << "complete from the first click";
    waitTyped("红包币累计到达指定额度后,即可领取<color=#A11C23>现金大奖</color>！");
    EXPECT_TRUE(lifted(two->up.get()));
    EXPECT_FALSE(lifted(two->downPro.get()));
    tapClickArea();
    EXPECT_FALSE(overlayOpen());
    EXPECT_FALSE(lifted(two->up.get()));

    runFor(2.5);
    tapUi<RedTwoPopup>("Window/Take");
    ASSERT_TRUE(runUntil([this] { return shown<PassPop>(); }, 5));
    runFor(2.0);
    tapUi<PassPop>("Body/Under/Continue");
    ASSERT_TRUE(runUntil([this] { return gm->CurrentLevel == 2 && gm->level && !gm->OverGame; }, 5));
    // Level 2's picture guide, then the HUD's way to the main screen.
    ASSERT_TRUE(runUntil([this] { return shown<GuideMapPanel>(); }, 10)) << "level 2 shows its picture guide";
    tapUi<GuideMapPanel>("Window/Page");
    waitForTaps();
    UIManager::Instance().GetBase<GamePanel>()->nextBtn->onClick().invoke();
    ASSERT_TRUE(runUntil([this] { return shown<MainPanel>(); }, 3));

    waitTyped("点击这里<color=#A11C23>开始闯关赚钱</color>吧~");
    JoinPop* join = UIManager::Instance().GetBase<JoinPop>();
    ASSERT_TRUE(shown<JoinPop>()) << "the level-join pop-up opened for the unlocked level";
    EXPECT_TRUE(lifted(&join->BeginBtn->transform()));
    EXPECT_TRUE(overlay()->handerControl()->pulsing());
    tapWhereTheHandPoints();
    EXPECT_TRUE(stepDone(3));
    EXPECT_FALSE(overlayOpen());
    EXPECT_FALSE(lifted(&join->BeginBtn->transform()));
    ASSERT_TRUE(runUntil([this] { return gm->CurrentLevel == 2 && gm->level && !gm->OverGame && !shown<MainPanel>(); }, 5))
        << "the start button also started the level";
    for (int id : {1, 3, 4, 8, 9}) EXPECT_TRUE(stepDone(id)) << id;
}

// ---------------------------------------------------------------- a restart mid-step

TEST_F(TutorialRoadTest, ARestartInTheMiddleOfAStepShowsItAgainWithNothingHalfLifted) {
    const std::string goal = "在<color=#A11C23>步数为0之前消除关卡目标</color>即可胜利通关!";
    {
        // The first run, in a world of its own, is killed while step 4 shows: nothing is saved
        // at shut-down, the records stay as they were written.
        wex::World first;
        first.service<wex::TemplateLibrary>().setRoot(WEX_ASSETS_DIR);
        first.service<wex::Screen>().setWindowSize(static_cast<int>(wex::Screen::kDesignWidth),
                                                   static_cast<int>(wex::Screen::kDesignHeight));
        std::optional<wex::app::MainSceneBoot> run;
        run.emplace(first, wex::app::BootConfig{.seed = 5, .dataDir = dataDir(), .quit = [] {}});
        auto open = [] {
            GuidePanel* p = UIManager::Instance().GetBase<GuidePanel>();
            return p && p->IsOpen() ? p : nullptr;
        };
        for (int i = 0; i < 600 && !(open() && open()->Dir1->text() == typedForm(*open(), kWelcome)); ++i) first.tick();
        ASSERT_TRUE(open()) << "the welcome shows";
        open()->ClickArea->onClick().invoke();
        for (int i = 0; i < 600 && !(open() && open()->Dir1->text() == typedForm(*open(), goal)); ++i) first.tick();
        ASSERT_TRUE(open()) << "the goal step shows";
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        ASSERT_EQ(hud->topTip->parent(), open()->TempArea.get());
        run.reset();
        resetProcessState();
    }
    EXPECT_TRUE(stepDone(1));
    EXPECT_FALSE(stepDone(4)) << "the goal step was not finished";
    bootFresh();
    waitTyped(goal, 10);
    GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
    EXPECT_TRUE(lifted(hud->topTip.get())) << "lifted once, by this run";
    EXPECT_EQ(hud->topTip->parent()->parent(), &overlay()->transform());
    tapClickArea();
    EXPECT_EQ(hud->topTip->parent(), &hud->transform()) << "and home again";
    EXPECT_TRUE(stepDone(4));
}

// ---------------------------------------------------------------- mends

TEST_F(TutorialRoadTest, AnEnvelopeClosedUnderItsStepTakesItsBodyHomeAndTheOverlayGoes) {
    playLevelOneIntro();
    winWithOneTap();
    ASSERT_TRUE(runUntil([this] { return shown<OpenRedPopup3>(); }, 20));
    OpenRedPopup3* one = UIManager::Instance().GetBase<OpenRedPopup3>();
    wex::Transform* home = one->parent->parent();
    waitTyped("打开红包可获得<color=#A11C23>大量红包币</color>！");
    runFor(2.0);  // the close buttons appear
    ASSERT_TRUE(lifted(one->parent.get()));
    // The close button rides in the lifted body, above the mask: tapped where it shows.
    ASSERT_TRUE(one->btnClose && one->btnClose->gameObject().activeInHierarchy());
    const auto close = screenCentre(one->btnClose->gameObject());
    ASSERT_TRUE(close);
    tapScreen(*close);
    runFor(0.5);
    EXPECT_EQ(one->parent->parent(), home) << "the body went back into its pop-up";
    EXPECT_FALSE(overlayOpen());
    EXPECT_FALSE(stepDone(8)) << "the step waits for the next envelope";
}

TEST_F(TutorialRoadTest, HidingTheOverlayMidStepPutsEveryLiftedObjectBack) {
    bootFresh();
    waitTyped(kWelcome);
    tapClickArea();
    waitTyped("在<color=#A11C23>步数为0之前消除关卡目标</color>即可胜利通关!");
    GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
    const wex::Vec3 where = hud->topTip->position();
    overlay()->Hide();
    EXPECT_EQ(hud->topTip->parent(), &hud->transform());
    EXPECT_NEAR(hud->topTip->position().x, where.x, 1e-3);
    EXPECT_NEAR(hud->topTip->position().y, where.y, 1e-3);
}

TEST_F(TutorialRoadTest, TheHandRunsOnePulseAtATime) {
    boot({.level = 3, .tutorial = true});
    auto& panel = UIManager::Instance().ShowPopUp<GuidePanel>("");
    HanderControl& hand = *panel.handerControl();
    hand.Show();
    wex::Sequence first = hand.seq;
    hand.Show();
    EXPECT_FALSE(first.isActive()) << "the first pulse stopped before the second started";
    EXPECT_TRUE(hand.pulsing());
    hand.Hide();
    EXPECT_FALSE(hand.pulsing());
    EXPECT_EQ(panel.Hander->localScale().x, hand.mDefalutScale.x);
}

TEST_F(TutorialRoadTest, StepNinesCloseButtonsActOnceAndLeaveALaterStepsActionsAlone) {
    playLevelOneIntro();
    winWithOneTap();
    ASSERT_TRUE(runUntil([this] { return shown<OpenRedPopup3>(); }, 20));
    waitTyped("打开红包可获得<color=#A11C23>大量红包币</color>！");
    tapWhereTheHandPoints();
    ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 5));
    waitTyped("红包进度达到<color=#A11C23>100%</color>即可<color=#A11C23>立即提现</color>!");
    RedTwoPopup* two = UIManager::Instance().GetBase<RedTwoPopup>();
    runFor(2.5);
    int logged = 0;
    // The close of the pop-up ends the step: the overlay goes and the lifted strip goes home.
    // (Under the mask its buttons take no tap: the overlay's ClickArea covers them, so the close
    // comes from the pop-up's own code, as the host's back key would send it.)
    ASSERT_TRUE(two->btnClose);
    two->btnClose->onClick().invoke();
    EXPECT_FALSE(overlayOpen());
    EXPECT_FALSE(lifted(two->downPro.get()));
    // A later action on ClickArea is not taken away by a later close of the pop-up.
    overlay()->ClickArea->onClick().addListener([&logged] { ++logged; });
    two->btnClose->onClick().invoke();
    overlay()->ClickArea->onClick().invoke();
    EXPECT_EQ(logged, 1);
}

// ---------------------------------------------------------------- the overlay's text

TEST_F(TutorialRoadTest, TypingKeepsColourTagsWholeAtEveryCharacter) {
    boot({.level = 3, .tutorial = true});
    auto& panel = UIManager::Instance().ShowPopUp<GuidePanel>("");
    const std::string text = "红包进度达到<color=#A11C23>100%</color>即可<color=#A11C23>立即提现</color>!";
    int typed = 0;
    panel.SetInfo(text, "第二行", nullptr, [&typed] { ++typed; });
    runFor(0.45);
    EXPECT_EQ(panel.Dir1->text(), "") << "nothing in the first 0.5 s";
    std::vector<std::string> seen;
    for (int i = 0; i < 200 && typed == 0; ++i) {
        world.tick();
        if (seen.empty() || seen.back() != panel.Dir1->text()) seen.push_back(panel.Dir1->text());
    }
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(panel.Dir1->text(), typedForm(panel, text));
    EXPECT_EQ(panel.Dir1->text().find("<color=#A11C23>1</color><color=#A11C23>0</color>"), 6u * 3);
    EXPECT_EQ(panel.Dir2->text(), "第二行");
    for (const std::string& s : seen) {
        std::size_t opens = 0, closes = 0;
        for (std::size_t p = s.find("<color"); p != std::string::npos; p = s.find("<color", p + 1)) ++opens;
        for (std::size_t p = s.find("</color>"); p != std::string::npos; p = s.find("</color>", p + 1)) ++closes;
        EXPECT_EQ(opens, closes) << "a whole tag pair at every step: " << s;
    }
    // 17 visible characters (红包进度达到 100% 即可 立即提现 !): every one a step of its own,
    // after the empty start.
    EXPECT_EQ(seen.size(), 18u);
}

TEST_F(TutorialRoadTest, AShowWhileTypingStopsTheTextAndItsTypedActionNeverRuns) {
    boot({.level = 3, .tutorial = true});
    auto& panel = UIManager::Instance().ShowPopUp<GuidePanel>("");
    int typed = 0;
    panel.SetInfo("一二三四五六七八九十", "", nullptr, [&typed] { ++typed; });
    runFor(0.58);
    const std::string partial = panel.Dir1->text();
    EXPECT_FALSE(partial.empty());
    UIManager::Instance().ShowPopUp<GuidePanel>("");
    runFor(1.0);
    EXPECT_EQ(typed, 0);
    EXPECT_EQ(panel.Dir1->text(), partial) << "the old text stays until the next SetInfo";
    panel.SetInfo("", "", nullptr, [&typed] { ++typed; });
    runFor(0.6);
    EXPECT_EQ(typed, 1) << "an empty text: 0.5 s and one character's wait";
}

TEST_F(TutorialRoadTest, LiftingTwiceKeepsTheFirstRecord) {
    boot({.level = 3, .tutorial = true});
    GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
    auto& panel = UIManager::Instance().ShowPopUp<GuidePanel>("");
    wex::Transform* strip = hud->topTip.get();
    const wex::Vec3 local = strip->localPosition();
    panel.SetInfo("a", "", strip, nullptr);
    panel.SetInfo("b", "", strip, nullptr);
    EXPECT_TRUE(lifted(strip));
    panel.TempControl().RecoverAllTemp();
    EXPECT_EQ(strip->parent(), &hud->transform()) << "home, not back into TempArea";
    EXPECT_NEAR(strip->localPosition().x, local.x, 1e-3);
    EXPECT_NEAR(strip->localPosition().y, local.y, 1e-3);
}

// ---------------------------------------------------------------- lessons

TEST_F(LessonTest, LevelOnesLessonClearsTheMarkedGroupWhereTheHandPointsWithoutSpendingAStep) {
    bootWithLessons(1, {5});
    waitTyped("匹配<color=#A11C23>至少2个球</color>来收集它们!");
    EXPECT_FALSE(guide().mList.empty()) << "the marked group is collected";
    const int steps = gm->RemainingSteps.value();
    const std::size_t marked = guide().mList.size();
    EXPECT_EQ(overlay()->standIns().size(), marked) << "every marked ball shows above the mask";
    tapWhereTheHandPoints();
    EXPECT_TRUE(stepDone(5));
    EXPECT_EQ(gm->RemainingSteps.value(), steps) << "the lesson's clear spends no step";
    runFor(1.0);
    int left = 0;
    for (const auto& m : guide().mList)
        if (m && m->gameObject().activeInHierarchy()) ++left;
    EXPECT_EQ(left, 0) << "the marked group is cleared";
    waitTyped("继续匹配并完成关卡目标吧。");
    tapClickArea();
    EXPECT_FALSE(overlayOpen());
    waitForTaps();
}

TEST_F(LessonTest, LevelFoursLessonsCombineTheMarkedGroupThenFireTheBombItMade) {
    bootWithLessons(4, {12, 13});
    waitTyped("组合2枚十字炸弹。");
    tapWhereTheHandPoints();
    EXPECT_TRUE(stepDone(12));
    waitTyped("棒极了！这样就变成<color=#A11C23>区域炸弹</color>了。点击它来清除范围内的大量球球吧。", 10);
    EXPECT_FALSE(UIRoot::Instance().IsMaskShown()) << "the input mask is down once the lesson is up";
    ASSERT_NE(guide().GetBomb(), nullptr);
    wex::Ref<wex::GameObject> bomb(guide().GetBomb());
    EXPECT_TRUE(UIExtension::IsShowCanvasGroup(overlay()->bomb6.get())) << "the area-bomb marker is on the bomb";
    tapWhereTheHandPoints();
    EXPECT_TRUE(stepDone(13));
    runFor(2.0);
    EXPECT_FALSE(bomb) << "the lesson's bomb went off and was destroyed";
    waitTyped("继续匹配并完成关卡目标吧。");
    tapClickArea();
    EXPECT_FALSE(overlayOpen());
}

TEST_F(LessonTest, ASecondCallOnTheSameLevelCollectsNoMarker) {
    bootWithLessons(1, {});
    ASSERT_FALSE(markers().empty()) << "level 1 carries the lesson's markers";
    guide().ShowGuide_5(nullptr);
    EXPECT_EQ(guide().mList.size(), markers().size()) << "the first call collects every marker";
    EXPECT_FALSE(overlayOpen()) << "an unregistered lesson does not show";
    guide().ShowGuide_5(nullptr);
    EXPECT_TRUE(guide().mList.empty()) << "the second finds them all prepared";
}

TEST_F(LessonTest, ALessonWithoutItsObjectsReleasesTheScreen) {
    bootWithLessons(2, {11});  // level 2 places no bomb
    waitForTaps();
    guide().ShowGuide_11(nullptr);
    EXPECT_TRUE(UIRoot::Instance().IsMaskShown());
    runFor(1.5);
    EXPECT_FALSE(UIRoot::Instance().IsMaskShown()) << "no prop on the board: the lesson lets go";
    EXPECT_FALSE(overlayOpen());
    EXPECT_FALSE(stepDone(11));
}

// Levels 2 and 3: a marked group whose clear makes a prop, then the prop fired where the hand
// points. Level 2's group makes a line bomb; level 3's made line bomb fuses with the one lying
// beside the group into a cross bomb, and the input mask holds the board while it does.
struct BombLessonCase {
    int level;
    int groupLesson, bombLesson;
    const char* groupText;
    const char* bombText;
    int gear;              // of the bomb the second lesson fires
    bool inputMask;        // the board is held by the input mask until the bomb lesson shows
    wex::Vec2 standInShape;
    wex::Ref<wex::Transform> GuidePanel::*marker;
    friend void PrintTo(const BombLessonCase& c, std::ostream* os) { *os << "Level" << c.level; }
};

const BombLessonCase kBombLessons[] = {
    {2, 6, 16, "匹配4个或以上数量的红球来制造<color=#A11C23>直线炸弹</color>!",
     "真棒！点击它来清除<color=#A11C23>左右两个方向</color>的球球吧！", 1, false, {0.8f, 0.5f}, &GuidePanel::bomb2},
    {3, 7, 11, "组合2枚直线炸弹。",
     "真棒！这样就变成<color=#A11C23>十字炸弹</color>了。点击它来清除四个方向的球球吧!", 2, true, {1, 1},
     &GuidePanel::bomb4},
};

class BombLessonTest : public LessonTest, public ::testing::WithParamInterface<BombLessonCase> {};

TEST_P(BombLessonTest, TheMarkedGroupMakesTheBombThatTheNextLessonFiresWhereTheHandPoints) {
    const BombLessonCase& c = GetParam();
    bootWithLessons(c.level, {c.groupLesson, c.bombLesson});
    waitTyped(c.groupText);
    clearTheMarkedGroup();
    EXPECT_TRUE(stepDone(c.groupLesson));
    // The bomb lesson's overlay is up at once, its text to come once the made prop is there.
    EXPECT_TRUE(overlayOpen()) << "the overlay covers the board while the prop is made";
    EXPECT_EQ(UIRoot::Instance().IsMaskShown(), c.inputMask);

    waitTyped(c.bombText, 10);
    EXPECT_FALSE(UIRoot::Instance().IsMaskShown()) << "the input mask is down once the lesson is up";
    wex::GameObject* found = guide().GetBomb();
    ASSERT_NE(found, nullptr) << "the clear made a prop";
    auto* bomb = found->GetComponent<wex::EliminatBomb>();
    ASSERT_NE(bomb, nullptr) << "a red bomb";
    EXPECT_EQ(bomb->Gear, c.gear) << "the bomb the lesson names";
    EXPECT_EQ(wex::PropManger::Instance().allProp.size(), 1u) << "one bomb on the board, the one the lesson fires";
    EXPECT_TRUE(UIExtension::IsShowCanvasGroup((overlay()->*c.marker).get())) << "the lesson's marker is on the bomb";
    ASSERT_EQ(overlay()->standIns().size(), 1u) << "the bomb shows above the mask";
    const wex::Vec2 shape = overlay()->standIns()[0]->rectTransform()->sizeDelta();
    EXPECT_NEAR(shape.x / shape.y, c.standInShape.x / c.standInShape.y, 1e-3);
    wex::Ref<wex::GameObject> fired(found);
    const int steps = gm->RemainingSteps.value();
    tapWhereTheHandPoints();
    EXPECT_TRUE(stepDone(c.bombLesson));
    EXPECT_FALSE(UIExtension::IsShowCanvasGroup((overlay()->*c.marker).get())) << "the marker goes with the tap";
    runFor(2.0);
    EXPECT_FALSE(fired) << "the lesson's bomb went off and was destroyed";
    EXPECT_EQ(gm->RemainingSteps.value(), steps) << "firing it spends no step";
    closeTheLesson();
}

INSTANTIATE_TEST_SUITE_P(Lessons, BombLessonTest, ::testing::ValuesIn(kBombLessons),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Level 5: the vortex ball shown above the mask without a hand, then the group under it cleared
// for one step, which brings it down to the goal line where it counts.
TEST_F(LessonTest, LevelFivesLessonsShowTheVortexBallThenBringItDownForOneStep) {
    bootWithLessons(5, {14, 15});
    waitTyped("引导<color=#A11C23>旋涡球</color>到达底部即可获胜!");
    wex::Ref<wex::GameObject> vortex(guide().GetArriveBall());
    ASSERT_TRUE(vortex) << "the level's vortex ball";
    ASSERT_EQ(overlay()->standIns().size(), 1u) << "the vortex ball shows above the mask";
    EXPECT_LT(UIExtension::GetCanvasGroup(*overlay()->Hander.get()).alpha(), 0.01f) << "no hand: the text explains";
    tapClickArea();
    EXPECT_TRUE(stepDone(14));

    waitTyped("点击消除即可引导漩涡球!");
    ASSERT_FALSE(guide().mList.empty());
    std::vector<wex::Ref<wex::Transform>> group = guide().mList;
    const int steps = gm->RemainingSteps.value();
    const std::string arriveKey = wex::pieceKey(wex::BallType::Arrive, wex::SortType::Default);
    ASSERT_NE(gm->nowConditionR.find(arriveKey), nullptr) << "the vortex ball is a target";
    const int toBringDown = *gm->nowConditionR.find(arriveKey);
    tapWhereTheHandPoints();
    EXPECT_TRUE(stepDone(15));
    EXPECT_EQ(gm->RemainingSteps.value(), steps - 1) << "this lesson's clear costs its step";
    waitTyped("继续匹配并完成关卡目标吧。");
    for (const auto& m : group) EXPECT_FALSE(m && m->gameObject().activeInHierarchy()) << "the group under it is cleared";
    EXPECT_TRUE(runUntil([&] { return *gm->nowConditionR.find(arriveKey) < toBringDown; }, 8))
        << "the vortex ball fell to the goal line and counted";
    closeTheLesson();
}

}  // namespace
