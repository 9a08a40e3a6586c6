#pragma once
// TopUpLinks: what the top-up pop-ups need of the wallet layer above the screens: the heart
// flyer (LoveFly, the main screen's hearts). The wallet installs it at boot; while it is empty
// the hearts are still added, only the flight is skipped (logged once).
#include <functional>

#include "foundation/core/link_census.h"
#include "platform/core/math.h"

struct TopUpLinks {
    // LoveFly.instance->Play(m, from, to, eachArrived): m hearts fly between two world points;
    // eachArrived runs once per heart that lands.
    static inline std::function<void(int m, wex::Vec3 from, wex::Vec3 to, std::function<void()> eachArrived)> loveFly;

    static void Reset() { loveFly = nullptr; }

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    static void census(wex::LinkCensus& c) { WEX_LINK(c, loveFly); }
};
