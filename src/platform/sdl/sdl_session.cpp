/*
 * Starts the SDL libraries in dependency order and stops them in reverse, with the loader run
 * before any SDL call.
 */
#include "platform/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/core/error.h"
#include "platform/sdl/sdl_libraries.h"

namespace wex::sdl {

// Programs linked against SDL have it loaded at start-up; the game's executable replaces this.
__attribute__((weak)) void loadSdlLibraries() {}

SdlSession::SdlSession(Video video) : video_(video == Video::Window) {
    loadSdlLibraries();
    Uint32 flags = SDL_INIT_TIMER | SDL_INIT_EVENTS | (video_ ? SDL_INIT_VIDEO : 0u);
    if (SDL_Init(flags) != 0) throw GameError(std::string("SDL could not start: ") + SDL_GetError());
    // A constructor that throws gets no destructor call, so each failure from here on closes what
    // has already started.
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw GameError(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    // IMG_Init returns the formats that are ready, so the PNG bit itself is tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        TTF_Quit();
        SDL_Quit();
        throw GameError(std::string("SDL_image could not start PNG support: ") + IMG_GetError());
    }
}

SdlSession::~SdlSession() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace wex::sdl
