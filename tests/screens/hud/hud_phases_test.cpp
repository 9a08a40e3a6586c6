// The HUD's two timed sequences on the real template: the level start banner (its target slots,
// the icons' flights into the target row, the input mask it releases when the last icon lands, the
// picture guide or the star-box hint after it) and the bonus phase after a win (the banner, the
// magic bottles, the prop explosions, the hand-over to the engine's bonus routine and the skip
// button, or straight to the sweep line when nothing is left). The engine's side is a set of fakes
// bound through GamePanel::levelEnd.
#include <string>
#include <vector>

#include "foundation/ui/ui_root.h"
#include "gameplay/progress/data_manager.h"
#include "screens/hud/hud_fixture.h"

namespace {

using hud_test::BallType;
using hud_test::HudFixture;
using hud_test::SortType;

class HudPhasesTest : public HudFixture {
protected:
    HudPhasesTest() {
        wex::DataManager::Instance().data = wex::GameData{};
        wex::DataManager::Instance().data.FristJoinGame = false;
        HudLevelEnd e;
        e.livePropCount = [this] { return liveProps; };
        e.GuideExplosion = [this] { calls.push_back("GuideExplosion@" + at()); };
        e.magicBottles = [this] { return &bottles; };
        e.fireMagicBottle = [this](wex::Component&) { calls.push_back("bottle@" + at()); };
        e.RewardTime = [this] { calls.push_back("RewardTime@" + at()); };
        e.ShowGamePassStep1 = [this] { calls.push_back("ShowGamePassStep1"); };
        e.SetDownLinePos = [this](std::function<void()> done) {
            calls.push_back("sweep");
            done();
        };
        e.NeedMapGuide = [this](int level) { return level == guideLevel; };
        e.setEliminatPower = [this](int v) { calls.push_back("power=" + std::to_string(v)); };
        e.missingBoxStars = [] { return 4; };
        e.showGuideMap = [this] { calls.push_back("guideMap"); };
        e.ShowGuide = [this] { calls.push_back("ShowGuide@" + at()); };
        GamePanel::levelEnd = std::move(e);
        start = world->clock().now();
    }
    ~HudPhasesTest() override {
        GamePanel::levelEnd = HudLevelEnd{};
        wex::DataManager::Instance().data = wex::GameData{};
    }

    // Seconds since `start`, to a tenth.
    std::string at() const {
        const double s = static_cast<double>(world->clock().now() - start) / 1e6;
        return std::to_string(static_cast<int>(s * 10 + 0.5));
    }
    bool maskShown() { return UIManager::Instance().root->IsMaskShown(); }
    static std::vector<wex::ClearanceCondition> targetsOf(int n) {
        const SortType sorts[] = {SortType::Red, SortType::Green, SortType::Blue, SortType::Yellow};
        std::vector<wex::ClearanceCondition> cc;
        for (int i = 0; i < n; ++i) cc.push_back({BallType::ColorBall, sorts[i], 10 + i});
        return cc;
    }
    GamePanel& showAt(int n) {
        start = world->clock().now();
        return showHud(targetsOf(n));
    }
    int count(const std::string& prefix) const {
        int k = 0;
        for (const auto& c : calls) k += c.rfind(prefix, 0) == 0;
        return k;
    }

    wex::Micros start = 0;
    std::vector<std::string> calls;
    int liveProps = 0;
    int guideLevel = -1;
    std::vector<wex::Ref<wex::Component>> bottles;
};

// ---------------------------------------------------------------- the level start banner

TEST_F(HudPhasesTest, TheBannerReleasesInputWhenItsLastIconLands) {
    // 0.5 + 0.5 s of slide, then each icon 0.25 + 0.25 + 0.6 s, icon i starting i x 0.5 s late.
    struct Case {
        int targets;
        double release;
    };
    showAt(1);  // the run's first level: its start hook lets go of the input at once
    world->runFor(3);
    for (Case c : {Case{1, 2.1}, Case{3, 3.1}, Case{4, 3.6}}) {
        SCOPED_TRACE(c.targets);
        calls.clear();
        GamePanel& hud = showAt(c.targets);  // a next level
        ASSERT_TRUE(hud.startPop) << "the template has the banner";
        EXPECT_TRUE(hud.StartJoin);
        EXPECT_TRUE(hud.startPop->gameObject().activeSelf());
        EXPECT_TRUE(maskShown());
        world->runFor(c.release - 0.1 - (static_cast<double>(world->clock().now() - start) / 1e6));
        EXPECT_TRUE(maskShown()) << "still flying";
        EXPECT_EQ(count("ShowGuide"), 0);
        world->runFor(0.2);
        EXPECT_FALSE(maskShown()) << "released when the last icon landed";
        ASSERT_EQ(count("ShowGuide"), 1) << "the tutorial's chain runs once";
        for (int i = 0; i < c.targets; ++i) {
            const wex::Vec3 icon = hud.startTraget->child(i)->child(0)->position();
            const wex::Vec3 slot = hud.PassParent->child(i)->position();
            // The banner, carrying the landed icons, has begun its slide back (40 px left).
            EXPECT_NEAR(icon.x, slot.x, 0.1) << "icon " << i << " landed on its slot";
            EXPECT_NEAR(icon.y, slot.y, 1e-3) << "icon " << i;
        }
        world->runFor(0.6);
        EXPECT_FALSE(hud.startPop->gameObject().activeSelf()) << "the banner fades out and hides";
        world->runFor(2.5);  // and the star-box hint slides through
    }
}

TEST_F(HudPhasesTest, TheBannersSlotsShowTheLevelsTargets) {
    GamePanel& hud = showAt(2);
    wex::Transform& slots = *hud.startTraget.get();
    ASSERT_GE(slots.childCount(), 4);
    for (int i = 0; i < slots.childCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots.child(i)->gameObject().activeSelf(), i < 2);
        if (i >= 2) continue;
        EXPECT_EQ(slots.child(i)->child(0)->GetComponent<wex::Image>()->sprite(),
                  slotIcon(hud, i).sprite()) << "the same icon as the target row";
        EXPECT_EQ(slots.child(i)->gameObject().GetComponentInChildren<wex::Text>(true)->text(), std::to_string(10 + i));
    }
}

