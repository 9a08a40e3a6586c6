#pragma once
// TutorialRoadTest: the real boot with the tutorial on, and a player's way through its steps:
// waiting for a step's text to be typed, tapping where the hand points or on the overlay, and
// reading the saved record. LessonTest boots a level whose lessons a record registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/board_bot.h"
#include "foundation/ui/ui_extension.h"
#include "gameplay/progress/data_manager.h"
#include "platform/core/error.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/props/eliminat_bomb.h"
#include "gameplay/props/prop_manger.h"
#include "platform/storage/record_store.h"
#include "platform/time/routine_service.h"
#include "real_boot_fixture.h"
#include "screens/main/main_panel.h"
#include "screens/popups/join_pop.h"
#include "screens/tutorial/guide_map_panel.h"
#include "screens/tutorial/guide_mgr.h"
#include "screens/tutorial/guide_panel.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"

inline constexpr const char* kWelcome = "欢迎来到<color=#A11C23>《Wexaloo》</color>!";

class TutorialRoadTest : public RealBootTest {
protected:
    void bootFresh() { boot({.waitForTaps = false, .tutorial = true}); }

    GuideMgr& guide() { return GuideMgr::Instance(); }
    GuidePanel* overlay() { return UIManager::Instance().GetBase<GuidePanel>(); }
    bool overlayOpen() {
        GuidePanel* p = overlay();
        return p && p->IsOpen();
    }
    bool stepDone(int id) {
        std::optional<GuideData> saved;
        if (wex::RecordStore* store = wex::RecordStore::currentOrNull()) {
            saved = store->TryLoad<GuideData>(GuideMgr::key);
        } else {
            wex::RecordStore between(dataDir());  // between two runs: the records on disk
            saved = between.TryLoad<GuideData>(GuideMgr::key);
        }
        if (!saved) return false;
        auto it = saved->mDic_guideinfo.find(id);
        return it != saved->mDic_guideinfo.end() && it->second.IsComplete;
    }
    // Waits until the overlay is open and its text typed in full.
    // Typed, every coloured character carries its own tags.
    static std::string typedForm(GuidePanel& p, const std::string& text) {
        std::string out;
        for (const std::string& piece : p.PrepareDir(text)) out += piece;
        return out;
    }
    void waitTyped(const std::string& text, double seconds = 6) {
        ASSERT_TRUE(runUntil([&] { return overlayOpen() && overlay()->Dir1->text() == typedForm(*overlay(), text); }, seconds))
            << "the overlay types \"" << text << "\" (it shows \""
            << (overlay() && overlay()->Dir1 ? overlay()->Dir1->text() : std::string("no overlay")) << "\")";
        runFor(0.4);  // the hand fades in
    }
    bool lifted(wex::Transform* t) {
        GuidePanel* p = overlay();
        return p && t && t->parent() == p->TempArea.get();
    }
    // A player's tap where the hand points.
    void tapWhereTheHandPoints() {
        GuidePanel* p = overlay();
        ASSERT_TRUE(p && p->handerControl());
        ASSERT_GT(UIExtension::GetCanvasGroup(*p->Hander.get()).alpha(), 0.5f) << "the hand shows";
        const auto at = screenCentre(p->Hander->gameObject());
        ASSERT_TRUE(at);
        tapScreen(*at);
    }
    void tapClickArea() { tapUi<GuidePanel>("ClickArea"); }

    // Wins the running level with one tap on a group (the targets then want one piece of it).
    void winWithOneTap() {
        tapAWinningGroup(1);
        ASSERT_TRUE(runUntil([this] { return gm->OverGame; }, 5)) << "the tap won the level";
    }

    // Level 1 of a fresh install up to the board taking taps: the welcome, the goal, the picture guide.
    void playLevelOneIntro() {
        bootFresh();
        waitTyped(kWelcome);
        EXPECT_TRUE(stepDone(1)) << "the welcome is recorded as it shows";
        tapClickArea();
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        ASSERT_TRUE(hud && hud->topTip);
        waitTyped("在<color=#A11C23>步数为0之前消除关卡目标</color>即可胜利通关!");
        EXPECT_TRUE(lifted(hud->topTip.get())) << "the HUD's top strip shows above the mask";
        EXPECT_LT(UIExtension::GetCanvasGroup(*overlay()->Hander.get()).alpha(), 0.01f) << "step 4 shows no hand";
        EXPECT_TRUE(shown<GuideMapPanel>()) << "the level's picture guide opened at the banner's end too";
        tapClickArea();
        EXPECT_FALSE(overlayOpen());
        EXPECT_EQ(hud->topTip->parent(), &hud->transform()) << "the top strip is back in the HUD";
        EXPECT_TRUE(stepDone(4));
        tapUi<GuideMapPanel>("Window/Page");
        runFor(0.5);
        EXPECT_FALSE(shown<GuideMapPanel>());
        waitForTaps();
    }
};

