/*
 * Runs the loading screen as three cooperating routines. StartRoutine launches the scene load,
 * waits out the fade, then launches the bar; the load watcher publishes nowProgress and the bar
 * routine paces itself by it. LoadInfo is shared too: the watcher creates it with activation held,
 * and the bar routine releases it once the screen is black.
 */
#include "screens/loader/enter_game.h"

#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "platform/assets/component_registry.h"
#include "platform/time/routine_service.h"
#include "platform/tween/tweens.h"

void EnterGame::Start() { wex::startRoutine(*this, "Start", StartRoutine()); }

void EnterGame::setMaskAlpha(float a) {
    if (wex::Image* m = mMask.get()) m->setColor(wex::Color{0, 0, 0, a});
}

void EnterGame::fadeMask(float to) {
    if (wex::Image* m = mMask.get())
        wex::tween::color(*m, wex::Color{0, 0, 0, to}, kFadeSeconds).setEase(wex::Ease::Linear);
}

wex::Routine EnterGame::StartRoutine() {
    GameADControl::Instance().ShowSplash();
    UmengDisMgr::Instance().CountOnPeoples("FirstEnterLoading");
    wex::startRoutine(*this, "LoadScense", LoadScense());
    setMaskAlpha(1);
    co_await wex::waitSeconds(kFadeSeconds);
    fadeMask(0);
    if (wex::GameObject* top = TopAni.get()) top->SetActive(false);
    co_await wex::waitSeconds(kFadeSeconds);
    wex::startRoutine(*this, "LoadAni", LoadAni());
}

wex::Routine EnterGame::LoadScense() {
    if (SliderControl* bar = mSliderControl.get()) bar->SetSlider(0);
    wex::World& world = gameObject().world();
    LoadInfo = world.loadSceneAsync(kMainScene);
    // Held at once, so a fast load cannot replace this screen before the bar and the fade are
    // done.
    LoadInfo->allowSceneActivation = false;
    nowProgress = 0;
    while (!LoadInfo->isDone) {
        nowProgress = LoadInfo->progress;
        // 0.9 counts as loaded, since isDone is not awaited while activation is held.
        if (nowProgress >= kHeldProgress) break;
        co_await wex::waitSeconds(kShortWait);
    }
}

wex::Routine EnterGame::LoadAni() {
    float v = 0;
    do {
        v += kStep;
        barValue_ = v;
        if (SliderControl* bar = mSliderControl.get()) bar->SetSlider(v);
        // At progress 0.5 a bar at 0.3 waits 0.01 s and one at 0.6 waits 0.1 s; from 0.9 on the
        // goal is 1, so the bar hurries to the end.
        const float goal = nowProgress < kHeldProgress ? nowProgress : 1.0f;
        co_await wex::waitSeconds(v < goal ? kShortWait : kLongWait);
    } while (v < 1);
    while (nowProgress < kHeldProgress) co_await wex::waitSeconds(kShortWait);
    fadeMask(1);
    co_await wex::waitSeconds(kFadeSeconds);
    if (LoadInfo) LoadInfo->allowSceneActivation = true;
    co_await wex::waitFrame();
}

void registerEnterGame() {
    // Makes repeated registration harmless.
    if (wex::ComponentRegistry::has(EnterGame::kTypeName)) return;
    wex::ComponentRegistry::add<EnterGame>([](EnterGame& e, const wex::FieldReader& f) {
        f.read("mSliderControl", e.mSliderControl);
        f.read("mMask", e.mMask);
        f.read("TopAni", e.TopAni);
    });
}
