// The in-level lessons of levels 1 to 5 (steps 5, 6, 7 and 11 to 16), step 10 and the two
// hand-only overlays. A lesson shows only when the record registers its id; every entry point
// still does the preparation that comes before its completion test.
//
// Board pieces are shown above the mask by stand-ins (GuidePanel::LiftPiece) that take the tap
// for them; the pieces themselves never leave the board, so nothing of the level can be
// stranded on the overlay.
#include <memory>
#include <optional>

#include "foundation/core/active_extension.h"
#include "foundation/ui/ui_extension.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/level_setting.h"
#include "gameplay/pieces/ball.h"
#include "gameplay/pieces/guide_obj.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/props/eliminat_bomb.h"
#include "gameplay/props/prop_manger.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "screens/popups/join_pop.h"
#include "screens/tutorial/guide_map_panel.h"
#include "screens/tutorial/guide_mgr.h"
#include "screens/tutorial/guide_panel.h"

namespace {

using Action = GuideMgr::Action;
using Done = std::shared_ptr<bool>;

constexpr wex::Vec2 kStepDirPos{0, -671};
constexpr const char* kClosing = "继续匹配并完成关卡目标吧。";
constexpr wex::Vec2 kLineBombSize{0.8f, 0.5f};

// A fresh flag for one showing of a lesson. Copies of a tap handler share it through the pointer,
// so with three lifted markers a tap on the second makes later taps on the other two return at
// once. A bool captured by value would be separate in each copy.
Done newDone() { return std::make_shared<bool>(false); }

// Several setups capture their caller's locals by reference, so they are valid only until this
// call returns; a setup kept and run later would read dead variables.
GuidePanel& openPanel(const std::function<void(GuidePanel&)>& setup) {
    return UIManager::Instance().ShowPopUp<GuidePanel>(setup);
}

void hideHand(GuidePanel* p) {
    if (p)
        if (HanderControl* h = p->handerControl()) h->Hide();
}

// The hand is placed before it fades in, so it appears at its target. With `show` false it still
// moves, but fades out. A null panel, or one without a hand, is skipped, which lets callbacks pass
// ref.get() untested.
void pointHand(GuidePanel* p, wex::Vec3 at, bool show) {
    HanderControl* h = p ? p->handerControl() : nullptr;
    if (!h) return;
    h->SetPos(at);
    if (show)
        h->Show();
    else
        h->Hide();
}

// Where a board piece shows on the overlay: its stand-in's place.
wex::Vec3 onOverlay(GuidePanel& p, std::size_t standIn) {
    const auto shown = p.standIns();
    // An index past the end, as when nothing was lifted, gives the zero vector instead of reading
    // outside the list.
    return standIn < shown.size() ? shown[standIn]->transform().position() : wex::Vec3{};
}

// Ends what a lesson shows when its objects are missing: the overlay and the input mask go, so a
// level without them plays on.
void releaseScreen(const char* lesson, const char* what) {
    wex::log::warning("GuideMgr.{}: the level has no {}; the lesson is skipped", lesson, what);
    // There may be no panel yet: the marker lessons and lesson 13 can get here before they have
    // opened one.
    if (auto* p = UIManager::Instance().GetBase<GuidePanel>()) p->Hide();
    if (UIRoot* root = UIManager::Instance().root.get()) root->HideMask();
}

// The closing action on ClickArea: once `step` is complete, a click hides the overlay and clears
// ClickArea's actions.
void closeOnClickArea(GuidePanel& p, int step) {
    wex::Ref<GuidePanel> ref(&p);
    if (wex::Button* area = p.ClickArea.get())
        area->onClick().addListener([ref, step] {
            // The listener is in place from the moment the lesson opens, so early clicks have to
            // do nothing: in lesson 5 a click counts once the marker's tap has called
            // CompleteGuide(5). Clearing the actions after Hide keeps this closer from staying on
            // the panel and piling up with those of later lessons.
            if (!GuideMgr::Instance().GuideIsComplete(step)) return;
            GuidePanel* panel = ref.get();
            if (!panel) return;
            panel->Hide();
            if (wex::Button* a = panel->ClickArea.get()) a->onClick().removeAllListeners();
        });
}

// The level engine clears the group of the first collected marker, with no step spent.
void groupClear(GuideMgr& g) {
    // The front of mList alone stands for the group. Its Ref reads null when the piece has been
    // destroyed since the preparation, and then nothing is cleared.
    wex::Transform* first = g.mList.empty() ? nullptr : g.mList.front().get();
    wex::Ball* ball = first ? first->gameObject().GetComponent<wex::Ball>() : nullptr;
    if (!ball) {
        wex::log::warning("GuideMgr: the lesson's first marker is no piece any more");
        return;
    }
    auto& gm = wex::GameManager::Instance();
    gm.CollectSameRangBall(*ball, true);
    gm.ElimintBall(*ball);
}

bool pictureGuideOpen() {
    GuideMapPanel* guide = UIManager::Instance().GetBase<GuideMapPanel>();
    // Being active is not enough: a guide hidden through its canvas group can still be active, so
    // it counts as open only while that group blocks raycasts. A guide without a canvas group
    // counts as closed.
    return guide && guide->gameObject().activeInHierarchy() && guide->canvasGroup &&
           guide->canvasGroup->blocksRaycasts();
}

// The level's picture guide opens at the same moment as the lesson that starts a level, and it
// covers the board the lesson points at: a player would tap a lifted ball and see its clear
// happen behind the picture, then find the picture still waiting once the lesson ends. So the
// lesson shows once the picture guide is closed; it never shows if its level ends first.
void whenBoardInView(std::function<void()> show) {
    // With no picture in the way `show` runs inside this call; otherwise it runs from a timer,
    // after the caller has returned. What `show` captures must therefore be held by value or by
    // Ref, not by reference to locals.
    if (!pictureGuideOpen()) return show();
    // The callback has to cancel its own timer, but every() returns the handle only after the
    // callback has been built. Both therefore share this heap cell, which the assignment below
    // fills.
    auto poll = std::make_shared<wex::TimerHandle>();
    *poll = wex::timers().every(
        0.0, 0.0,
        [poll, show] {
            if (pictureGuideOpen()) return;
            // Cancelled before `show` runs, so a further tick cannot open the lesson a second
            // time.
            poll->cancel();
            show();
        },
        wex::GameManager::Instance().levelLife());
}

// A marker lesson's overlay: the collected markers above the mask, each taking the tap for the
// lesson's `click`, the hand on the first one once typed; `then` follows the set-up.
void showMarkers(GuideMgr& g, const char* text, std::function<void(GuidePanel&)> voices,
                 std::function<void(GuidePanel&)> click, std::function<void(GuidePanel&)> then = nullptr) {
    // `markers` is a copy, so a later MarkerPreparation does not change what this lesson lifts;
    // groupClear, in contrast, reads g.mList at the tap. `text` is kept as a bare pointer and must
    // outlive the wait, which string literals do.
    whenBoardInView([markers = g.mList, text, voices, click, then] {
        GuidePanel& panel = openPanel([&](GuidePanel& p) {
            p.SetDirAreaPos(kStepDirPos);
            voices(p);
            wex::Ref<GuidePanel> ref(&p);
            for (const auto& m : markers)
                if (wex::Transform* t = m.get())
                    if (wex::Button* b = p.LiftPiece(*t, true))
                        b->onClick().addListener([ref, click] {
                            if (GuidePanel* panel = ref.get()) click(*panel);
                        });
            p.KeepDirAreaClearOfStandIns();
            p.SetInfo(text, "", nullptr, [ref] {
                if (GuidePanel* panel = ref.get()) pointHand(panel, onOverlay(*panel, 0), true);
            });
        });
        // Runs once the panel is open and set up; lesson 5 uses it to add its ClickArea closer,
        // the other marker lessons pass nothing.
        if (then) then(panel);
    });
}

// The first live prop, fired by the lesson: destroyed rather than pooled when used up.
void fireBomb(wex::GameObject* bomb) {
    if (!bomb) return;
    auto* prop = bomb->GetComponent<wex::Prop>();
    // The cast gives null for a missing prop and for props of other types, so `des` is set on an
    // EliminatBomb alone, while OnClick goes to whichever prop was found. `des` has to be set
    // first, since OnClick is what uses the bomb up.
    if (auto* eb = dynamic_cast<wex::EliminatBomb*>(prop)) eb->des = true;
    if (prop) prop->OnClick();
}

// Bomb preparation: the first live prop, logged.
wex::GameObject* prepareBomb(GuideMgr& g) {
    wex::GameObject* bomb = g.GetBomb();
    if (bomb) wex::log::info("GetBomb{}", bomb->name());
    return bomb;
}

// The fixed part of a bomb lesson; the voices and the caller's callback are passed separately.
// markerName selects the SetBomb and HideBomb pair that showBomb calls, and a name other than the
// three shows no marker. `size` goes to LiftPiece: lesson 16 passes kLineBombSize, 0.8 by 0.5,
// while 11 and 13 keep 1 by 1.
struct BombLesson {
    int id;
    const char* name;
    const char* text;
    const char* markerName;  // bomb2, bomb4 or bomb6
    wex::Vec2 size{1, 1};
};

// Lessons 16, 11 and 13 after their wait: the bomb above the mask with its marker, the hand on
// it; its tap fires it and the closing text follows.
void showBomb(const BombLesson& lesson, wex::GameObject& bomb, std::function<void(GuideMgr&)> voices,
              std::function<void(GuideMgr&)> closingVoices, Action cb) {
    GuideMgr& g = GuideMgr::Instance();
    // The bomb can disappear between the showing and the tap. The Ref then reads null, fireBomb
    // does nothing, and the lesson still completes.
    wex::Ref<wex::GameObject> bombRef(&bomb);
    const Done done = newDone();
    openPanel([&](GuidePanel& p) {
        p.SetDirAreaPos(kStepDirPos);
        voices(g);
        wex::Button* stand = p.LiftPiece(bomb.transform(), true, lesson.size);
        p.KeepDirAreaClearOfStandIns();
        const wex::Vec3 at = onOverlay(p, 0);
        const std::string marker = lesson.markerName;
        if (marker == "bomb2") p.SetBomb2Pos(at);
        if (marker == "bomb4") p.SetBomb4Pos(at);
        if (marker == "bomb6") p.SetBomb6Pos(at);
        wex::Ref<GuidePanel> ref(&p);
        p.SetInfo(lesson.text, "", nullptr, [ref, at] { pointHand(ref.get(), at, true); });
        closeOnClickArea(p, lesson.id);
        if (!stand) return;
        stand->onClick().addListener([ref, done, bombRef, id = lesson.id, marker, closingVoices, cb] {
            if (*done) return;
            *done = true;
            GuidePanel* panel = ref.get();
            if (panel) {
                if (marker == "bomb2") panel->HideBomb2();
                if (marker == "bomb4") panel->HideBomb4();
                if (marker == "bomb6") panel->HideBomb6();
            }
            fireBomb(bombRef.get());
            GuideMgr& mgr = GuideMgr::Instance();
            // Has to come before the closing text: from here on the test in closeOnClickArea
            // passes, so a click made after reading the text can hide the overlay.
            mgr.CompleteGuide(id);
            hideHand(panel);
            if (panel) panel->RecoverStandIns();
            ActiveExtension::Run(cb);
            closingVoices(mgr);
            if (panel) panel->SetInfo(kClosing, "", nullptr, nullptr);
        });
    });
}

}  // namespace

