#pragma once
// TimeClock: the device time published every 0.5 s, and the cat tasks' daily reset at start.
//
//   TimeClock::Init();   // starts the ticker on the current World, then the daily cat reset
//   auto s = TimeClock::NowTimeListening.subscribe([](const DateTime& t) { ... });
//
// NowTimeListening starts at the minimum date-time, which is not a tick: watchers ignore it.
// The first tick comes 0.5 s after NowTimeSenderInit. The ticker runs for the World's life;
// starting it again replaces the running one, so there is only ever one per app.
#include "platform/core/date_time.h"
#include "platform/core/observable.h"
#include "platform/time/timer_service.h"

namespace wex {

class TimeClock {
public:
    static constexpr double kTickSeconds = 0.5;

    static inline ObservableValue<DateTime> NowTimeListening{DateTime::MinValue()};

    // The device's local time now.
    static DateTime NowTime() { return DateTime::Now(); }

    // NowTimeSenderInit(), then the cat tasks' daily reset by the device clock.
    static void Init();
    // Every 0.5 s: NowTimeListening = NowTime().
    static void NowTimeSenderInit();

    // Equal year, month and day.
    static bool IsSameDay(const DateTime& time1, const DateTime& time2);
    // Same day, or lastTime plus one day falls on nowData's day of the month; logged. Unused.
    static bool IsContinuouDay(const DateTime& lastTime, const DateTime& nowData);

    // Stops the ticker and puts NowTimeListening back to the minimum date-time without
    // subscribers (tests).
    static void Reset();

private:
    static inline TimerHandle ticker_;
};

}  // namespace wex
