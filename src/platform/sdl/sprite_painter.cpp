/*
 * Paints sprites, quads and fans by turning a name into a cached texture, setting the tint, and
 * handing SDL coordinates flipped from y up to y down. Entries are made on first use, from a PNG
 * or from a drawn look; a drawn look can also hold extra textures redrawn for particular sizes.
 * The tint is state on the shared texture, so it is set again before every draw. Cached textures
 * belong to the renderer, which must outlive the painter.
 */
#include "platform/sdl/sprite_painter.h"

#include "platform/assets/image_limits.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/shape_raster.h"

namespace wex::sdl {
namespace {

// Clamps first, so overbright or negative colours saturate instead of wrapping; 0.5 becomes 128.
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(mathf::clamp01(v) * 255.0f)); }

}  // namespace

SurfacePtr surfaceFromImage(const RgbaImage& image) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return nullptr;
    SDL_LockSurface(s.get());
    // Copied row by row because a surface row (pitch) can be longer than width * 4 bytes.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    &image.pixels[static_cast<std::size_t>(y) * image.width * 4], static_cast<std::size_t>(image.width) * 4);
    SDL_UnlockSurface(s.get());
    return s;
}

SpritePainter::SpritePainter(SDL_Renderer* renderer, SpriteSource& source, TextRenderer& labels)
    : renderer_(renderer), source_(source), labels_(labels) {}

// Checks the header before the full decode, so a refused image is never loaded. The entry's look
// stays null, which is why a PNG is stretched and never redrawn at another size.
SpritePainter::Entry SpritePainter::makeFromPng(const std::string& path) {
    std::string refused;
    if (!checkImageHeader(path, refused)) {
        log::error("sprite skipped: {}", refused);
        return {};
    }
    SurfacePtr s(IMG_Load(path.c_str()));
    if (!s) {
        log::error("sprite image {} could not be read: {}", path, IMG_GetError());
        return {};
    }
    return {TexturePtr(SDL_CreateTextureFromSurface(renderer_, s.get())),
            {static_cast<float>(s->w), static_cast<float>(s->h)}};
}