// ---------------------------------------------------------------- lookups

std::vector<wex::GuideObj*> GuideMgr::GetGuideObj(int stepIndex) {
    std::vector<wex::GuideObj*> out;
    // Walks depth first, a parent before its children, and names itself through the std::function
    // so that it can recurse. An inactive object is skipped together with its whole subtree, and
    // the root itself is not tested for a marker.
    std::function<void(wex::Transform&)> walk = [&](wex::Transform& t) {
        for (int i = 0; i < t.childCount(); ++i) {
            wex::Transform* c = t.child(i);
            if (!c || !c->gameObject().activeInHierarchy()) continue;
            if (auto* g = c->gameObject().GetComponent<wex::GuideObj>(); g && g->step == stepIndex) out.push_back(g);
            walk(*c);
        }
    };
    // Placed pieces: the level's tiles, and the pieces a level template places on its board,
    // which this board keeps with the balls.
    auto& gm = wex::GameManager::Instance();
    // The tiles' root is walked first, so its markers come before those under the balls' root. The
    // order matters, because groupClear and the hand both use the first marker.
    for (wex::Transform* root : {gm.allPlaneParent.get(), gm.allBallParent.get()})
        if (root) walk(*root);
    return out;
}

wex::GameObject* GuideMgr::GetBomb() {
    auto& props = wex::PropManger::Instance().allProp;
    // A Ref in the list can outlive its prop, so dead entries are passed over and the first live
    // one in list order wins.
    for (const auto& p : props)
        if (wex::Prop* prop = p.get()) return &prop->gameObject();
    return nullptr;
}

