#pragma once
// MagicFly: the red envelope that flies along a path over the HUD ("Game") and the main screen
// ("Main"). BegainFly starts a 30 s flight from `defaultVct` through the path marked by the
// children of `flyParent`; Pause stops it and parks the envelope off screen. A tap on the flying
// envelope (`Magic` or the larger `selfBtn`) claims it: the step-1 pop-up with the video
// "fly_hb_video", then the step-2 pop-up with one envelope's coins, credited once when it closes.
// After a claim the envelope stays hidden until the next BegainFly.
//
// The screens ask for it through EnvelopeSourceLinks::sourcesOn; it is made from the template
// "Prefabs/UI/MagicFly" (the main screen's from "Prefabs/UI/MainEnvelopes", with its bubble and
// online-timer icon).
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "screens/hud/envelope_source_links.h"

class MagicFly : public wex::Component, public FlyingEnvelope {
    WEX_COMPONENT(MagicFly)
public:
    static constexpr float kFlightSeconds = 30;
    static constexpr int kPathResolution = 10;
    static constexpr double kParkDelay = 0.1;
    static constexpr float kParkY = 419.5f;
    static constexpr const char* kVideo = "fly_hb_video";

    // ---- set in the template
    wex::Ref<wex::Transform> flyParent;
    wex::Ref<wex::Button> Magic, selfBtn;
    float Delay = 0;
    wex::Vec2 defaultVct{};

    // ---- state
    std::vector<wex::Vec3> FlyPoint;  // the path, in the space of Magic's parent
    wex::Tween flyTween;
    std::string willForm;

    void BegainFly(const std::string& s) override;
    void Pause() override;
    // A tap on the flying envelope.
    void Claim();

protected:
    void Awake() override;
    bool wantsUpdate() const override { return false; }

private:
    void Park(wex::Vec2 at);
    bool flying_ = false;  // a flight runs and the envelope can be claimed
};
