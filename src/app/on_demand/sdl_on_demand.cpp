// The SDL functions the game calls, each a jump through a slot that loadSdlLibraries() fills from
// the libraries it opens. The executable links these in place of SDL's libraries (see
// src/app/CMakeLists.txt), so the dynamic loader maps none of SDL's libraries (nor the ~80 that
// they bring: X11, Wayland, PulseAudio, codecs) until SDL is first opened. A new SDL call fails to
// link until it is listed here.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/core/error.h"
#include "platform/sdl/sdl_libraries.h"

// X(library, function)
#define WEX_SDL_FUNCTIONS(X) \
    X(Image, IMG_Init) \
    X(Image, IMG_Load) \
    X(Image, IMG_Quit) \
    X(Image, IMG_SavePNG) \
    X(Mixer, Mix_AllocateChannels) \
    X(Mixer, Mix_CloseAudio) \
    X(Mixer, Mix_FreeChunk) \
    X(Mixer, Mix_FreeMusic) \
    X(Mixer, Mix_HaltChannel) \
    X(Mixer, Mix_HaltMusic) \
    X(Mixer, Mix_LoadMUS) \
    X(Mixer, Mix_LoadWAV) \
    X(Mixer, Mix_OpenAudio) \
    X(Mixer, Mix_PlayChannel) \
    X(Mixer, Mix_PlayMusic) \
    X(Mixer, Mix_Playing) \
    X(Mixer, Mix_PlayingMusic) \
    X(Mixer, Mix_VolumeMusic) \
    X(Sdl, SDL_ConvertSurfaceFormat) \
    X(Sdl, SDL_CreateRGBSurfaceWithFormat) \
    X(Sdl, SDL_CreateRenderer) \
    X(Sdl, SDL_CreateSoftwareRenderer) \
    X(Sdl, SDL_CreateTextureFromSurface) \
    X(Sdl, SDL_CreateWindow) \
    X(Sdl, SDL_Delay) \
    X(Sdl, SDL_DestroyRenderer) \
    X(Sdl, SDL_DestroyTexture) \
    X(Sdl, SDL_DestroyWindow) \
    X(Sdl, SDL_FreeSurface) \
    X(Sdl, SDL_GetError) \
    X(Sdl, SDL_GetPerformanceCounter) \
    X(Sdl, SDL_GetPerformanceFrequency) \
    X(Sdl, SDL_GetRGBA) \
    X(Sdl, SDL_GetRendererOutputSize) \
    X(Sdl, SDL_GetWindowSize) \
    X(Sdl, SDL_Init) \
    X(Sdl, SDL_InitSubSystem) \
    X(Sdl, SDL_LockSurface) \
    X(Sdl, SDL_PollEvent) \
    X(Sdl, SDL_QueryTexture) \
    X(Sdl, SDL_Quit) \
    X(Sdl, SDL_QuitSubSystem) \
    X(Sdl, SDL_RenderClear) \
    X(Sdl, SDL_RenderCopyExF) \
    X(Sdl, SDL_RenderCopyF) \
    X(Sdl, SDL_RenderFillRectF) \
    X(Sdl, SDL_RenderGeometry) \
    X(Sdl, SDL_RenderPresent) \
    X(Sdl, SDL_RenderSetClipRect) \
    X(Sdl, SDL_RenderSetScale) \
    X(Sdl, SDL_SetHintWithPriority) \
    X(Sdl, SDL_SetRenderDrawBlendMode) \
    X(Sdl, SDL_SetRenderDrawColor) \
    X(Sdl, SDL_SetSurfaceBlendMode) \
    X(Sdl, SDL_SetTextureAlphaMod) \
    X(Sdl, SDL_SetTextureBlendMode) \
    X(Sdl, SDL_SetTextureColorMod) \
    X(Sdl, SDL_SetTextureScaleMode) \
    X(Sdl, SDL_SetWindowMinimumSize) \
    X(Sdl, SDL_UnlockSurface) \
    X(Sdl, SDL_UpperBlit) \
    X(Ttf, TTF_CloseFont) \
    X(Ttf, TTF_FontAscent) \
    X(Ttf, TTF_FontHeight) \
    X(Ttf, TTF_GlyphMetrics32) \
    X(Ttf, TTF_Init) \
    X(Ttf, TTF_OpenFontIndex) \
    X(Ttf, TTF_Quit) \
    X(Ttf, TTF_RenderGlyph32_Blended) \
    X(Ttf, TTF_RenderUTF8_Blended) \
    X(Ttf, TTF_SetFontStyle)