wex::GameObject* GuideMgr::GetArriveBall() {
    wex::Transform* balls = wex::GameManager::Instance().allBallParent.get();
    // Found by object name, so a ball that is called anything but "Arrive" makes lesson 14 end as
    // if the level had no vortex ball.
    wex::Transform* arrive = balls ? balls->find("Arrive") : nullptr;
    return arrive ? &arrive->gameObject() : nullptr;
}

wex::GameObject* GuideMgr::GetArriveLine() {
    wex::LevelSetting* level = wex::GameManager::Instance().level.get();
    // A path below the level's own transform, in which "(2)" is part of the object's name. The
    // result is null when no level is loaded or the path leads nowhere.
    wex::Transform* line = level ? level->transform().find("Terrain/ArriveLine (2)") : nullptr;
    return line ? &line->gameObject() : nullptr;
}

// Rebuilds mList from the active markers of step 0 that have not been used yet. The `prepared`
// flag lets a marker join one lesson only: a second call on an unchanged board leaves mList empty.
// The marker lessons call this before their completion test, so a lesson that is already complete
// uses up its markers too.
void GuideMgr::MarkerPreparation() {
    mList.clear();
    for (wex::GuideObj* marker : GetGuideObj(0)) {
        if (marker->prepared) continue;
        marker->prepared = true;
        mList.emplace_back(&marker->transform());
    }
}

