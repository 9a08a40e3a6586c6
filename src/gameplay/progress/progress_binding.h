#pragma once
// The level engine's counters tied to the saved progress. GameManager::Init calls this once at
// start-up; the watches live as long as `owner` (the level engine).
//
// In this order:
//   1. StarShineStarSub = GameData.StarshineStar, LoveStar = GameData.Love;
//   2. every value of StarShineStarSub is written to StarshineStar;
//   3. DiamondSub = GameData.Diamond, and every value is written back to Diamond;
//   4. the energy writer on LoveStar: leaving the full state (Love is 10 before the write)
//      starts the countdown (UseLoveTime = now, device clock); a new value that is a non-zero
//      multiple of 10 counts the analytics event "starbox_arrive" (no label); then Love = value.
//      The first call comes at once with the saved value, so a start at full energy counts the
//      event and stamps UseLoveTime with the start time;
//   5. the cash-bubble pacer on RemainingSteps: every notification (the one at subscription and
//      the level-load reset included) adds one to nowStep; at 30 it goes back to 0 and, from
//      unlocked level 6 on and while the level is not over, a cash bubble drops.
// Values are written to DataManager's record as it is at the time of each change.
#include <functional>

#include "platform/core/lifeline.h"
#include "platform/core/observable.h"

namespace wex {

struct ProgressCounters {
    ObservableValue<int>& StarShineStarSub;
    ObservableValue<int>& LoveStar;
    ObservableValue<int>& DiamondSub;
    ObservableValue<int>& RemainingSteps;
    int& nowStep;                        // step changes since the last cash bubble
    std::function<bool()> levelOver;     // GameManager.OverGame
    std::function<void()> downRedStart;  // GameManager.DownRedStart: drops one cash bubble
};

inline constexpr const char* kStarBoxArriveEvent = "starbox_arrive";
inline constexpr int kStepsPerCashBubble = 30;
inline constexpr int kCashBubbleFromLevel = 6;

void BindProgressCounters(const ProgressCounters& counters, Lifeline owner);

}  // namespace wex
