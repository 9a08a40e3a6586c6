// The main-flow steps of the tutorial: 1 the welcome, 3 the level-join start button, 4 the level
// goal, 8 and 9 the envelope pop-ups of the first win, and the HUD's per-level chain.
#include <memory>

#include "foundation/core/active_extension.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/core/log.h"
#include "platform/time/timer_service.h"
#include "screens/hud/game_panel.h"
#include "screens/popups/join_pop.h"
#include "screens/tutorial/guide_links.h"
#include "screens/tutorial/guide_mgr.h"
#include "screens/tutorial/guide_panel.h"

namespace {

using Action = GuideMgr::Action;

// Sits 100 lower than the panel's default speech position. Step 1 does not set it and takes the
// area where it stands.
constexpr wex::Vec2 kStepDirPos{0, -671};
constexpr double kWelcomeDelay = 1.0;
constexpr double kJoinPopDelay = 0.5;
constexpr double kEnvelopeDelay = 0.2;

constexpr const char* kWelcome = "欢迎来到<color=#A11C23>《Wexaloo》</color>!";
constexpr const char* kJoinText = "点击这里<color=#A11C23>开始闯关赚钱</color>吧~";
constexpr const char* kGoalText = "在<color=#A11C23>步数为0之前消除关卡目标</color>即可胜利通关!";
constexpr const char* kEnvelopeText = "打开红包可获得<color=#A11C23>大量红包币</color>！";
// Two tag pairs in one text work because PrepareDir starts over after each closing tag. Pairs have
// to follow one another, not nest.
constexpr const char* kProgressText = "红包进度达到<color=#A11C23>100%</color>即可<color=#A11C23>立即提现</color>!";
constexpr const char* kPrizeText = "红包币累计到达指定额度后,即可领取<color=#A11C23>现金大奖</color>！";

// A shown step's done flag: its click actions act once.
using Done = std::shared_ptr<bool>;
// Shared, because a listener is copied into std::function and two buttons may need the same flag.
// A fresh one is made for each showing, so listeners left on a button by an earlier showing stay
// spent.
Done newDone() { return std::make_shared<bool>(false); }

GuidePanel* openPanel(const std::function<void(GuidePanel&)>& setup) {
    return &UIManager::Instance().ShowPopUp<GuidePanel>(setup);
}

// The hand exists only when the template has a Hander, hence the null test.
void handerHide(GuidePanel& p) {
    if (HanderControl* h = p.handerControl()) h->Hide();
}

// The typed action that points the hand at `target`, shown or not.
Action pointAt(wex::Ref<GuidePanel> panel, wex::Ref<wex::Transform> target, bool show) {
    return [panel, target, show] {
        GuidePanel* p = panel.get();
        HanderControl* h = p ? p->handerControl() : nullptr;
        if (!h) return;
        if (wex::Transform* t = target.get()) h->SetPos(t->position());
        if (show)
            h->Show();
        else
            h->Hide();
    };
}

// Ends a step: the hand and the overlay go, what it lifted goes home.
void endStep(const wex::Ref<GuidePanel>& panel) {
    GuidePanel* p = panel.get();
    if (!p) return;
    handerHide(*p);
    p->Hide();
    p->TempControl().RecoverAllTemp();
}

// A null button is skipped, so a pop-up may lack one of its optional buttons.
void onClick(wex::Button* b, std::function<void()> fn) {
    if (b) b->onClick().addListener(std::move(fn));
}

}  // namespace

// ---------------------------------------------------------------- step 1