// ---------------------------------------------------------------- marker lessons

void GuideMgr::ShowGuide_5(Action onCompleteCallback) {
    // Set ahead of the tests below, so it is true even when the lesson turns out to be complete or
    // has no marker to show.
    IsShowGuide = true;
    MarkerPreparation();
    if (GuideIsComplete(5)) return;
    if (mList.empty()) return releaseScreen("ShowGuide_5", "marked piece");
    const Done done = newDone();
    showMarkers(*this, "匹配<color=#A11C23>至少2个球</color>来收集它们!",
                [this](GuidePanel&) {
                    StopGuideAudio("语音3");
                    PlayGuideAudio("语音4");
                },
                [done, cb = std::move(onCompleteCallback)](GuidePanel& p) {
                    if (*done) return;
                    *done = true;
                    GuideMgr& g = Instance();
                    groupClear(g);
                    // Recorded whether or not groupClear found its piece, so a marker lost in the
                    // meantime cannot hold the player on this step. It also arms the ClickArea
                    // closer added when the lesson opened.
                    g.CompleteGuide(5);
                    hideHand(&p);
                    p.RecoverStandIns();
                    ActiveExtension::Run(cb);
                    g.StopGuideAudio("语音4");
                    // This voice is left running when the lesson ends; lessons 7, 12 and 14 stop
                    // it before they start their own.
                    g.PlayGuideAudio("语音5");
                    p.SetInfo(kClosing, "", nullptr, nullptr);
                },
                [](GuidePanel& p) { closeOnClickArea(p, 5); });
}

