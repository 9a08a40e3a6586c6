#pragma once
// AirBubbleControl: floating air bubbles that drift across a UI parent. Nothing in the game creates
// it yet; it is complete so that a screen can take it up.
//
//   AirBubbleControl::Instance().Init();                    // bubbles allowed 13 to 17 s later
//   AirBubbleControl::Instance().ShowAirBubble(3, panel);    // three bubbles drift over `panel`
//
// Bubble i starts at (i x 200 + 500, -300) in its parent's space and moves back and forth in
// straight lines at 100 units a second: to x = -300 when it is right of 0, else to x = 300, each
// time at a y drawn from -350 to 350. Tapping any bubble hides them all and stops their moves;
// hidden bubbles are reused by the next ShowAirBubble before new ones are made from
// "Airbubble/Airbubble". With a canvas set, a guiding hand ("Airbubble/AirbubbeHandGuide")
// follows one bubble for 10 s; the game never sets one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/core/singlton.h"
#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace wex {

class AirBubbleControl : public Singlton<AirBubbleControl> {
    friend class Singlton<AirBubbleControl>;

public:
    static constexpr std::string_view kBubbleResource = "Airbubble/Airbubble";
    static constexpr std::string_view kHandResource = "Airbubble/AirbubbeHandGuide";
    static constexpr int kFirstWaitMin = 13, kFirstWaitMax = 17;  // whole seconds, both included
    static constexpr float kSpeed = 100;
    static constexpr float kStartX = 500, kGapX = 200, kStartY = -300;
    static constexpr float kTurnX = 300, kMaxY = 350;
    static constexpr double kHandSeconds = 10;

    // Where the guiding hand would be made; never set in the game.
    Ref<Transform> canvas;

    // Starts the wait after which bubbles may show (a later Init starts it again).
    void Init();
    bool CanShow() const { return canShow_; }
    // Shows `numbers` bubbles under `parent` when bubbles are allowed and none is showing.
    void ShowAirBubble(int numbers, Transform& parent);
    bool IsHaveRedShowing() const;
    // Every bubble made so far (shown or hidden).
    const std::vector<Ref<Transform>>& bubbles() const { return bubbles_; }

private:
    AirBubbleControl() = default;
    Transform* takeBubble(Transform& parent, std::vector<Transform*>& taken);
    void sendOn(Transform& bubble);
    void hideAll();
    void guideTo(Transform& bubble);

    std::vector<Ref<Transform>> bubbles_;
    bool canShow_ = false;
    std::uint64_t initSerial_ = 0;
};

}  // namespace wex
