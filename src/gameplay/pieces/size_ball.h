#pragma once
// SizeBall: the hard candy, which shrinks with each hit. Its hits left (ReduceTimes) step down by
// one per hit, except that 2 is skipped (a candy with 3 left is finished by the next hit). At an
// odd count it shows its cracked picture; at an even count its whole picture, shrunk to
// (count div 2) x 0.107. The finishing hit counts its target and, for a stage gate (NextStep),
// moves the level on to its next stage.
//
// It reacts to every hit while it is on the board (it never marks itself as going until the
// finishing hit).
#include <string>

#include "gameplay/pieces/ball.h"
#include "platform/tween/tween.h"

namespace wex {

class SizeBall : public Ball {
    WEX_COMPONENT(SizeBall)
public:
    static constexpr float kScalePerStep = 0.107f;
    static constexpr float kBurstRadiusPerStep = 0.26f;
    static constexpr float kShakeDegrees = 2.5f;
    static constexpr float kShakeSeconds = 0.05f;
    static constexpr float kShrinkSeconds = 0.3f;

    int ReduceTimes = 6;      // hits left (set on the template)
    std::string splitSprite;  // shown at odd counts
    std::string mySelf;       // shown at even counts
    bool NextStep = false;    // clearing this candy opens the level's next stage

    // One hit; always 0.
    int Eliminat(int k, bool flag) override;

    // The count a hit leaves from `left` (2 becomes 0).
    static int afterHit(int left);
    // The scale of the whole candy at an even count.
    static float scaleAt(int left) { return static_cast<float>(left / 2) * kScalePerStep; }
    // The spread of the hit's burst at a count.
    static float burstRadiusAt(int left) { return static_cast<float>(left / 2) * kBurstRadiusPerStep; }

protected:
    void Start() override;

private:
    void showSprite(const std::string& name);
    void finish();

    Tween shake_;
};

}  // namespace wex
