#pragma once
// CheckBall: the drawn capsule of the capsule machine. When it starts it hides the prize ball and
// notes its own local position. Moving(prize) dresses the capsule and the ball in the prize's
// sprite ("Ball/" + prize number), runs the capsule along `paths` (1 s, linear), puts it back at
// its start and shows the ball fading in to full opacity over 1.5 s, then hides the ball again.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"

class CheckBall : public wex::Component {
    WEX_COMPONENT(CheckBall)
public:
    static constexpr float kRunSeconds = 1.0f;
    static constexpr float kFadeSeconds = 1.5f;

    std::vector<wex::Vec3> paths;
    wex::Ref<wex::Image> ball;
    wex::Vec3 starPos;

    void Moving(int type);

protected:
    void Start() override;
};
