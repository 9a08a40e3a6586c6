#pragma once
// LightningLine: a line of up to two points drawn by stretching its object's sprite between them.
// The lightning of the yellow prop grows its second point from the prop to its spot; with fewer
// than two points the line shows nothing.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace wex {

class LightningLine : public Component {
    WEX_COMPONENT(LightningLine)
public:
    static constexpr float kThickness = 0.18f;  // world units across the line

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Keeps the first `n` points (new ones at the origin).
    void setPositionCount(int n);
    Vec3 getPosition(int i) const { return points_.at(static_cast<std::size_t>(i)); }
    void setPosition(int i, Vec3 p);

protected:
    bool wantsUpdate() const override { return false; }

private:
    // Places, turns and sizes the sprite so that it spans the two points.
    void apply();

    std::vector<Vec3> points_;
};

}  // namespace wex
