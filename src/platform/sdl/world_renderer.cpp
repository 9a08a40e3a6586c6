/*
 * Paints one frame from back to front; since later steps cover earlier ones, the order of the
 * calls is the layering.
 */
#include "platform/sdl/world_renderer.h"

#include <optional>

#include "platform/camera/camera.h"
#include "platform/scene/world.h"
#include "platform/sdl/particle_painter.h"
#include "platform/sdl/ui_painter.h"
#include "platform/ui/draw_list.h"

namespace wex::sdl {

void drawWorld(BoardRenderer& renderer, World& world, ScreenSize screen) {
    Camera* main = Camera::main(world);
    // Clears even without a camera, so the previous frame does not show through.
    renderer.clear(main ? main->backgroundColor() : Color::black());
    std::optional<CameraView> board;
    if (main) {
        board = CameraView::of(*main);
        renderer.drawSprites(world, *board, screen);
    }
    // The pointer refers to the local view, or is null when there is no main camera.
    drawParticles(renderer.sprites(), world, board ? &*board : nullptr, ParticleLayer::Board, screen);
    UiPainter(renderer.renderer(), renderer.sprites(), renderer.text()).draw(collectUiDrawList(world), screen);
    drawParticles(renderer.sprites(), world, nullptr, ParticleLayer::Ui, screen);
}

}  // namespace wex::sdl
