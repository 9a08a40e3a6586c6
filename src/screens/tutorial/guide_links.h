#pragma once
// GuideLinks: the parts of the two red-envelope pop-ups that tutorial steps 8 and 9 lift and wait
// on. The pop-ups live a layer above the tutorial, so the wallet's install hands them over; an
// empty link or an envelope that was never opened reads as no panel, and the step does not show.
#include <functional>
#include <optional>

#include "foundation/core/link_census.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"

// OpenRedPopup3: the envelope's body `parent` and its open button.
struct GuideEnvelopeOne {
    wex::Ref<wex::Transform> parent;
    wex::Ref<wex::Button> btnOpen;
};

// RedTwoPopup: the progress strip `downPro`, the upper part `up`, the withdraw and close buttons.
struct GuideEnvelopeTwo {
    wex::Ref<wex::Transform> downPro, up;
    wex::Ref<wex::Button> btnWD, btnClose, btnClose2;
};

struct GuideLinks {
    static GuideLinks& Get();
    static void Reset();

    // The registered pop-up's parts, or none when the pop-up was never made.
    std::function<std::optional<GuideEnvelopeOne>()> envelopeOne;
    std::function<std::optional<GuideEnvelopeTwo>()> envelopeTwo;

    void census(wex::LinkCensus& c) const {
        WEX_LINK(c, envelopeOne);
        WEX_LINK(c, envelopeTwo);
    }
};