class LessonTest : public TutorialRoadTest {
protected:
    // A record in which the main steps are done and `lessons` are registered and open, as a
    // record that registers them would hold; then level `level` of that install.
    void bootWithLessons(int level, std::vector<int> lessons) {
        {
            wex::RecordStore store(dataDir());
            GuideData d;
            for (int id : GuideMgr::kRegistered) d.mDic_guideinfo[id] = GuideInfo{.GuideID = id, .IsComplete = true};
            for (int id : lessons) d.AddInfo(id, "");
            store.Save(GuideMgr::key, d);
        }
        boot({.level = level, .waitForTaps = false, .tutorial = true});
        ASSERT_TRUE(runUntil([this] { return shown<GuideMapPanel>(); }, 10)) << "the level's picture guide";
        tapUi<GuideMapPanel>("Window/Page");
    }
    std::vector<wex::GuideObj*> markers() { return guide().GetGuideObj(0); }

    // The screen rectangle of a UI object: its lowest and highest corner in screen points.
    static std::pair<wex::Vec2, wex::Vec2> screenBox(wex::GameObject& go) {
        wex::RectTransform* r = go.rectTransform();
        wex::Canvas* canvas = go.GetComponentInParent<wex::Canvas>();
        for (wex::Canvas* up = canvas; up;) {
            canvas = up;
            wex::Transform* parent = up->transform().parent();
            up = parent ? parent->gameObject().GetComponentInParent<wex::Canvas>() : nullptr;
        }
        const wex::Rect box = r->rect();
        const wex::Vec2 a = canvas->worldToScreen().apply(r->transformPoint({box.x, box.y}));
        const wex::Vec2 b = canvas->worldToScreen().apply(r->transformPoint({box.x + box.width, box.y + box.height}));
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    // What a lesson lifts shows beside its text, not under the speech box or the portrait.
    void expectTextClearOfStandIns() {
        GuidePanel* p = overlay();
        ASSERT_TRUE(p && p->mTextPanel && p->mPeopleIcon);
        for (wex::RectTransform* box : {p->mTextPanel.get(), p->mPeopleIcon.get()}) {
            const auto [ta, tb] = screenBox(box->gameObject());
            for (wex::GameObject* s : p->standIns()) {
                const auto [sa, sb] = screenBox(*s);
                const bool apart = sb.x <= ta.x || sa.x >= tb.x || sb.y <= ta.y || sa.y >= tb.y;
                EXPECT_TRUE(apart) << s->name() << " lies under the " << box->gameObject().name();
            }
            EXPECT_GE(std::min(ta.y, tb.y), 0.0f) << "the speech area is on screen";
            EXPECT_LE(std::max(ta.y, tb.y), wex::Screen::kDesignHeight) << "the speech area is on screen";
        }
    }

    // Taps the lifted marked group where the hand points: the group goes, no step is spent.
    void clearTheMarkedGroup() {
        ASSERT_FALSE(guide().mList.empty()) << "the marked group is collected";
        EXPECT_EQ(overlay()->standIns().size(), guide().mList.size()) << "every marked ball shows above the mask";
        expectTextClearOfStandIns();
        std::vector<wex::Ref<wex::Transform>> group = guide().mList;
        const int steps = gm->RemainingSteps.value();
        tapWhereTheHandPoints();
        EXPECT_EQ(gm->RemainingSteps.value(), steps) << "the lesson's clear spends no step";
        runFor(1.0);
        for (const auto& m : group) EXPECT_FALSE(m && m->gameObject().activeInHierarchy()) << "the marked group is cleared";
    }
    // The closing text and the click on the overlay that ends the lesson; the level plays on.
    void closeTheLesson() {
        waitTyped("继续匹配并完成关卡目标吧。");
        tapClickArea();
        EXPECT_FALSE(overlayOpen());
        waitForTaps();
        EXPECT_FALSE(gm->OverGame);
    }
};
