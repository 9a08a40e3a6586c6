#pragma once
// ListenGameRunState: the process-wide flag GameStatue_RunForward, true while the app runs in
// front and false while it is paused (sent away by an ad, the chat app or another window).
//
// AutoInit makes the persistent scene object "ListenGameRunState" that holds the listener; the
// boot calls it (InstallBridge) and hands it the app's pauses through OnApplicationPause.
#include "platform/core/observable.h"
#include "platform/scene/world.h"

class ListenGameRunState : public wex::Component {
    WEX_COMPONENT(ListenGameRunState)
public:
    static constexpr const char* kObjectName = "ListenGameRunState";

    static inline wex::ObservableValue<bool> GameStatue_RunForward{true};

    // Makes the object (kept across scene changes) unless the world already has one.
    static ListenGameRunState& AutoInit(wex::World& world);
    // The listener of the running game, if its object exists.
    static ListenGameRunState* Find(wex::World& world);

    void OnApplicationPause(bool paused);

protected:
    bool wantsUpdate() const override { return false; }
};