// Rasterizes the shape, then blends the label centred over it before upload, so one texture
// carries both. A label that yields no surface is left out and the shape is still used.
TexturePtr SpritePainter::makeFromLook(const SpriteLook& look) {
    SurfacePtr s = surfaceFromImage(rasterizeShape(look));
    if (!s) return {};
    if (!look.label.empty()) {
        if (SurfacePtr text = labels_.renderToSurface(look.label, static_cast<int>(std::lround(look.labelSize)),
                                                      look.labelColor)) {
            SDL_Rect dst{(s->w - text->w) / 2, (s->h - text->h) / 2, text->w, text->h};
            SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(text.get(), nullptr, s.get(), &dst);
        }
    }
    TexturePtr t(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (t) {
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    }
    return t;
}

// Picks between stretching the native texture and redrawing the look. For a native 100x50, a
// request for 120x60 scales both axes by 1.2 and reuses the texture; 200x50 scales them by 2 and
// 1, so the look is redrawn at 200x50. Use the returned pointer at once: a later call may clear
// the sized textures.
SDL_Texture* SpritePainter::textureFor(Entry& e, Vec2 size) {
    if (!e.look || e.native.x <= 0 || e.native.y <= 0) return e.texture.get();
    float sx = size.x / e.native.x, sy = size.y / e.native.y;
    bool close = std::fabs(sx / sy - 1.0f) < 0.1f && sx < 1.5f && sx > 0.5f;
    if (close) return e.texture.get();
    std::pair<int, int> key{static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    // Sizes that round to nothing, or pass 4096 on a side, fall back to stretching the native
    // texture.
    if (key.first < 1 || key.second < 1 || key.first > 4096 || key.second > 4096) return e.texture.get();
    if (auto it = e.sized.find(key); it != e.sized.end()) return it->second.get();
    if (e.sized.size() >= 16) e.sized.clear();  // a size that keeps changing (a tween) must not pile up
    SpriteLook look = *e.look;
    look.width = key.first;
    look.height = key.second;
    look.labelSize *= std::min(sx, sy);  // outlines and corners keep their pixels; the label grows
    return e.sized.emplace(key, makeFromLook(look)).first->second.get();
}

// Looks a name up once and caches the outcome, failures included, so a missing sprite is neither
// searched for nor logged again each frame. The reference stays valid as other names are added,
// since map nodes do not move.
SpritePainter::Entry& SpritePainter::entry(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    SpriteSource::Found found = source_.find(name);
    Entry e;
    if (found.kind == SpriteSource::Kind::Png) e = makeFromPng(found.pngPath);
    else if (found.kind == SpriteSource::Kind::Drawn) {
        e.texture = makeFromLook(*found.look);
        e.native = {static_cast<float>(found.look->width), static_cast<float>(found.look->height)};
        // Only the pointer is kept, so the look must live as long as this entry.
        e.look = found.look;
    }
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    }
    return cache_.emplace(std::string(name), std::move(e)).first->second;
}

Vec2 SpritePainter::nativeSize(std::string_view name) { return entry(name).native; }

// Shared path of draw and drawNamed for whole sprites. Missing textures, empty sizes and fully
// transparent colours draw nothing.
void SpritePainter::copy(Entry& e, Vec2 center, Vec2 size, float rotation, Color color, bool flipX, bool flipY,
                         ScreenSize screen) {
    if (!e.texture || size.x <= 0 || size.y <= 0 || color.a <= 0) return;
    SDL_Texture* texture = textureFor(e, size);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, toByte(color.r), toByte(color.g), toByte(color.b));
    SDL_SetTextureAlphaMod(texture, toByte(color.a));
    // Screen space is y up; the renderer's pixels are y down.
    SDL_FRect dst{center.x - size.x * 0.5f, (screen.height - center.y) - size.y * 0.5f, size.x, size.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Counter-clockwise in y-up space is a negative angle for SDL.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SpritePainter::draw(const SpriteDraw& item, ScreenSize screen) {
    Entry& e = entry(item.sprite);
    // A missing sprite still reaches this point, with a native size of zero; copy then drops it
    // for lack of a texture.
    Vec2 size = item.screenSize(e.native, source_.manifest().pixelsPerUnit());
    copy(e, item.center, size, item.rotation, item.color, item.flipX, item.flipY, screen);
}

void SpritePainter::drawNamed(std::string_view name, Vec2 center, Vec2 sizePixels, Color color, ScreenSize screen) {
    copy(entry(name), center, sizePixels, 0, color, false, false, screen);
}

void SpritePainter::drawQuad(std::string_view name, const SpriteQuad& q, ScreenSize screen) {
    if (q.size.x <= 0 || q.size.y <= 0 || q.color.a <= 0) return;
    if (name.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // the target may start without blending
        SDL_SetRenderDrawColor(renderer_, toByte(q.color.r), toByte(q.color.g), toByte(q.color.b), toByte(q.color.a));
        // An unturned rectangle takes SDL's plain fill; a turned one needs its corners worked out,
        // as that fill cannot rotate.
        if (std::fabs(q.rotation) < 1e-3f) {
            SDL_FRect r{q.center.x - q.size.x * 0.5f, (screen.height - q.center.y) - q.size.y * 0.5f, q.size.x, q.size.y};
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
        float rad = q.rotation * mathf::kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
        SpriteFan fan;
        fan.color = q.color;
        for (Vec2 k : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
            // Scales a unit corner, then turns it counter-clockwise about the centre: at 90
            // degrees an offset of (10, 0) becomes (0, 10).
            Vec2 d{k.x * q.size.x, k.y * q.size.y};
            fan.points.push_back(q.center + Vec2{d.x * c - d.y * s, d.x * s + d.y * c});
        }
        drawFan({}, fan, screen);
        return;
    }
    Entry& e = entry(name);
    if (!e.texture) return;
    // The texture is chosen for the whole sprite, not the visible part. A 200x20 bar shown half
    // full has size 100x20, and choosing by that would redraw the look at the wrong shape.
    Vec2 full = q.fullSize.x > 0 && q.fullSize.y > 0 ? q.fullSize : q.size;
    SDL_Texture* texture = textureFor(e, full);
    if (!texture) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // The source rectangle in texture pixels, which run top-down.
    SDL_Rect src{static_cast<int>(std::lround(q.source.x * static_cast<float>(tw))),
                 static_cast<int>(std::lround((1 - q.source.y - q.source.height) * static_cast<float>(th))),
                 static_cast<int>(std::lround(q.source.width * static_cast<float>(tw))),
                 static_cast<int>(std::lround(q.source.height * static_cast<float>(th)))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(texture, toByte(q.color.r), toByte(q.color.g), toByte(q.color.b));
    SDL_SetTextureAlphaMod(texture, toByte(q.color.a));
    SDL_FRect dst{q.center.x - q.size.x * 0.5f, (screen.height - q.center.y) - q.size.y * 0.5f, q.size.x, q.size.y};
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, -q.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Needs at least three points and, for a sprite, one uv per point; otherwise nothing is drawn.
void SpritePainter::drawFan(std::string_view name, const SpriteFan& fan, ScreenSize screen) {
    if (fan.points.size() < 3 || fan.color.a <= 0) return;
    SDL_Texture* texture = nullptr;
    bool textured = !name.empty();
    if (textured) {
        Entry& e = entry(name);
        if (!e.texture || fan.uv.size() != fan.points.size()) return;
        texture = textureFor(e, fan.fullSize);
        if (!texture) return;
        SDL_SetTextureColorMod(texture, 255, 255, 255);  // the vertices carry the tint
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // Governs plain fans only; a textured one blends by its texture's own mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Color color{toByte(fan.color.r), toByte(fan.color.g), toByte(fan.color.b), toByte(fan.color.a)};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(fan.points.size());
    for (std::size_t i = 0; i < fan.points.size(); ++i) {
        SDL_Vertex v{{fan.points[i].x, screen.height - fan.points[i].y}, color, {0, 0}};
        if (textured) v.tex_coord = {fan.uv[i].x, 1 - fan.uv[i].y};
        vertices.push_back(v);
    }
    std::vector<int> indices;
    // Every triangle shares point 0, so n points give n - 2 triangles: five points make (0,1,2),
    // (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace wex::sdl
