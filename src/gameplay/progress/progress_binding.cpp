/*
 * Copies the saved values into the live counters, then subscribes watchers that write changes back
 * to the record and pace the cash bubbles.
 */
#include "gameplay/progress/progress_binding.h"

#include "bridge/umeng_dis_mgr.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/time_clock.h"

namespace wex {
namespace {

GameData& record() {
    return DataManager::Instance().data;
}

void writeEnergy(int value) {
    GameData& data = record();
    // Must run before Love is overwritten: 10 to 9 stamps the time, while 9 to 8 keeps the running
    // countdown's start.
    if (data.Love == 10) data.UseLoveTime = TimeClock::NowTime();
    if (value != 0 && value % 10 == 0) UmengDisMgr::Instance().CountOnNumber(std::string(kStarBoxArriveEvent));
    data.Love = value;
}

}  // namespace

void BindProgressCounters(const ProgressCounters& c, Lifeline owner) {
    // Each counter is set before its watcher is added; otherwise the first notification could
    // write the counter's initial value over the saved one.
    c.StarShineStarSub.set(record().StarshineStar);
    c.LoveStar.set(record().Love);
    c.StarShineStarSub.subscribe([](const int& v) { record().StarshineStar = v; }, owner).detach();
    c.DiamondSub.set(record().Diamond);
    c.DiamondSub.subscribe([](const int& v) { record().Diamond = v; }, owner).detach();
    c.LoveStar.subscribe([](const int& v) { writeEnergy(v); }, owner).detach();
    c.RemainingSteps
        .subscribe(
            [&nowStep = c.nowStep, levelOver = c.levelOver, downRedStart = c.downRedStart](const int&) {
                nowStep += 1;
                if (nowStep < kStepsPerCashBubble) return;
                // Resets even when no bubble may drop, so a 30th change at unlocked level 5 means
                // waiting 30 more.
                nowStep = 0;
                if (record().UnlockLevel >= kCashBubbleFromLevel && !(levelOver && levelOver()) && downRedStart)
                    downRedStart();
            },
            owner)
        .detach();
}

}  // namespace wex
