#pragma once
// Draws the playing particle effects: a burst of `maxParticles` dots (the effect's sprite, or
// round dots without one) flying out from the object's disc of `shapeRadius`, shrinking and
// fading over the effect's duration. Where each dot flies is fixed per effect and particle (no
// random draws: drawing must not change the game's random sequence). Effects inside a UI canvas
// are placed through that canvas, the others through the board camera.
#include "platform/render/camera_view.h"
#include "platform/sdl/sprite_painter.h"

namespace wex {
class World;
}

namespace wex::sdl {

enum class ParticleLayer { Board, Ui };

void drawParticles(SpritePainter& painter, World& world, const CameraView* board, ParticleLayer layer,
                   ScreenSize screen);

}  // namespace wex::sdl
