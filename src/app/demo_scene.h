#pragma once
// The scene shown until the game's own scenes exist: a container of falling coloured balls under
// a line of Chinese text; a click pops the ball under the pointer.
//
// Balls are real physics bodies; a click pops the ball found by a point query. The title is
// drawn straight with the TTF renderer.
#include <cstdint>
#include <string>

#include "platform/render/camera_view.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/sdl/board_renderer.h"

namespace wex::app {

struct DemoConfig {
    std::uint64_t seed = 1;
    int balls = 40;              // kept on the board; popped balls are replaced from the top
    float ballRadius = 0.42f;    // world units
    std::string title = "点击彩球，把它们消除！";
    std::string subtitle = "Wexaloo 物理演示";
};

class DemoScene {
public:
    DemoScene(World& world, DemoConfig config);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // The board camera: 100 screen pixels per world unit, centred on the origin.
    static CameraView cameraFor(ScreenSize screen);

    // Pops the ball under a screen point (logical pixels, y up); false when there is none.
    bool popAt(Vec2 screenPoint, ScreenSize screen);
    void draw(sdl::BoardRenderer& board, ScreenSize screen);

    int liveBalls() const;
    int popped() const { return popped_; }

private:
    void buildContainer();
    void spawnBall(float x, float y);
    void topUp();

    World& world_;
    DemoConfig config_;
    int systemId_ = 0;
    int popped_ = 0;
    int spawnCooldown_ = 0;
    Ref<GameObject> root_;
};

}  // namespace wex::app
