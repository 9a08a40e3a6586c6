#pragma once
// GuideObj: a marker that level templates put on the pieces a tutorial lesson is about. The
// lessons collect the active markers of one step under the level's placed pieces; `prepared` is
// set once a lesson took a marker, so a second call on the same level does not collect it again.
#include "platform/scene/component.h"

namespace wex {

class GuideObj : public Component {
    WEX_COMPONENT(GuideObj)
public:
    int step = 0;
    bool prepared = false;

protected:
    bool wantsUpdate() const override { return false; }
};

// Registers GuideObj for templates.
void registerGuideObj();

}  // namespace wex
