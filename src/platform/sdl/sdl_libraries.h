#pragma once
// Makes SDL's libraries ready before the first SDL call; SdlSession calls it first. Programs
// linked against SDL have nothing to do (the definition in sdl_session.cpp is a weak no-op); the
// game's executable loads the libraries here (src/app/on_demand/sdl_on_demand.cpp). Throws
// GameError when they cannot be loaded.
namespace wex::sdl {

void loadSdlLibraries();

}  // namespace wex::sdl
