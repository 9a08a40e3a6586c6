/*
 * Keeps one listener per world and feeds each pause report, inverted, into a static flag that
 * belongs to no single listener; AutoInit hands back an existing listener unchanged.
 */
#include "bridge/listen_game_run_state.h"

ListenGameRunState& ListenGameRunState::AutoInit(wex::World& world) {
    if (auto* existing = Find(world)) return *existing;
    wex::GameObject* go = world.createObject(kObjectName);
    auto& listener = go->AddComponent<ListenGameRunState>();
    world.dontDestroyOnLoad(go);
    return listener;
}

ListenGameRunState* ListenGameRunState::Find(wex::World& world) { return world.findObjectOfType<ListenGameRunState>(); }

void ListenGameRunState::OnApplicationPause(bool paused) { GameStatue_RunForward.set(!paused); }