void GuideMgr::ShowGuide_1(Action onCompleteCallback) {
    IsShowGuide = true;
    // A player who has seen the welcome goes straight on: the callback runs at once, without a
    // delay or a click.
    if (GuideIsComplete(1)) {
        ActiveExtension::Run(onCompleteCallback);
        return;
    }
    // Raised before the delay, not when the panel opens, so that a step 4 requested during the
    // wait is held back as well.
    welcomeUp_ = true;
    // The callback is moved into the timer's function because the timer fires after this call has
    // returned.
    wex::timers().after(kWelcomeDelay, [cb = std::move(onCompleteCallback)] {
        GuideMgr& g = Instance();
        // Marked complete as it shows: a restart before the click does not welcome again.
        g.CompleteGuide(1);
        GuidePanel* panel = openPanel([](GuidePanel& p) {
            p.SetInfo(kWelcome, "", nullptr, nullptr);
            handerHide(p);
        });
        const Done done = newDone();
        wex::Ref<GuidePanel> ref(panel);
        onClick(panel->ClickArea.get(), [ref, done, cb] {
            if (*done) return;
            *done = true;
            if (GuidePanel* p = ref.get()) p->Hide();
            GuideMgr& mgr = Instance();
            // Cleared before the waiting step runs; ShowGuide_4 would otherwise see it still set
            // and park itself again.
            mgr.welcomeUp_ = false;
            // Taken out and reset so the parked step runs once. The welcome's own callback comes
            // first, as the parked step is put on a timer.
            Action waiting = std::move(mgr.afterWelcome_);
            mgr.afterWelcome_ = nullptr;
            ActiveExtension::Run(cb);
            // Shown on the next tick, so this click's other listeners never see the waiting step's.
            if (waiting) wex::timers().after(0, std::move(waiting));
        });
    });
}

// ---------------------------------------------------------------- step 3

void GuideMgr::ShowGuide_3(Action onCompleteCallback) {
    IsShowGuide = true;
    // The join pop-up opens even when step 3 is complete; only the overlay on top of it is skipped
    // further down.
    UIManager::Instance().Show<JoinPop>(UIType::PopUp, std::any(wex::DataManager::Instance().data.UnlockLevel));
    wex::timers().after(kJoinPopDelay, [cb = std::move(onCompleteCallback)] {
        GuideMgr& g = Instance();
        // Looked up after the delay, not kept from before, as the pop-up may have been closed in
        // the meantime. In that case, or when the step is already complete, the callback is not
        // run.
        JoinPop* pop = UIManager::Instance().GetBase<JoinPop>();
        if (!pop || g.GuideIsComplete(3)) return;
        wex::Button* begin = pop->BeginBtn.get();
        // Stays empty without a start button; SetInfo then lifts nothing and the hand keeps its
        // old position.
        wex::Ref<wex::Transform> target(begin ? &begin->transform() : nullptr);
        GuidePanel* panel = openPanel([&g, target](GuidePanel& p) {
            p.SetDirAreaPos(kStepDirPos);
            g.StopGuideAudio("语音1");
            g.PlayGuideAudio("语音2");
            // Lifts the real button above the mask, so one tap does the button's own work and also
            // ends the step.
            p.SetInfo(kJoinText, "", target.get(), pointAt(wex::Ref<GuidePanel>(&p), target, true));
        });
        const Done done = newDone();
        wex::Ref<GuidePanel> ref(panel);
        // The listener sits on the start button and not on ClickArea, so a tap elsewhere on the
        // screen does not end this step.
        onClick(begin, [ref, done, cb] {
            if (*done) return;
            *done = true;
            GuideMgr& mgr = Instance();
            // Recorded at the tap, unlike step 1, which is recorded as it opens: leaving before
            // the tap keeps step 3 open.
            mgr.CompleteGuide(3);
            endStep(ref);
            mgr.StopGuideAudio("语音2");
            ActiveExtension::Run(cb);
        });
    });
}

// ---------------------------------------------------------------- step 4

void GuideMgr::ShowGuide_4(Action onCompleteCallback) {
    IsShowGuide = true;
    GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
    // Returns without running the callback, unlike step 1. GamePanelShowGuide allows for this by
    // testing step 4 itself and going on to step 5.
    if (!hud || GuideIsComplete(4)) return;
    if (welcomeUp_) {
        // Holds one request: a later one replaces it. Calling ShowGuide_4 again repeats its
        // checks, so a HUD that has closed by then ends the matter. The lambda is mutable so that
        // the callback can be moved out.
        afterWelcome_ = [cb = std::move(onCompleteCallback)]() mutable { Instance().ShowGuide_4(std::move(cb)); };
        return;
    }
    wex::Ref<wex::Transform> target = hud->topTip;
    GuidePanel* panel = openPanel([this, target](GuidePanel& p) {
        p.SetDirAreaPos(kStepDirPos);
        p.SetBombUpShow();
        PlayGuideAudio("语音3");
        // The banner is lifted and the hand is placed on it but stays hidden, since here a tap
        // anywhere on ClickArea goes on.
        p.SetInfo(kGoalText, "", target.get(), pointAt(wex::Ref<GuidePanel>(&p), target, false));
    });
    const Done done = newDone();
    wex::Ref<GuidePanel> ref(panel);
    onClick(panel->ClickArea.get(), [ref, done, cb = std::move(onCompleteCallback)] {
        if (*done) return;
        *done = true;
        GuideMgr& mgr = Instance();
        mgr.CompleteGuide(4);
        // The overlay closes before the callback runs, because the callback may open the next step
        // on the same panel and a later Hide would close that one.
        endStep(ref);
        ActiveExtension::Run(cb);
        mgr.StopGuideAudio("语音3");
    });
}