namespace {

enum class Lib { Sdl, Ttf, Image, Mixer };

// SDL 2's library names; each extension library opens SDL itself as its own dependency.
const char* sonameOf(Lib lib) {
    switch (lib) {
        case Lib::Sdl: return "libSDL2-2.0.so.0";
        case Lib::Ttf: return "libSDL2_ttf-2.0.so.0";
        case Lib::Image: return "libSDL2_image-2.0.so.0";
        case Lib::Mixer: return "libSDL2_mixer-2.0.so.0";
    }
    return "";
}

// Where a slot points until the libraries are loaded: an SDL call before SdlSession is a fault
// of the program, stopped with its reason rather than a jump into nothing.
[[noreturn]] void calledBeforeLoading() {
    std::fputs("wexaloo: an SDL function was called before SDL was opened (SdlSession)\n", stderr);
    std::abort();
}

}  // namespace

#define WEX_SLOT(lib, name) \
    extern "C" __attribute__((visibility("hidden"))) void* wex_slot_##name; \
    void* wex_slot_##name = reinterpret_cast<void*>(&calledBeforeLoading);
WEX_SDL_FUNCTIONS(WEX_SLOT)
#undef WEX_SLOT

// Each stub jumps to its slot with every argument register untouched, so any signature passes.
#if defined(__x86_64__)
#define WEX_STUB(lib, name)                                                  \
    asm(".pushsection .text\n.globl " #name "\n.type " #name ", @function\n" #name \
        ":\n\tjmp *wex_slot_" #name "(%rip)\n.size " #name ", .-" #name "\n.popsection\n");
#elif defined(__aarch64__)
#define WEX_STUB(lib, name)                                                           \
    asm(".pushsection .text\n.globl " #name "\n.type " #name ", %function\n.p2align 2\n" #name \
        ":\n\tadrp x16, wex_slot_" #name "\n\tldr x16, [x16, :lo12:wex_slot_" #name                  \
        "]\n\tbr x16\n.size " #name ", .-" #name "\n.popsection\n");
#else
#error "no SDL jump stubs for this processor: build without on_demand/ (src/app/CMakeLists.txt)"
#endif
WEX_SDL_FUNCTIONS(WEX_STUB)
#undef WEX_STUB

namespace wex::sdl {
namespace {

struct Function {
    Lib lib;
    const char* name;
    void** slot;
};

#define WEX_ENTRY(lib, name) Function{Lib::lib, #name, &wex_slot_##name},
const Function kFunctions[] = {WEX_SDL_FUNCTIONS(WEX_ENTRY)};
#undef WEX_ENTRY

void* openLibrary(Lib lib) {
    void* handle = dlopen(sonameOf(lib), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) throw GameError(std::string("SDL library ") + sonameOf(lib) + " cannot be loaded: " + dlerror());
    return handle;
}

void loadAll() {
    void* handles[4] = {openLibrary(Lib::Sdl), openLibrary(Lib::Ttf), openLibrary(Lib::Image), openLibrary(Lib::Mixer)};
    for (const Function& f : kFunctions) {
        void* address = dlsym(handles[static_cast<int>(f.lib)], f.name);
        if (!address) throw GameError(std::string("SDL function ") + f.name + " missing from " + sonameOf(f.lib));
        *f.slot = address;
    }
}

}  // namespace

void loadSdlLibraries() {
    static std::once_flag once;
    std::call_once(once, loadAll);
}

}  // namespace wex::sdl
