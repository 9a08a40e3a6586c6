#pragma once
// GetOjbectBace: the common base of the game's scene components that panels derive from.
// It adds nothing; it only gives them one root type.
#include "platform/scene/transform.h"

class GetOjbectBace : public wex::Component {
protected:
    GetOjbectBace() = default;
};
