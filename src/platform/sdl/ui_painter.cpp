/*
 * Turns each item of the UI draw list into quads, fans or glyph copies. draw() sets the item's
 * clip and drawItem() picks the path by component type: images go out through the sprite painter,
 * text glyphs go straight to the SDL renderer. PlacementShape and quadFor() decide whether an
 * item's transform can be drawn as a turned rectangle or only as its upright bounds. Local and
 * screen coordinates run y up while SDL's run y down, so setClip() and the glyph loop flip y with
 * screen.height; quads and fans are handed on unflipped together with the screen size.
 */
#include "platform/sdl/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/scene/type_slot.h"

namespace wex::sdl {
namespace {

// Where a CJK glyph's em box has its middle, above the baseline, in ems: inline pictures sit there.
constexpr float kInlineSpriteMiddle = 0.38f;

// Maps all four corners, because under a turn or shear any of them can be the outermost. A 2x2
// rectangle at the origin turned by 45 degrees gives x from -1.41 to 1.41 and y from 0 to 2.83.
Rect boundsOf(const Affine2& m, Rect r) {
    Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y}), m.apply({r.x + r.width, r.y + r.height}),
                 m.apply({r.x, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The point where a ray from the rectangle's centre at `degrees` leaves it.
Vec2 rayToEdge(Rect r, float degrees) {
    float rad = degrees * mathf::kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // t is the distance to whichever side the ray meets first. For a 4x2 rectangle at 45 degrees
    // the candidates are 2 / 0.707 = 2.83 and 1 / 0.707 = 1.41, so the ray leaves through the top,
    // at (1, 1) from the centre.
    float t = std::numeric_limits<float>::infinity();
    // A ray parallel to a pair of sides never meets them, so that pair is skipped instead of
    // dividing by nearly zero. Sine and cosine are never both that small, so t ends up finite.
    if (std::fabs(c) > 1e-6f) t = std::min(t, hw / std::fabs(c));
    if (std::fabs(s) > 1e-6f) t = std::min(t, hh / std::fabs(s));
    return r.center() + Vec2{c * t, s * t};
}

Vec2 uvOf(Rect r, Vec2 p) {
    return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
}

// Angles are in degrees counter-clockwise from the right, the same convention atan2 gives
// drawRadial() for the corners.
float startAngleFor(int fillOrigin) {
    switch (fillOrigin) {
        case 1: return 0;     // right
        case 2: return 90;    // top
        case 3: return 180;   // left
        default: return -90;  // bottom
    }
}

}  // namespace

PlacementShape PlacementShape::of(const Affine2& m) {
    PlacementShape out;
    // The images of the local unit axes. Their lengths are the scales, and the direction of the
    // first is the turn.
    Vec2 x{m.a, m.b}, y{m.c, m.d};
    out.scaleX = x.length();
    out.scaleY = y.length();
    out.rotation = std::atan2(m.b, m.a) * mathf::kRad2Deg;
    float det = m.a * m.d - m.b * m.c;
    // A positive determinant rules out mirrored and collapsed maps. The dot product is compared
    // with the product of the lengths, so the tolerance applies to the angle between the axes and
    // not to the item's size.
    out.rigid = det > 0 && std::fabs(Vec2::dot(x, y)) <= 1e-3f * out.scaleX * out.scaleY;
    return out;
}

SpriteQuad quadFor(const Affine2& m, Rect r) {
    SpriteQuad q;
    PlacementShape shape = PlacementShape::of(m);
    if (shape.rigid) {
        q.center = m.apply(r.center());
        q.size = {r.width * shape.scaleX, r.height * shape.scaleY};
        q.rotation = shape.rotation;
        return q;
    }
    // A sheared or mirrored map cannot be shown by a turned rectangle, so the quad covers the
    // bounds of the mapped corners and its rotation is left as it was.
    Rect b = boundsOf(m, r);
    q.center = b.center();
    q.size = {b.width, b.height};
    return q;
}

std::string UiPainter::inlineSpriteName(int index) { return "TextSprite/" + std::to_string(index); }

void UiPainter::setClip(const std::optional<Rect>& clip, ScreenSize screen) {
    if (!clip) {
        // The clip stays set on the renderer between items, so an item without one has to remove
        // its predecessor's.
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Renderer pixels run top-down; the clip keeps every pixel the rectangle touches.
    int x0 = static_cast<int>(std::floor(clip->x)), x1 = static_cast<int>(std::ceil(clip->x + clip->width));
    // The rectangle's upper edge becomes the smaller renderer y. With a screen 100 high, a clip at
    // y 10.5 and 20 high runs from floor(69.5) = 69 to ceil(89.5) = 90.
    int y0 = static_cast<int>(std::floor(screen.height - (clip->y + clip->height)));
    int y1 = static_cast<int>(std::ceil(screen.height - clip->y));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void UiPainter::draw(const std::vector<UiDrawItem>& items, ScreenSize screen) {
    for (const UiDrawItem& item : items) {
        setClip(item.clip, screen);
        drawItem(item, screen);
    }
    // Without this the last item's clip would also cut whatever is drawn next with this renderer,
    // such as the UI particles in drawWorld().
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiPainter::drawItem(const UiDrawItem& item, ScreenSize screen) {
    if (auto* image = detail::componentAs<const Image>(item.graphic)) drawImage(*image, item, screen);
    else if (auto* text = detail::componentAs<const Text>(item.graphic)) drawText(*text, item, screen);
}

void UiPainter::drawImage(const Image& image, const UiDrawItem& item, ScreenSize screen) {
    Rect whole = image.localRect();
    // The source fractions below divide by these sizes.
    if (whole.width <= 0 || whole.height <= 0) return;
    bool filled = image.type() == Image::Type::Filled;
    // A radial fill of 1 or more needs no fan and goes on to the quad path.
    if (filled && image.fillMethod() == Image::FillMethod::Radial360 && image.fillAmount() < 1) {
        drawRadial(image, item, whole, screen);
        return;
    }
    if (!filled && image.preserveAspect() && image.hasSprite()) {
        Vec2 native = sprites_.nativeSize(image.sprite());
        if (native.x > 0 && native.y > 0) {
            // The smaller ratio makes the whole sprite fit. A 50x50 sprite in a 200x100 rectangle
            // gets min(4, 2) = 2 and becomes 100x100, centred.
            float k = std::min(whole.width / native.x, whole.height / native.y);
            Vec2 size = native * k, c = whole.center();
            whole = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
        }
    }
    Rect shown = filled ? image.filledRect() : whole;
    if (shown.width <= 0 || shown.height <= 0) return;
    SpriteQuad q = quadFor(item.localToScreen, shown);
    q.color = item.color;
    // The shown part as fractions of the whole, so a partly filled image is cropped and not
    // squeezed: the left half of a 100 wide image gives x 0 and width 0.5.
    q.source = {(shown.x - whole.x) / whole.width, (shown.y - whole.y) / whole.height, shown.width / whole.width,
                shown.height / whole.height};
    q.fullSize = quadFor(item.localToScreen, whole).size;
    sprites_.drawQuad(image.sprite(), q, screen);
}

void UiPainter::drawRadial(const Image& image, const UiDrawItem& item, Rect r, ScreenSize screen) {
    float sweep = image.fillAmount() * 360.0f;
    if (sweep <= 0) return;
    float start = startAngleFor(image.fillOrigin());
    // Angles grow counter-clockwise, so a clockwise sweep counts them down.
    float dir = image.fillClockwise() ? -1.0f : 1.0f;
    // Rays at the start, the end and every corner in between: the outline between two of them is
    // one straight edge, so the fan covers the swept part of the rectangle exactly.
    std::vector<float> offsets{0, sweep};
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    for (Vec2 corner : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
        float a = std::atan2(corner.y, corner.x) * mathf::kRad2Deg;
        // How far the sweep travels before it reaches this corner. Adding 720 keeps the dividend
        // positive, since fmod keeps its sign. In a square filled clockwise from the bottom, the
        // lower left corner lies at (-135 + 90) * -1 = 45; a quarter fill sweeps 90 and so
        // includes it.
        float off = std::fmod((a - start) * dir + 720.0f, 360.0f);
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    // The corners were tried in a fixed order, but the rim has to follow the sweep or the fan
    // would fold over itself.
    std::sort(offsets.begin(), offsets.end());
    SpriteFan fan;
    fan.color = item.color;
    fan.fullSize = quadFor(item.localToScreen, r).size;
    auto add = [&](Vec2 local) {
        fan.points.push_back(item.localToScreen.apply(local));
        fan.uv.push_back(uvOf(r, local));
    };
    // The centre is the fan's hub and has to come first, before the rim points.
    add(r.center());
    for (float off : offsets) add(rayToEdge(r, start + dir * off));
    if (!image.hasSprite()) fan.uv.clear();
    sprites_.drawFan(image.sprite(), fan, screen);
}

void UiPainter::drawText(const Text& text, const UiDrawItem& item, ScreenSize screen) {
    if (!text_.hasFont()) return;
    const Affine2& m = item.localToScreen;
    PlacementShape shape = PlacementShape::of(m);
    // Also keeps scaleY from being zero where widthRatio divides by it.
    if (shape.scaleX <= 0 || shape.scaleY <= 0) return;
    // Glyphs are rasterised at their on-screen size; the layout stays in local units.
    float widthRatio = shape.scaleX / shape.scaleY;
    float turn = shape.rigid ? shape.rotation : 0;
    FontFaces& faces = text_.faces();
    TextBlock block = text.layout();
    for (const TextLine& line : block.lines) {
        int ascent = 0;
        for (const LaidOutRun& run : line.runs)
            if (run.spriteIndex < 0 && run.spriteName.empty())
                ascent = std::max(ascent, faces.ascent(FontFaces::pixelSizeFor(run.style.size)));
        // A line with nothing but inline sprites has no font ascent, so its baseline is put at 80%
        // of the line height below the top.
        if (ascent == 0) ascent = static_cast<int>(line.height * 0.8f);
        float baseline = line.origin.y - static_cast<float>(ascent);
        for (const LaidOutRun& run : line.runs) {
            float x = line.origin.x + run.x;
            if (run.spriteIndex >= 0 || !run.spriteName.empty()) {
                std::string name = run.spriteName.empty() ? inlineSpriteName(run.spriteIndex) : run.spriteName;
                float middle = baseline + run.style.size * kInlineSpriteMiddle;
                SpriteQuad q = quadFor(m, {x, middle - run.width * 0.5f, run.width, run.width});
                // White leaves the sprite's own colours alone; the run's colour does not apply,
                // only the group's alpha.
                q.color = {1, 1, 1, item.groupAlpha};
                sprites_.drawQuad(name, q, screen);
                continue;
            }
            // Two sizes: localPx places the glyphs in the layout's units, drawPx picks the texture
            // that fits the screen.
            int localPx = FontFaces::pixelSizeFor(run.style.size);
            int drawPx = FontFaces::pixelSizeFor(run.style.size * shape.scaleY);
            // Each run hangs from its own ascent so that all share the baseline. With the line's
            // origin at y 100 and ascents of 30 and 15, the baseline is 70 and the tops are 100
            // and 85.
            float top = baseline + static_cast<float>(faces.ascent(localPx));
            Color c = run.style.color;
            c.a *= item.groupAlpha;
            if (c.a <= 0) continue;
            auto byte = [](float v) { return static_cast<Uint8>(std::lround(mathf::clamp01(v) * 255.0f)); };
            float pen = x;
            for (char32_t cp : decodeUtf8(run.text)) {
                const TextRenderer::Glyph* g = text_.glyph(cp, drawPx, run.style.bold);
                if (g && g->texture) {
                    Vec2 at = m.apply({pen, top});
                    // The texture was made for the vertical scale, so only its width needs
                    // correcting: scales of 3 across and 2 up stretch it by 1.5.
                    SDL_FRect dst{at.x, screen.height - at.y, static_cast<float>(g->width) * widthRatio,
                                  static_cast<float>(g->height)};
                    if (turn == 0) dst.x = std::round(dst.x), dst.y = std::round(dst.y);  // crisp upright text
                    // The cached texture is shared by every use of this glyph, so the tint and
                    // alpha are set again before each copy.
                    SDL_SetTextureColorMod(g->texture.get(), byte(c.r), byte(c.g), byte(c.b));
                    SDL_SetTextureAlphaMod(g->texture.get(), byte(c.a));
                    SDL_FPoint pivot{0, 0};  // turn about the pen position
                    // SDL turns clockwise for positive angles, hence the minus.
                    SDL_RenderCopyExF(renderer_, g->texture.get(), nullptr, &dst, -turn, &pivot, SDL_FLIP_NONE);
                }
                // Advances in local units, for blanks without a texture too, so spaces keep their
                // width.
                pen += static_cast<float>(faces.advance(cp, localPx, run.style.bold));
            }
        }
    }
}

}  // namespace wex::sdl
