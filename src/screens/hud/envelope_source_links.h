#pragma once
// EnvelopeSourceLinks: the red-envelope sources that the HUD and the main screen carry but the
// wallet layer above them builds: the flying envelope (MagicFly) of each screen, the main
// screen's bubble and online-timer icon, and the envelope of a tapped HUD bubble. The wallet
// installs them at boot (InstallEnvelopeSources); while a link is empty its source offers
// nothing (logged once).
#include <functional>
#include <memory>
#include <string>

#include "foundation/config/red_withdraw_config_rows.h"
#include "foundation/core/link_census.h"
#include "platform/scene/transform.h"

// What a screen does with its flying envelope.
class FlyingEnvelope {
public:
    // Starts a flight along the envelope's path; `from` is "Main" (main screen) or "Game" (HUD).
    virtual void BegainFly(const std::string& from) = 0;
    // Stops the flight and hides the envelope (parked at its start 0.1 s later).
    virtual void Pause() = 0;

protected:
    ~FlyingEnvelope() = default;
};

struct EnvelopeSourceLinks {
    // The wallet's sources on `screen` (the panel's object): "Game" the HUD's flying envelope,
    // "Main" the main screen's flying envelope, bubble and online-timer icon. Made under the
    // screen on the first call and found again later; answers the screen's flying envelope (null
    // when it cannot be made).
    static inline std::function<FlyingEnvelope*(wex::Transform& screen, const std::string& where)> sourcesOn;

    // A tapped HUD bubble's envelope: the step-1 pop-up (with the bubble's multiplier row, or
    // none) and, once opened, `opened` (the bubble goes and its slot refills), then the step-2
    // pop-up, whose close credits the wallet once.
    static inline std::function<void(std::shared_ptr<const wex::HBMultiple> multiple, std::function<void()> opened)>
        openBubbleEnvelope;

    static void Reset() {
        sourcesOn = nullptr;
        openBubbleEnvelope = nullptr;
    }

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    static void census(wex::LinkCensus& c) {
        WEX_LINK(c, sourcesOn);
        WEX_LINK(c, openBubbleEnvelope);
    }
};