void GuideMgr::ShowGuide_6(Action onCompleteCallback) {
    IsShowGuide = true;
    MarkerPreparation();
    if (GuideIsComplete(6)) return;
    if (mList.empty()) return releaseScreen("ShowGuide_6", "marked piece");
    const Done done = newDone();
    showMarkers(*this, "匹配4个或以上数量的红球来制造<color=#A11C23>直线炸弹</color>!",
                [this](GuidePanel&) {
                    StopGuideAudio("语音10");
                    PlayGuideAudio("语音11");
                },
                [done, cb = std::move(onCompleteCallback)](GuidePanel& p) {
                    if (*done) return;
                    *done = true;
                    GuideMgr& g = Instance();
                    groupClear(g);
                    g.CompleteGuide(6);
                    hideHand(&p);
                    p.RecoverStandIns();
                    ActiveExtension::Run(cb);
                    g.StopGuideAudio("语音11");
                });
}

void GuideMgr::ShowGuide_7(Action onCompleteCallback) {
    IsShowGuide = true;
    MarkerPreparation();
    if (GuideIsComplete(7)) return;
    if (mList.empty()) return releaseScreen("ShowGuide_7", "marked piece");
    const Done done = newDone();
    showMarkers(*this, "组合2枚直线炸弹。",
                [this](GuidePanel&) {
                    StopGuideAudio("语音5");
                    PlayGuideAudio("语音12");
                },
                [done, cb = std::move(onCompleteCallback)](GuidePanel& p) {
                    if (*done) return;
                    *done = true;
                    GuideMgr& g = Instance();
                    groupClear(g);
                    g.CompleteGuide(7);
                    hideHand(&p);
                    // Hidden before the callback runs, so that a panel opened by the callback is
                    // not hidden again by this lesson. 语音12 plays on until lesson 11 stops it.
                    p.Hide();
                    ActiveExtension::Run(cb);
                });
}

// Ends like lesson 6, with the overlay still open after the tap. 语音14 is not stopped here; lesson
// 13 does that when its bomb is shown.
void GuideMgr::ShowGuide_12(Action onCompleteCallback) {
    IsShowGuide = true;
    MarkerPreparation();
    if (GuideIsComplete(12)) return;
    if (mList.empty()) return releaseScreen("ShowGuide_12", "marked piece");
    const Done done = newDone();
    showMarkers(*this, "组合2枚十字炸弹。",
                [this](GuidePanel&) {
                    StopGuideAudio("语音5");
                    PlayGuideAudio("语音14");
                },
                [done, cb = std::move(onCompleteCallback)](GuidePanel& p) {
                    if (*done) return;
                    *done = true;
                    GuideMgr& g = Instance();
                    groupClear(g);
                    g.CompleteGuide(12);
                    hideHand(&p);
                    p.RecoverStandIns();
                    ActiveExtension::Run(cb);
                });
}

void GuideMgr::ShowGuide_15(Action onCompleteCallback) {
    IsShowGuide = true;
    MarkerPreparation();
    if (GuideIsComplete(15)) return;
    if (mList.empty()) return releaseScreen("ShowGuide_15", "marked piece");
    const Done done = newDone();
    showMarkers(*this, "点击消除即可引导漩涡球!",
                [this](GuidePanel&) {
                    StopGuideAudio("语音16");
                    PlayGuideAudio("语音17");
                },
                [done, cb = std::move(onCompleteCallback)](GuidePanel& p) {
                    if (*done) return;
                    *done = true;
                    GuideMgr& g = Instance();
                    auto& steps = wex::GameManager::Instance().RemainingSteps;
                    // groupClear spends no step, so this lesson takes one itself: 20 remaining
                    // become 19. It does so before the clear, so that whatever the clear sets off
                    // already sees the lower count.
                    steps.set(steps.value() - 1);
                    groupClear(g);
                    g.CompleteGuide(15);
                    hideHand(&p);
                    p.RecoverStandIns();
                    ActiveExtension::Run(cb);
                    g.StopGuideAudio("语音17");
                    g.PlayGuideAudio("语音5");
                    p.SetInfo(kClosing, "", nullptr, nullptr);
                    wex::Ref<GuidePanel> ref(&p);
                    // Lesson 5 adds its closer when the overlay opens; here it is added at the
                    // marker's tap, after CompleteGuide(15), and does the same work as
                    // closeOnClickArea.
                    if (wex::Button* area = p.ClickArea.get())
                        area->onClick().addListener([ref] {
                            wex::log::info("关闭第五步");
                            if (!Instance().GuideIsComplete(15)) return;
                            wex::log::info("关闭第五步");
                            GuidePanel* panel = ref.get();
                            if (!panel) return;
                            panel->Hide();
                            if (wex::Button* a = panel->ClickArea.get()) a->onClick().removeAllListeners();
                        });
                });
}