// ---------------------------------------------------------------- step 8

void GuideMgr::ShowGuide_8(Action onCompleteCallback) {
    IsShowGuide = true;
    if (GuideIsComplete(8)) return;
    wex::timers().after(kEnvelopeDelay, [cb = std::move(onCompleteCallback)] {
        // The pop-up is reached through a link that may be unset or return nothing. Either way the
        // step is dropped without being marked complete, so it can be shown another time.
        const auto& link = GuideLinks::Get().envelopeOne;
        const std::optional<GuideEnvelopeOne> pop = link ? link() : std::nullopt;
        if (!pop) return;
        GuideMgr& g = Instance();
        wex::Ref<wex::Transform> open(pop->btnOpen ? &pop->btnOpen->transform() : nullptr);
        // The whole body is lifted so the envelope shows above the mask, while the hand points at
        // the open button alone.
        wex::Ref<wex::Transform> body = pop->parent;
        GuidePanel* panel = openPanel([&g, body, open](GuidePanel& p) {
            p.SetDirAreaPos(kStepDirPos);
            g.StopGuideAudio("语音5");
            g.PlayGuideAudio("语音7");
            p.SetInfo(kEnvelopeText, "", body.get(), pointAt(wex::Ref<GuidePanel>(&p), open, true));
        });
        const Done done = newDone();
        wex::Ref<GuidePanel> ref(panel);
        // Only the open button ends the step. Completion is recorded first, then the body goes
        // home, and the callback runs last.
        onClick(pop->btnOpen.get(), [ref, done, cb] {
            if (*done) return;
            *done = true;
            Instance().CompleteGuide(8);
            endStep(ref);
            ActiveExtension::Run(cb);
        });
    });
}

// ---------------------------------------------------------------- step 9

