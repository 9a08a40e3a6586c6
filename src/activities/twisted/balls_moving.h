#pragma once
// BallsMoving: one group of tumbling capsules in the capsule machine. When the group starts it
// notes each capsule's local position and draws a ring of 4 × steps waypoints around the centre
// `mid` (steps each on its left edge x − 200, right edge x + 200, bottom y − 90 and top y + 90, at
// whole-number offsets along the edge). Moving() sends every capsule through those waypoints in a
// fresh order of its own, ending back at its start: a 2 s linear path eased OutSine.
// The draws come from the seeded random service, so a seed replays the tumble.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

class BallsMoving : public wex::Component {
    WEX_COMPONENT(BallsMoving)
public:
    static constexpr float kSeconds = 2.0f;
    static constexpr float kHalfWidth = 200, kHalfHeight = 90;

    std::vector<wex::Ref<wex::Transform>> balls;
    wex::Ref<wex::Transform> mid;
    std::vector<wex::Vec2> starPoss;
    std::vector<wex::Vec3> path;
    int steps = 3;

    void Moving();

protected:
    void Start() override;
};