// ---------------------------------------------------------------- bomb lessons

void GuideMgr::ShowGuide_16(Action onCompleteCallback) {
    IsShowGuide = true;
    // Opens the overlay with nothing set up, so that it is already there during the wait; showBomb
    // fills it afterwards. The prop is looked up when the second is over, which also finds one
    // that appeared in the meantime.
    openPanel([](GuidePanel&) {});
    wex::timers().after(1.0, [cb = std::move(onCompleteCallback)] {
        GuideMgr& g = Instance();
        wex::GameObject* bomb = prepareBomb(g);
        if (g.GuideIsComplete(16)) {
            // The overlay opened for the lesson waits on nothing now: it goes.
            if (auto* p = UIManager::Instance().GetBase<GuidePanel>()) p->Hide();
            return;
        }
        if (!bomb) return releaseScreen("ShowGuide_16", "prop");
        showBomb({16, "ShowGuide_16", "真棒！点击它来清除<color=#A11C23>左右两个方向</color>的球球吧！", "bomb2", kLineBombSize},
                 *bomb,
                 [](GuideMgr& m) {
                     m.StopGuideAudio("语音11");
                     m.PlayGuideAudio("语音18");
                 },
                 [](GuideMgr& m) {
                     m.StopGuideAudio("语音18");
                     m.PlayGuideAudio("语音5");
                 },
                 cb);
    });
}

void GuideMgr::ShowGuide_11(Action onCompleteCallback) {
    IsShowGuide = true;
    openPanel([](GuidePanel&) {});
    // The input mask covers the 1.2 second wait, and the three ways out of the callback take it
    // down: the completed branch, releaseScreen, and the last line after showBomb. A new early
    // return has to do the same, or the mask stays up.
    UIRoot::Instance().ShowMask();
    wex::timers().after(1.2, [cb = std::move(onCompleteCallback)] {
        GuideMgr& g = Instance();
        wex::GameObject* bomb = prepareBomb(g);
        if (g.GuideIsComplete(11)) {
            if (auto* p = UIManager::Instance().GetBase<GuidePanel>()) p->Hide();
            UIRoot::Instance().HideMask();
            return;
        }
        if (!bomb) return releaseScreen("ShowGuide_11", "prop");
        showBomb({11, "ShowGuide_11", "真棒！这样就变成<color=#A11C23>十字炸弹</color>了。点击它来清除四个方向的球球吧!", "bomb4"},
                 *bomb,
                 [](GuideMgr& m) {
                     m.StopGuideAudio("语音12");
                     m.PlayGuideAudio("语音13");
                 },
                 [](GuideMgr& m) {
                     m.StopGuideAudio("语音13");
                     m.PlayGuideAudio("语音5");
                 },
                 cb);
        UIRoot::Instance().HideMask();
    });
}

