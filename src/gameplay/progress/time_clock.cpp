/*
 * Publishes the device time through a repeating timer and an observable, and at start-up passes
 * the same clock's time to the daily reset link. The timer handle and the observable are static,
 * so all callers share one ticker.
 */
#include "gameplay/progress/time_clock.h"

#include "foundation/core/xdebug.h"
#include "gameplay/progress/progress_links.h"

namespace wex {

void TimeClock::Init() {
    NowTimeSenderInit();
    ProgressLinks::call(ProgressLinks::Get().catDailyReset, "CatManager daily reset", NowTime());
}

void TimeClock::NowTimeSenderInit() {
    // Cancelled before the new timer is made, otherwise a second start would leave two tickers
    // publishing side by side.
    ticker_.cancel();
    ticker_ = timers().every(kTickSeconds, [] { NowTimeListening.set(NowTime()); });
}

bool TimeClock::IsSameDay(const DateTime& time1, const DateTime& time2) {
    return time1.Year() == time2.Year() && time1.Month() == time2.Month() && time1.Day() == time2.Day();
}

bool TimeClock::IsContinuouDay(const DateTime& lastTime, const DateTime& nowData) {
    bool continuous = IsSameDay(lastTime, nowData) || lastTime.AddDays(1).Day() == nowData.Day();
    XDebug::Log(continuous ? "IsContinuouDay true" : "IsContinuouDay false");
    return continuous;
}

void TimeClock::Reset() {
    ticker_.cancel();
    ticker_ = TimerHandle{};
    NowTimeListening = ObservableValue<DateTime>{DateTime::MinValue()};
}

}  // namespace wex
