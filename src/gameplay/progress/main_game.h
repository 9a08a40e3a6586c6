#pragma once
// MainGame: the main scene's root. It starts the game's services in a fixed order when the scene
// is created, starts three feature loops before the first frame, and opens the exit pop-up when
// the back key goes down.
//
// When created (Awake, before any first frame), in this order:
//   1. the server clock (GameTime::GameClock, server mode);
//   2. the configuration tables of the level lookups (MainTables);
//   3. the player progress (DataManager::Init: load, or create and save);
//   4. the energy timer (TimeMgr::Init: the 0.5 s ticker, the cat tasks' daily reset, the watch);
//   5. 60 frames per second and single touch;
//   6. GameManager::Init (the counters bound to the progress, the A/B flag request);
//   7. the main camera's orthographic size: screen height x 0.5622189 / screen width x 6.67,
//      the 750 x 1334 design fitted to the width;
//   8. PropManger::Init.
// Before its first frame (Start): AudioMgr::InitWeiChat, WithdrawSucManger.ShowSucPanel and
// SignDataControl.Init (the latter two through ProgressLinks). The scene lists MainGame before
// the UI root, whose start opens the first level.
#include "platform/scene/game_object.h"

namespace wex {

class MainGame : public Component {
    WEX_COMPONENT(MainGame)
public:
    static constexpr float kDesignFit = 0.5622189f;
    static constexpr float kDesignCameraSize = 6.67f;
    static constexpr int kTargetFrameRate = 60;

    // The orthographic size that fits the design width to a screen of this many pixels.
    static float CameraSizeFor(int screenWidth, int screenHeight);
    // Starts parsing, on a worker, what opening `level` on the next frame loads: its board, the
    // HUD and the templates its first spawns come from (TemplateLibrary::prefetch), so that
    // frame only builds them.
    static void PrefetchLevelStart(World& world, int level);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

// Registers MainGame for templates (the main scene names it).
void registerProgressComponents();

}  // namespace wex