void GuideMgr::ShowGuide_13(Action onCompleteCallback) {
    IsShowGuide = true;
    // Unlike lessons 11 and 16, no panel is opened up front: the mask alone covers the 1.5
    // seconds, and showBomb opens the overlay. As in lesson 11, each way out of the callback has
    // to lower the mask.
    UIRoot::Instance().ShowMask();
    wex::timers().after(1.5, [cb = std::move(onCompleteCallback)] {
        GuideMgr& g = Instance();
        wex::GameObject* bomb = prepareBomb(g);
        if (g.GuideIsComplete(13)) {
            if (auto* p = UIManager::Instance().GetBase<GuidePanel>()) p->Hide();
            UIRoot::Instance().HideMask();
            return;
        }
        if (!bomb) return releaseScreen("ShowGuide_13", "prop");
        // Like lessons 11 and 16, the closing text stays up until ClickArea is tapped.
        showBomb({13, "ShowGuide_13", "棒极了！这样就变成<color=#A11C23>区域炸弹</color>了。点击它来清除范围内的大量球球吧。",
                  "bomb6"},
                 *bomb,
                 [](GuideMgr& m) {
                     m.StopGuideAudio("语音14");
                     m.PlayGuideAudio("语音15");
                 },
                 [](GuideMgr& m) {
                     m.StopGuideAudio("语音15");
                     m.PlayGuideAudio("语音5");
                 },
                 cb);
        UIRoot::Instance().HideMask();
    });
}

// ---------------------------------------------------------------- the vortex ball

void GuideMgr::ShowGuide_14(Action onCompleteCallback) {
    IsShowGuide = true;
    mList.clear();
    wex::GameObject* arrive = GetArriveBall();
    if (arrive) {
        auto* marker = arrive->GetComponent<wex::GuideObj>();
        // A ball without a marker gets one, because `prepared` is stored on it. A second call for
        // the same ball leaves mList empty, yet the lesson can still show, since it works from
        // `ball` and not from the list.
        if (!marker) marker = &arrive->AddComponent<wex::GuideObj>();
        if (!marker->prepared) {
            marker->prepared = true;
            mList.emplace_back(&arrive->transform());
        }
        wex::log::info("mXuanwoBall{}", arrive->name());
    }
    if (GuideIsComplete(14)) return;
    if (!arrive) return releaseScreen("ShowGuide_14", "vortex ball");
    // The lesson may wait for the picture guide to close, and the ball can be gone by then; in
    // that case the text is shown with nothing lifted.
    wex::Ref<wex::Transform> ball(&arrive->transform());
    whenBoardInView([ball, cb = std::move(onCompleteCallback)] {
        GuideMgr& g = Instance();
        GuidePanel& panel = openPanel([&g, ball](GuidePanel& p) {
            p.SetDirAreaPos(kStepDirPos);
            g.StopGuideAudio("语音5");
            g.PlayGuideAudio("语音16");
            // Passes false where the pieces to be tapped pass true, and adds no listener: this
            // ball is only pointed out, and the click on ClickArea below ends the lesson.
            if (wex::Transform* t = ball.get()) p.LiftPiece(*t, false);
            p.KeepDirAreaClearOfStandIns();
            p.SetInfo("引导<color=#A11C23>旋涡球</color>到达底部即可获胜!", "", nullptr, nullptr);
        });
        const Done done = newDone();
        wex::Ref<GuidePanel> ref(&panel);
        if (wex::Button* area = panel.ClickArea.get())
            area->onClick().addListener([ref, done, cb] {
                if (*done) return;
                *done = true;
                Instance().CompleteGuide(14);
                GuidePanel* p = ref.get();
                hideHand(p);
                if (p) p->Hide();
                // The ClickArea listeners are cleared right after this, so the callback must not
                // add any to this panel: they would be dropped with the lesson's own.
                ActiveExtension::Run(cb);
                if (p)
                    if (wex::Button* a = p->ClickArea.get()) a->onClick().removeAllListeners();
            });
    });
}

// ---------------------------------------------------------------- step 10 and the hand-only overlays