void GuideMgr::ShowGuide_9(Action onCompleteCallback) {
    IsShowGuide = true;
    if (GuideIsComplete(9)) return;
    wex::timers().after(kEnvelopeDelay, [cb = std::move(onCompleteCallback)] {
        const auto& link = GuideLinks::Get().envelopeTwo;
        const std::optional<GuideEnvelopeTwo> pop = link ? link() : std::nullopt;
        if (!pop) return;
        GuideMgr& g = Instance();
        const wex::Ref<wex::Button> withdraw = pop->btnWD;
        const wex::Ref<wex::Transform> downPro = pop->downPro, up = pop->up;
        GuidePanel* panel = openPanel([&g, withdraw, downPro](GuidePanel& p) {
            // Withdrawing is blocked while the progress text is up; the next tap on ClickArea
            // turns it on again.
            if (wex::Button* wd = withdraw.get()) wd->setInteractable(false);
            p.SetDirAreaPos(kStepDirPos);
            g.StopGuideAudio("语音7");
            g.PlayGuideAudio("语音8");
            p.SetInfo(kProgressText, "", downPro.get(), pointAt(wex::Ref<GuidePanel>(&p), downPro, false));
        });
        wex::Ref<GuidePanel> ref(panel);
        // One flag for every way out of the step: the close buttons end it once too, so a later
        // close of the pop-up cannot run the callback again or take a newer step's actions away.
        const Done done = newDone();
        // The step has two pages on one overlay: the first tap turns the page and the second ends
        // the step. `done` stays false at the page turn, so the close buttons still work on page
        // two.
        auto page2 = std::make_shared<bool>(false);
        onClick(panel->ClickArea.get(), [ref, done, page2, withdraw, up, cb] {
            // Comes before the done test, so the withdraw button is enabled again whichever page
            // the tap falls on.
            if (wex::Button* wd = withdraw.get()) wd->setInteractable(true);
            if (*done) return;
            GuideMgr& mgr = Instance();
            GuidePanel* p = ref.get();
            if (!p) return;
            if (!*page2) {
                *page2 = true;
                // Counts as complete from the page turn on: leaving during page two does not bring
                // the step back.
                mgr.CompleteGuide(9);
                // The progress part goes home before SetInfo lifts the next part; otherwise both
                // would lie above the mask.
                p->TempControl().RecoverAllTemp();
                mgr.StopGuideAudio("语音8");
                mgr.PlayGuideAudio("语音9");
                p->SetInfo(kPrizeText, "", up.get(), nullptr);
                return;
            }
            *done = true;
            mgr.StopGuideAudio("语音9");
            p->Hide();
            p->TempControl().RecoverAllTemp();
            ActiveExtension::Run(cb);
            // Removes every listener on ClickArea, not just this step's, so none pile up on a
            // panel that is shown again.
            if (wex::Button* area = p->ClickArea.get()) area->onClick().removeAllListeners();
        });
        // Serves both close buttons with the one shared flag, so whichever comes first ends the
        // step. Closing on page one does not mark step 9 complete, as that happens only at the
        // page turn.
        auto closeStep = [ref, done, cb] {
            if (*done) return;
            *done = true;
            Instance().StopGuideAudio("语音9");
            GuidePanel* p = ref.get();
            if (!p) return;
            p->Hide();
            p->TempControl().RecoverAllTemp();
            ActiveExtension::Run(cb);
            if (wex::Button* area = p->ClickArea.get()) area->onClick().removeAllListeners();
        };
        onClick(pop->btnClose.get(), closeStep);
        onClick(pop->btnClose2.get(), closeStep);
    });
}

// ---------------------------------------------------------------- the HUD's per-level chain

void GuideMgr::GamePanelShowGuide() {
    // Runs from the timer, not inside the caller, and reads the current level only when the timer
    // fires.
    wex::timers().after(0, [] {
        GuideMgr& g = Instance();
        switch (wex::GameManager::Instance().CurrentLevel) {
        case 1:
            // Level 1 can resume halfway: with step 4 complete and step 5 not, it starts at 5.
            // With neither complete, step 5 follows from step 4's callback.
            if (!g.GuideIsComplete(4)) {
                g.ShowGuide_4([] {
                    wex::log::info("完成第四步");
                    Instance().ShowGuide_5([] { wex::log::info("完成第五步"); });
                });
            } else if (!g.GuideIsComplete(5)) {
                g.ShowGuide_5([] { wex::log::info("完成第五步"); });
            }
            break;
        case 2:
            wex::log::info("开始第二关引导");
            // From here on only the first step of each pair is tested, and the second starts from
            // its callback. The callbacks call Instance() and so capture nothing that has to
            // outlive this function.
            if (!g.GuideIsComplete(6))
                g.ShowGuide_6([] { Instance().ShowGuide_16([] { wex::log::info("完成第六部后续"); }); });
            break;
        case 3:
            if (!g.GuideIsComplete(7))
                g.ShowGuide_7([] {
                    wex::log::info("完成第七步");
                    Instance().ShowGuide_11([] { wex::log::info("开始第11步"); });
                });
            break;
        case 4:
            // With step 12 complete, level 4 opens nothing from here, because step 13 is reached
            // only through step 12's callback.
            if (!g.GuideIsComplete(12))
                g.ShowGuide_12([] {
                    wex::log::info("完成第12步");
                    Instance().ShowGuide_13([] { wex::log::info("完成第13步"); });
                });
            break;
        case 5:
            if (!g.GuideIsComplete(14))
                g.ShowGuide_14([] {
                    wex::log::info("展示第14步~");
                    Instance().ShowGuide_15([] { wex::log::info("展示第15步~"); });
                });
            break;
        // Levels past 5 have no chain, so the call does nothing for them.
        default: break;
        }
    });
}
