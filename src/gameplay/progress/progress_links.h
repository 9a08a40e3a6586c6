#pragma once
// ProgressLinks: what the main scene's start-up and clocks ask of the subsystems built on top of
// the board — the exit pop-up (screens), the success-banner loop (wallet), the sign-in record and
// the cat tasks' daily reset (activities). The board cannot link to them, so each owner installs
// its part when the app starts (ProgressLinks::Get().x = ...). A link that is still empty does
// nothing and says once in the log that its subsystem is not built yet: nothing is faked.
// Reset() empties every link (tests).
#include <functional>
#include "foundation/core/link_census.h"
#include <string_view>

#include "platform/core/date_time.h"

namespace wex {

class ProgressLinks {
public:
    static ProgressLinks& Get();
    static void Reset();

    // UIManager.ShowPopUp<ExitPanel>(""): the quit confirmation.
    std::function<void()> openExitPanel;
    // WithdrawSucManger.ShowSucPanel(): starts the chain of success banners.
    std::function<void()> showSucPanel;
    // SignDataControl.Instance.Init(): loads the sign-in record half a second later.
    std::function<void()> signInit;
    // The cat tasks' daily reset by the device clock, given the device time now.
    std::function<void(const DateTime& now)> catDailyReset;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(LinkCensus& c) const {
        WEX_LINK(c, openExitPanel);
        WEX_LINK(c, showSucPanel);
        WEX_LINK(c, signInit);
        WEX_LINK(c, catDailyReset);
    }

    // Runs the link, or logs (once per name) that `name` is not built yet.
    template <class F, class... A>
    static void call(const std::function<F>& link, std::string_view name, A&&... args) {
        if (link)
            link(std::forward<A>(args)...);
        else
            missing(name);
    }

private:
    static void missing(std::string_view name);
};

}  // namespace wex
