#pragma once
// The scene shown until the game's own scenes exist: a container of falling coloured balls seen
// by the main camera, under a UI canvas with a title, a subtitle, a popped-ball counter and a
// "重新开始" button that refills the board.
//
// Balls are real physics bodies. A press that is not over the UI pops the ball under it (the main
// camera turns the pointer into a world point, a physics point query finds the ball); a press on
// the button is the UI's and never reaches the board. Colours come from the seeded random service.
#include <cstdint>
#include <string>

#include "platform/camera/camera.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace wex::app {

struct DemoConfig {
    std::uint64_t seed = 1;
    int balls = 40;              // kept on the board; popped balls are replaced from the top
    float ballRadius = 0.42f;    // world units
    std::string title = "点击彩球，把它们消除！";
    std::string subtitle = "Wexaloo 物理演示";
    std::string restartLabel = "重新开始";
    std::string panelLabel = "面板";
};

class DemoScene {
public:
    static constexpr float kCameraSize = 6.67f;

    DemoScene(World& world, DemoConfig config);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Pops the ball under a screen point (logical pixels, y up); false when there is none.
    bool popAt(Vec2 screenPoint);
    // Clears the board and drops a fresh pile (the button's action); the counter starts again.
    void restart();

    int liveBalls() const;
    int popped() const { return popped_; }
    int restarts() const { return restarts_; }

    Camera* camera() const { return camera_.get(); }
    Button* restartButton() const { return restartButton_.get(); }
    Button* panelButton() const { return panelButton_.get(); }
    Text* title() const { return title_.get(); }
    Text* counter() const { return counter_.get(); }

private:
    void buildCameras();
    void buildContainer();
    void buildUi();
    void dropPile();
    void spawnBall(float x, float y);
    void onTap();
    void everyFrame();

    World& world_;
    DemoConfig config_;
    int tapSystem_ = 0, frameSystem_ = 0;
    int popped_ = 0;
    int restarts_ = 0;
    int spawnCooldown_ = 0;
    bool pilePending_ = false;
    Ref<GameObject> root_, cameraObject_, uiCameraObject_, uiRoot_;
    Ref<Camera> camera_;
    Ref<Button> restartButton_;
    Ref<Button> panelButton_;
    Ref<Text> title_, counter_;
};

}  // namespace wex::app
