#pragma once
// Runs the world frame after frame.
//   Window:   each frame polls SDL events (input goes to the sink), ticks the world by the measured
//             frame time, draws and presents; vsync paces it, or a 60 fps cap when vsync is off.
//   Headless: ticks fixed 1/60 s frames as fast as possible; no window, no events.
// The driver keeps the world's Screen service in step with the window: set when the window loop
// starts and on every resize; headless runs use the design screen, 750 x 1334.
// Closing the window counts as losing focus and then quitting, so the game saves on both.
// Every run ends with focus lost and quit, whichever way it ends.
#include <functional>

#include "platform/render/camera_view.h"
#include "platform/sdl/app_window.h"
#include "platform/sdl/input_event.h"

namespace wex {
class World;
}

namespace wex::sdl {

struct FrameHooks {
    InputEventSink* input = nullptr;
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;
    std::function<void()> onQuit;
    // Window mode: draws the frame into the window's renderer (the caller owns the renderer's
    // BoardRenderer); called after the frame's tick, before present, with the logical screen.
    std::function<void(ScreenSize)> draw;
};

class FrameDriver {
public:
    FrameDriver(World& world, FrameHooks hooks);

    // `frames` < 0 runs until the window closes (or quit is requested). Returns frames run.
    int runWindow(AppWindow& window, int frames);
    int runHeadless(int frames);
    // Ends the loop after the current frame (e.g. from a quit button or a test).
    void requestQuit() { quitRequested_ = true; }

    // Handles one event of the window; public so tests can feed events without a window (a resize
    // then takes its size from the event).
    void handleEvent(const SDL_Event& event, AppWindow* window);

private:
    void finish();
    void setWindowSize(int width, int height, AppWindow* window);
    World& world_;
    FrameHooks hooks_;
    bool quitRequested_ = false;
    bool finished_ = false;
};

}  // namespace wex::sdl
