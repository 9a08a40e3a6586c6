// GameManager::Init: the level engine's counters tied to the saved progress at start-up.
#include "bridge/android_control.h"
#include "bridge/bridge_links.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/progress_binding.h"
#include "gameplay/progress/time_mgr.h"

namespace wex {

void GameManager::Init() {
    CanReward = true;
    BindProgressCounters({StarShineStarSub, LoveStar, DiamondSub, RemainingSteps, nowStep,
                          [this] { return OverGame; }, [this] { DownRedStart(); }},
                         Ref<GameManager>(this));
    // Energy lives here; the energy ticks start half a second after the energy timer.
    TimeMgr::Instance().LoveStar = [] { return &GameManager::Instance().LoveStar; };
    Ref<GameManager> self(this);
    AndroidControl::Instance().CallAndroidABFlag([self](const std::string& flag) {
        if (GameManager* gm = self.get()) gm->abFlag = flag;
    });

    // What the layers below ask of the running level.
    BridgeLinks& bridge = BridgeLinks::Get();
    bridge.currentLevel = [] { return GameManager::Instance().CurrentLevel; };
    bridge.isCash = [] { return GameManager::Instance().isCash; };
    // The UI root opens the current level once the panels are set up.
    UIRoot::onStarted = [] { GameManager::Instance().LoadLevel(); };
}

}  // namespace wex
