#pragma once
// EnterGame: the loading screen of the boot scene. When the boot scene starts it asks the host for
// the splash ad, counts the first start, loads "MainScene" in the background with its activation
// held, and fades its black mask out; its progress bar then grows by 0.01 a step, every 0.01 s
// while it trails the load and every 0.1 s once it has caught up. When the bar is full and the
// load has reached 90 %, the mask fades back to black and the main scene may activate, replacing
// the boot scene (and this loader with it).
//
//   black (0.5 s) -> mask clears (0.5 s) -> bar fills while the scene loads
//   -> bar full and load at 90 % -> mask black (0.5 s) -> activation allowed
//
// The three routines run on the main thread from the routine scheduler; nowProgress is written by
// the load watcher and read by the bar between frames. A load that never reaches 90 % keeps the
// bar waiting with no time-out.
#include <memory>

#include "foundation/ui/slider_control.h"
#include "platform/scene/world.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"

class EnterGame : public wex::Component {
    WEX_COMPONENT(EnterGame)
public:
    static constexpr const char* kMainScene = "MainScene";
    static constexpr double kShortWait = 0.01;
    static constexpr double kLongWait = 0.1;
    static constexpr float kStep = 0.01f;
    static constexpr float kHeldProgress = 0.9f;
    static constexpr float kFadeSeconds = 0.5f;

    wex::Ref<SliderControl> mSliderControl;
    wex::Ref<wex::Image> mMask;
    wex::Ref<wex::GameObject> TopAni;
    std::shared_ptr<wex::SceneLoad> LoadInfo;
    float nowProgress = 0;

    // The bar's value as the bar routine last set it.
    float barValue() const { return barValue_; }

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }

private:
    wex::Routine StartRoutine();
    wex::Routine LoadScense();
    wex::Routine LoadAni();
    void setMaskAlpha(float a);
    void fadeMask(float to);

    float barValue_ = 0;
};

void registerEnterGame();
