#pragma once
// Boots the game proper into a World: the host receivers the boot scene makes, the component
// types templates name, and the main scene "MainScene" from assets/Scenes. Loading the scene runs
// MainGame's start-up at once (server clock, tables, progress, energy, ...), and the scene's first
// frame starts the UI root, which opens the current level.
//
// With BootConfig::loader the boot scene "Scenes/BootScene" comes first: its loader EnterGame
// asks for the splash ad, loads "MainScene" in the background and lets it replace the boot scene
// once its bar is full (a few seconds); the main scene is then made exactly as without it.
//
// The process-wide pieces (the record store, the links to the layers above the board) belong to
// the caller's run: the boot installs them and the destructor takes back what it installed.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/world.h"
#include "platform/storage/record_store.h"

namespace wex::app {

struct BootConfig {
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;  // saved records; empty: the user's data folder
    std::function<void()> quit;     // what the exit pop-up's confirmation runs
    int startLevel = 0;             // > 0: the progress record unlocks (and saves) this level before it loads
    // The boot scene with the start-up loader comes first; its loader loads the main scene in
    // the background. Without it the main scene is made at once (bots, replays and most tests).
    bool loader = false;
    // The tutorial's steps and the levels' picture guides; off, every step counts as done and no
    // level shows its picture guide (bot plays, tap replays, tests of other parts).
    bool tutorial = true;
};

class MainSceneBoot {
public:
    static constexpr const char* kSceneName = "MainScene";
    static constexpr const char* kScenePath = "Scenes/MainScene";
    static constexpr const char* kBootScenePath = "Scenes/BootScene";

    MainSceneBoot(World& world, BootConfig config);
    ~MainSceneBoot();
    MainSceneBoot(const MainSceneBoot&) = delete;
    MainSceneBoot& operator=(const MainSceneBoot&) = delete;

    // The app lost focus (closing the window counts): the player's progress is saved.
    void onFocusLost();
    // The app has focus again: the level engine may show its return interstitial.
    void onFocusGained();

    RecordStore& store() { return *store_; }

private:
    World& world_;
    std::unique_ptr<RecordStore> store_;
};

// Registers every component type the game's templates name (idempotent).
void registerGameComponents();

}  // namespace wex::app
