/*
 * Runs the loops that turn SDL events and elapsed time into world ticks and drawn frames.
 * handleEvent sorts events into quit requests, hook calls, resizes and input, and both loops watch
 * the same quit flag. A window frame drains the event queue before ticking, so the tick sees the
 * newest input. When a loop ends, finish() calls the focus-lost hook before the quit hook.
 */
#include "platform/sdl/frame_driver.h"

#include <SDL.h>

#include "platform/core/error.h"
#include "platform/input/screen.h"
#include "platform/scene/world.h"

namespace wex::sdl {
namespace {

void call(const char* where, const std::function<void()>& fn) {
    if (fn) guarded(where, fn);
}

}  // namespace

FrameDriver::FrameDriver(World& world, FrameHooks hooks) : world_(world), hooks_(std::move(hooks)) {}

void FrameDriver::setWindowSize(int width, int height, AppWindow* window) {
    world_.service<Screen>().setWindowSize(width, height);
    if (window) window->fitLogicalScreen();
}

void FrameDriver::handleEvent(const SDL_Event& e, AppWindow* window) {
    if (e.type == SDL_QUIT) {
        quitRequested_ = true;
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: call("focus lost", hooks_.onFocusLost); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: call("focus gained", hooks_.onFocusGained); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (window) setWindowSize(window->width(), window->height(), window);
                else setWindowSize(e.window.data1, e.window.data2, nullptr);
                break;
            case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
            default: break;
        }
        return;
    }
    // Quit and window events were dealt with above, so they work without an input sink.
    if (!hooks_.input) return;
    if (auto ev = translateEvent(e)) guarded("input event", [&] { hooks_.input->onInputEvent(*ev); });
}

int FrameDriver::runWindow(AppWindow& window, int frames) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Micros frameBudget = kMicrosPerSecond / kFramesPerSecond;
    Uint64 last = SDL_GetPerformanceCounter();
    // Sets the Screen service and the renderer scale before the first tick, without waiting for a
    // resize event.
    setWindowSize(window.width(), window.height(), &window);
    int done = 0;
    while (!quitRequested_ && (frames < 0 || done < frames)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(e, &window);
        // A quit found while polling ends the run before another tick or draw, so this pass is not
        // counted in the result.
        if (quitRequested_) break;
        Uint64 now = SDL_GetPerformanceCounter();
        // The first frame has no earlier one to measure from, so it gets the nominal budget. Later
        // frames convert counter ticks to microseconds: at a frequency of 10,000,000, a difference
        // of 200,000 gives 20,000.
        Micros elapsed = done == 0 ? frameBudget : static_cast<Micros>((now - last) * 1'000'000 / freq);
        last = now;
        world_.tickMeasured(elapsed);
        if (hooks_.draw) guarded("draw frame", [&] { hooks_.draw(ScreenSize::of(world_.service<Screen>())); });
        window.present();
        ++done;
        if (!window.vsync()) {
            Micros spent = static_cast<Micros>((SDL_GetPerformanceCounter() - now) * 1'000'000 / freq);
            // The division drops part of a millisecond: with a budget of 16,666 and 6,000 spent,
            // 10,666 remain and the delay is 10 ms.
            if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) / 1000));
        }
    }
    finish();
    return done;
}

int FrameDriver::runHeadless(int frames) {
    world_.service<Screen>().setWindowSize(static_cast<int>(Screen::kDesignWidth), static_cast<int>(Screen::kDesignHeight));
    int done = 0;
    while (!quitRequested_ && done < frames) {
        world_.tick();
        ++done;
    }
    finish();
    return done;
}

void FrameDriver::finish() {
    if (finished_) return;
    finished_ = true;
    call("focus lost", hooks_.onFocusLost);
    call("quit", hooks_.onQuit);
}

}  // namespace wex::sdl
