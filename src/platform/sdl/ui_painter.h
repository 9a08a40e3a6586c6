#pragma once
// Draws the UI canvas's draw list (ui/draw_list.h) with one SDL_Renderer, in order:
//   - Image: its sprite (or a plain rectangle without one) tinted by its colour, the groups' alpha
//     included; Filled images show the horizontal or vertical part or the radial sweep (a polygon
//     fan) of their fill amount; preserveAspect fits the sprite inside the rectangle.
//   - Text: the lines and runs of Text::layout(), each run in its colour, size and weight, on a
//     common baseline per line; sprite runs draw the named sprite inline.
// An item turned or scaled by its transform is drawn turned and scaled when the map from its rect
// to the screen keeps right angles; otherwise it is drawn upright over its screen bounds.
// A RectMask2D clip becomes the renderer's clip rectangle.
#include <vector>

#include "platform/render/camera_view.h"
#include "platform/sdl/sprite_painter.h"
#include "platform/sdl/text_renderer.h"
#include "platform/ui/draw_list.h"

namespace wex {
class Image;
class Text;
}  // namespace wex

namespace wex::sdl {

class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, SpritePainter& sprites, TextRenderer& text)
        : renderer_(renderer), sprites_(sprites), text_(text) {}

    void draw(const std::vector<UiDrawItem>& items, ScreenSize screen);
    void drawItem(const UiDrawItem& item, ScreenSize screen);

    // The name an inline <sprite=n> draws.
    static std::string inlineSpriteName(int index);

private:
    void drawImage(const Image& image, const UiDrawItem& item, ScreenSize screen);
    void drawRadial(const Image& image, const UiDrawItem& item, Rect local, ScreenSize screen);
    void drawText(const Text& text, const UiDrawItem& item, ScreenSize screen);
    void setClip(const std::optional<Rect>& clip, ScreenSize screen);

    SDL_Renderer* renderer_;
    SpritePainter& sprites_;
    TextRenderer& text_;
};

// How an affine map from a graphic's local space to the screen draws: its scale along each local
// axis, its turn, and whether it keeps right angles (no shear, no mirror).
struct PlacementShape {
    float scaleX = 1, scaleY = 1;
    float rotation = 0;  // degrees counter-clockwise
    bool rigid = true;
    static PlacementShape of(const Affine2& m);
};

// The quad that shows the local rectangle `r` under `m`.
SpriteQuad quadFor(const Affine2& m, Rect r);

}  // namespace wex::sdl
