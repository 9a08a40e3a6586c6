#include "platform/sdl/sprite_painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/shape_raster.h"

namespace wex::sdl {
namespace {

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(mathf::clamp01(v) * 255.0f)); }

}  // namespace

SurfacePtr surfaceFromImage(const RgbaImage& image) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return nullptr;
    SDL_LockSurface(s.get());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    &image.pixels[static_cast<std::size_t>(y) * image.width * 4], static_cast<std::size_t>(image.width) * 4);
    SDL_UnlockSurface(s.get());
    return s;
}

SpritePainter::SpritePainter(SDL_Renderer* renderer, SpriteSource& source, TextRenderer& labels)
    : renderer_(renderer), source_(source), labels_(labels) {}

SpritePainter::Entry SpritePainter::makeFromPng(const std::string& path) {
    SurfacePtr s(IMG_Load(path.c_str()));
    if (!s) {
        log::error("sprite image {} could not be read: {}", path, IMG_GetError());
        return {};
    }
    return {TexturePtr(SDL_CreateTextureFromSurface(renderer_, s.get())),
            {static_cast<float>(s->w), static_cast<float>(s->h)}};
}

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

SDL_Texture* SpritePainter::textureFor(Entry& e, Vec2 size) {
    if (!e.look || e.native.x <= 0 || e.native.y <= 0) return e.texture.get();
    float sx = size.x / e.native.x, sy = size.y / e.native.y;
    bool close = std::fabs(sx / sy - 1.0f) < 0.1f && sx < 1.5f && sx > 0.5f;
    if (close) return e.texture.get();
    std::pair<int, int> key{static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    if (key.first < 1 || key.second < 1 || key.first > 4096 || key.second > 4096) return e.texture.get();
    if (auto it = e.sized.find(key); it != e.sized.end()) return it->second.get();
    if (e.sized.size() >= 16) e.sized.clear();  // a size that keeps changing (a tween) must not pile up
    SpriteLook look = *e.look;
    look.width = key.first;
    look.height = key.second;
    look.labelSize *= std::min(sx, sy);  // outlines and corners keep their pixels; the label grows
    return e.sized.emplace(key, makeFromLook(look)).first->second.get();
}

SpritePainter::Entry& SpritePainter::entry(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    SpriteSource::Found found = source_.find(name);
    Entry e;
    if (found.kind == SpriteSource::Kind::Png) e = makeFromPng(found.pngPath);
    else if (found.kind == SpriteSource::Kind::Drawn) {
        e.texture = makeFromLook(*found.look);
        e.native = {static_cast<float>(found.look->width), static_cast<float>(found.look->height)};
        e.look = found.look;
    }
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    }
    return cache_.emplace(std::string(name), std::move(e)).first->second;
}

Vec2 SpritePainter::nativeSize(std::string_view name) { return entry(name).native; }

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
    Vec2 size = item.screenSize(e.native, source_.manifest().pixelsPerUnit());
    copy(e, item.center, size, item.rotation, item.color, item.flipX, item.flipY, screen);
}

void SpritePainter::drawNamed(std::string_view name, Vec2 center, Vec2 sizePixels, Color color, ScreenSize screen) {
    copy(entry(name), center, sizePixels, 0, color, false, false, screen);
}

}  // namespace wex::sdl
