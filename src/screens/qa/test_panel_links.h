#pragma once
// TestPanelLinks: the testers' panel that the HUD's and the main screen's "QA" buttons open. The
// panel belongs to the activities, above the screens, and exists only in builds made for testing
// (the CMake option WEX_TEST_PANELS), whose boot installs the opener. Where no opener is installed
// the buttons take themselves off the screen when their panel starts: players never see them, and
// nothing reaches a test panel.
#include <functional>

#include "foundation/core/link_census.h"

namespace wex {
class Button;
}

struct TestPanelLinks {
    // UIManager.ShowPopUp<GameQAPanel>(""): what a "QA" button opens.
    static inline std::function<void()> openTestPanel;

    // With an opener: shows the button (and its parent, when `withParent`) and makes it open the
    // test panel. Without one: destroys the button's object (its parent instead, when given).
    static void WireQaButton(wex::Button* button, bool withParent);

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    static void census(wex::LinkCensus& c) { WEX_LINK(c, openTestPanel); }
};