TEST_F(HudPhasesTest, AfterTheBannerTheStarBoxHintSlidesInOrThePictureGuideOpens) {
    GamePanel& hud = showAt(1);
    world->runFor(2.1 + 0.25 + 0.55);
    ASSERT_TRUE(hud.HF);
    EXPECT_EQ(hud.HF->gameObject().GetComponentInChildren<wex::Text>(true)->text(), "<sprite=4>");
    EXPECT_NEAR(hud.HF->localPosition().x, 0, 1e-3) << "the hint is in, 0.25 s after the banner plus its 0.5 s slide";
    EXPECT_EQ(count("guideMap"), 0);

    // Level 6 is in the picture-guide list: the guide opens and the energy is nearly full.
    UIManager::Instance().Destroy("GamePanel");
    world->tick();
    calls.clear();
    currentLevel = guideLevel = 6;
    showAt(1);
    world->runFor(2.2);
    EXPECT_EQ(count("guideMap"), 1);
    EXPECT_EQ(count("power=290"), 1);
}

// ---------------------------------------------------------------- the bonus phase

TEST_F(HudPhasesTest, ABonusWithNothingLeftGoesStraightToTheSweepLine) {
    GamePanel& hud = showAt(1);
    world->runFor(3);
    steps.set(0);
    hud.RewardTime();
    world->tick();
    EXPECT_EQ(calls.back(), "ShowGamePassStep1");
    EXPECT_EQ(count("sweep"), 1);
    EXPECT_FALSE(hud.funTime->gameObject().activeSelf()) << "no bonus banner";
    EXPECT_EQ(count("RewardTime"), 0);
    EXPECT_FALSE(hud.RewardSkip->gameObject().activeSelf()) << "no skip button";
}

TEST_F(HudPhasesTest, ABonusShowsItsBannerFiresEachBottleThenThePropsAndHandsOverWithTheSkipButton) {
    GamePanel& hud = showAt(1);
    world->runFor(3);
    for (int i = 0; i < 2; ++i) {
        wex::GameObject* go = world->createObject("bottle" + std::to_string(i));
        bottles.push_back(wex::Ref<wex::Component>(&go->transform()));
    }
    liveProps = 1;
    steps.set(5);
    calls.clear();
    start = world->clock().now();
    hud.RewardTime();
    hud.RewardTime();  // a second ask while it runs is ignored
    // The bottom bar drops out of view at once.
    wex::RectTransform& bottom = *hud.bottomParent.get();
    for (int k = 0; k < bottom.childCount(); ++k) {
        auto* child = bottom.child(k)->gameObject().rectTransform();
        EXPECT_FLOAT_EQ(child->anchoredPosition().y, -30.0f - child->size().y) << "bottom child " << k;
    }
    world->tick();
    EXPECT_TRUE(hud.funTime->gameObject().activeSelf()) << "the bonus banner";
    world->runFor(10);
    // Banner 0.7 + 1.3 + 0.2 s; the bottles 1.7 s apart, then 1 s; the props 0.3 + 0.7 s each.
    const std::vector<std::string> expected = {"bottle@22", "bottle@39", "GuideExplosion@66", "RewardTime@76"};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(bottles.empty()) << "the fired bottles leave the list";
    EXPECT_FALSE(hud.funTime->gameObject().activeSelf());
    EXPECT_TRUE(hud.RewardSkip->gameObject().activeSelf()) << "the skip button for the engine's routine";

    // The next win runs the phase again; an engine routine with nothing to do hides the skip
    // button at once, and it stays hidden.
    calls.clear();
    start = world->clock().now();
    liveProps = 0;
    GamePanel::levelEnd.RewardTime = [this, &hud] {
        calls.push_back("RewardTime@" + at());
        hud.HideRewardSkip();
    };
    hud.RewardTime();
    world->runFor(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"GuideExplosion@22", "RewardTime@25"}));
    EXPECT_FALSE(hud.RewardSkip->gameObject().activeSelf()) << "no skip button over the win's envelope";
}

}  // namespace
