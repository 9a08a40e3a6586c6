#pragma once
// CameraManager: the level camera's rig (the scene singleton on the rig root). The board reads
// and sets its follow flags and asks it the in-band question; the rig's movements themselves (the
// level intro, the follow after clears, the shake) are not built yet and say so in the log.
#include "foundation/core/scene_singleton.h"
#include "platform/scene/ref.h"

namespace wex {

class CameraManager : public SceneSingleton<CameraManager> {
    WEX_COMPONENT(CameraManager)
public:
    // The camera has started to follow the board in this level; drops then start above the view.
    bool tow = false;
    // The per-frame follow is active.
    bool CanMoveCamera = false;
    // The rig's drop-line marker, hidden by RecoverPos.
    Ref<GameObject> downLine;

    // Rig root to (0, 0, -10); hides downLine.
    void RecoverPos();
    // Whether a height lies strictly inside the camera's band: camera y -/+ (screen height div 200).
    bool IsInScerrn(float orgin) const;
    void StartLevelMove();
    void BeginMove();
    void SetShake(float xshakeLevel, float xshakeTime);

protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace wex
