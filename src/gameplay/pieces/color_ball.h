#pragma once
// ColorBall: the ordinary coloured ball. Its collider radius and offset follow its colour, it
// splashes in its colour when cleared, it can carry a sugar-ice shell (then it counts toward the
// sugar target but still joins groups of its colour) and it can be recoloured by dye.
//
// A colour ball is in GameManager::colorBalls from its start (placed) or its drop (pooled) until
// its elimination begins.
#include <string>

#include "gameplay/pieces/ball.h"
#include "platform/core/math.h"
#include "platform/physics/collider2d.h"

namespace wex {

class ColorBall : public Ball, public CanClick {
    WEX_COMPONENT(ColorBall)
public:
    static constexpr float kEffectStagger = 0.05f;  // the splash of the k-th ball waits k x this
    static constexpr float kTiltDegrees = 20;       // the recolour's wobble
    static constexpr float kTiltSeconds = 0.15f;

    bool IsIce = false;
    Ref<CircleCollider2D> circle;
    Vec2 circleOff{};
    SortType willColorBall = SortType::Default;
    float RA = 0.74f;
    std::string lsEffect;

    void Init(SortType color, bool ISFix, int Gear) override;
    int Eliminat(int k, bool needAddPower) override;
    void Fly(int index, std::function<void()> action) override;

    // Puts the ball into the sugar-ice state.
    void SetSubger();
    // Recolours the ball: i = 2 for the dye bottle (with its splash), i = 1 for the purple prop.
    void ChangeColor(SortType tempSort, int i);
    // Not supported: raises a GameError.
    void OnClick();

protected:
    void Awake() override;
    void Start() override;

private:
    void showSprite(const std::string& name);
};

}  // namespace wex