void GuideMgr::ShowGuide_10(Action onCompleteCallback) {
    IsShowGuide = true;
    // The pop-up opens even when step 10 is complete; the test after the wait leaves out the
    // overlay and the hand alone.
    UIManager::Instance().Show<JoinPop>(UIType::PopUp, std::any(wex::DataManager::Instance().data.UnlockLevel));
    wex::timers().after(0.5, [cb = std::move(onCompleteCallback)] {
        GuideMgr& g = Instance();
        JoinPop* pop = UIManager::Instance().GetBase<JoinPop>();
        if (!pop || g.GuideIsComplete(10)) return;
        wex::Button* begin = pop->BeginBtn.get();
        wex::Ref<wex::Transform> target(begin ? &begin->transform() : nullptr);
        GuidePanel& panel = openPanel([&g, target](GuidePanel& p) {
            p.SetDirAreaPos(kStepDirPos);
            g.StopGuideAudio("语音9");
            g.PlayGuideAudio("语音10");
            wex::Ref<GuidePanel> ref(&p);
            p.SetInfo("继续闯关赚钱吧!", "", target.get(), [ref, target] {
                if (wex::Transform* t = target.get()) pointHand(ref.get(), t->position(), true);
            });
        });
        const Done done = newDone();
        wex::Ref<GuidePanel> ref(&panel);
        if (begin)
            begin->onClick().addListener([ref, done, cb] {
                if (*done) return;
                *done = true;
                Instance().CompleteGuide(10);
                GuidePanel* p = ref.get();
                hideHand(p);
                if (p) p->Hide();
                ActiveExtension::Run(cb);
            });
    });
}

namespace {

// The common body of both onlyShowGuideHander overloads. An empty handerpos sends the hand to the
// lifted object, or to zero when that is gone, and an empty bgMaskAlpha leaves the mask's alpha as
// it is. No step is completed here, so whether to show the hand again is up to the caller.
void handOnly(const std::string& title, wex::Transform* temp, std::optional<wex::Vec3> handerpos, wex::Button* clickObj,
              std::optional<float> bgMaskAlpha, Action oncomplete, const char* text) {
    wex::log::info("Guide:{}", title);
    wex::Ref<wex::Transform> lifted(temp);
    wex::Ref<wex::Button> click(clickObj);
    wex::timers().after(0.5, [lifted, handerpos, click, bgMaskAlpha, oncomplete, text] {
        // Set before openPanel so that it is in place while the panel opens. The member is static,
        // so the value is not tied to this one panel.
        if (bgMaskAlpha) GuidePanel::MaskAlpha = *bgMaskAlpha;
        GuidePanel& panel = openPanel([&](GuidePanel& p) {
            wex::Ref<GuidePanel> ref(&p);
            p.SetInfo(text, "", lifted.get(), [ref, lifted, handerpos] {
                const wex::Vec3 at = handerpos ? *handerpos : lifted ? lifted->position() : wex::Vec3{};
                pointHand(ref.get(), at, true);
            });
            if (wex::RectTransform* area = p.DirArea.get()) UIExtension::HideCanvasGroup(area);
        });
        const Done done = newDone();
        wex::Ref<GuidePanel> ref(&panel);
        // Without a button, or when it was destroyed during the half second, no listener is added,
        // and hiding the overlay is left to other code.
        if (wex::Button* b = click.get())
            b->onClick().addListener([ref, done, oncomplete] {
                if (*done) return;
                *done = true;
                GuidePanel* p = ref.get();
                hideHand(p);
                if (p) {
                    p->Hide();
                    // Undoes the hiding done at opening: a lesson that later gets this same panel
                    // needs its text area back.
                    if (wex::RectTransform* area = p->DirArea.get()) UIExtension::ShowCanvasGroup(area);
                }
                ActiveExtension::Run(oncomplete);
            });
    });
}

}  // namespace

void GuideMgr::onlyShowGuideHander(const std::string& title, wex::Transform* temp, wex::Button* clickObj,
                                   Action oncomplete) {
    // The two empty options keep the current mask alpha and place the hand by `temp`; the text is
    // empty because this form shows the hand alone.
    handOnly(title, temp, std::nullopt, clickObj, std::nullopt, std::move(oncomplete), "");
}

void GuideMgr::onlyShowGuideHander(const std::string& title, wex::Transform* temp, wex::Vec3 handerpos,
                                   wex::Button* clickObj, float bgMaskAlpha, Action oncomplete) {
    handOnly(title, temp, handerpos, clickObj, bgMaskAlpha, std::move(oncomplete), "胜利通关后，会获得红包奖励");
}
