#pragma once
// TimeExtensionLinks: the game clock the date helpers' timers read. The clock belongs to the
// bridge (GameTime.GameClock.NowTime), which installs it at boot (InstallBridge); a timer used
// before that is a GameError naming the link, never a silent device-clock reading.
#include <functional>

#include "platform/core/date_time.h"

class TimeExtensionLinks {
public:
    static TimeExtensionLinks& Get();
    static void Reset();

    std::function<wex::DateTime()> nowTime;

    // The game clock's now, or a GameError when the link is missing.
    static wex::DateTime NowTime();
};
