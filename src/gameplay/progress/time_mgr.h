#pragma once
// TimeMgr: energy regeneration, one energy every 600 s up to 10, and the countdown text the
// main screen shows.
//
// On every tick of TimeClock (every 0.5 s) while energy is below 10: the countdown is
// 600 - (whole seconds since GameData.UseLoveTime); once it is negative, that is at the first tick
// after more than 600 whole seconds, one energy is added and the countdown restarts from that
// tick. So time spent away from the app gives at most one energy, and a restart continues the
// saved countdown. At full energy the text is none and UseLoveTime stays where it is.
//
// Energy itself is GameManager.LoveStar, which the level engine binds through `LoveStar` when it
// initialises (after TimeMgr::Init, before the first tick). Until then ticks leave it alone.
#include <functional>
#include <optional>
#include <string>

#include "foundation/core/singlton.h"
#include "platform/core/date_time.h"
#include "platform/core/observable.h"

namespace wex {

class TimeMgr : public Singlton<TimeMgr> {
    friend class Singlton<TimeMgr>;

public:
    static constexpr int kMaxLove = 10;
    static constexpr int kLoveSeconds = 600;

    int LoveCountdown = 0;                  // seconds to the next energy, as last computed
    std::optional<std::string> LoveString;  // that countdown as text; none at full energy

    // Where the energy counter lives (GameManager.LoveStar); bound by the level engine.
    std::function<ObservableValue<int>*()> LoveStar;

    // TimeClock::Init(), then NowTimeSenderSub(). Called by the main scene at start-up.
    void Init();
    // Watches TimeClock::NowTimeListening with the energy tick (replacing an earlier watch).
    void NowTimeSenderSub();
    // Unused catch-up: at 9 or less, adds the whole 600 s periods since UseLoveTime, capped at 10.
    void JoinInitData();
    // One energy tick at the time `t`.
    void OnTick(const DateTime& t);

    // Forgets the countdown, the binding and the watch (tests).
    void Reset();

private:
    TimeMgr() = default;
    ObservableValue<int>* love() const;

    Subscription watch_;
};

}  // namespace wex
