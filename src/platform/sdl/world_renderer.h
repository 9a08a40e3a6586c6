#pragma once
// One whole frame of a world: the main camera's background, the board's sprites and particles
// seen through the main camera (Camera::main, shake included), then the UI canvases' graphics in
// draw order and the UI's particles. Without a main camera the board is left out.
#include "platform/render/camera_view.h"
#include "platform/sdl/board_renderer.h"

namespace wex {
class World;
}

namespace wex::sdl {

void drawWorld(BoardRenderer& renderer, World& world, ScreenSize screen);

}  // namespace wex::sdl
