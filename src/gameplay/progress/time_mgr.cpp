/*
 * Turns clock ticks into energy: each tick below the cap measures the time since the saved
 * UseLoveTime, refreshes the countdown and its text, and grants one energy once the countdown is
 * negative. The counter is reached through a bound function, so ticks and the catch-up do nothing
 * while it is unbound.
 */
#include "gameplay/progress/time_mgr.h"

#include <algorithm>

#include "foundation/core/time_extension.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/time_clock.h"

namespace wex {

void TimeMgr::Init() {
    TimeClock::Init();
    NowTimeSenderSub();
}

void TimeMgr::NowTimeSenderSub() {
    watch_ = TimeClock::NowTimeListening.subscribe([this](const DateTime& t) {
        // The ticker's starting value is not a tick.
        if (t == DateTime::MinValue()) return;
        OnTick(t);
    });
}

ObservableValue<int>* TimeMgr::love() const {
    return LoveStar ? LoveStar() : nullptr;
}

void TimeMgr::OnTick(const DateTime& t) {
    ObservableValue<int>* energy = love();
    if (!energy) return;
    GameData& data = DataManager::Instance().data;
    if (energy->value() < kMaxLove) {
        // Whole seconds, truncated toward zero.
        auto seconds = static_cast<int>((t - data.UseLoveTime).Ticks() / TimeSpan::kTicksPerSecond);
        // With UseLoveTime 600 s back this is 0 and nothing is granted yet; at 601 s it is -1 and
        // the energy comes.
        int left = kLoveSeconds - seconds;
        LoveCountdown = left;
        if (left < 0) {
            energy->set(energy->value() + 1);
            // Restarting from t drops any surplus: an hour away adds one energy, not six.
            data.UseLoveTime = t;
        }
        LoveString = TimeExtension::Second_TransFrom_Math(LoveCountdown);
    } else {
        LoveString.reset();
    }
}

void TimeMgr::JoinInitData() {
    ObservableValue<int>* energy = love();
    if (!energy) return;
    GameData& data = DataManager::Instance().data;
    if (data.Love > kMaxLove - 1) return;
    auto seconds = (TimeClock::NowTime() - data.UseLoveTime).Ticks() / TimeSpan::kTicksPerSecond;
    // A device clock set back gives no periods rather than taking energy away.
    std::int64_t periods = std::max<std::int64_t>(0, seconds / kLoveSeconds);
    // Added and capped in 64 bits before narrowing, so a very old UseLoveTime cannot overflow.
    // Energy 4 and 1500 s give 4 + 2 = 6.
    energy->set(static_cast<int>(std::min<std::int64_t>(kMaxLove, energy->value() + periods)));
}

void TimeMgr::Reset() {
    watch_.unsubscribe();
    LoveCountdown = 0;
    LoveString.reset();
    LoveStar = nullptr;
}

}  // namespace wex
