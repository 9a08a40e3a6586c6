#pragma once
// Where sound item "name" lives: assets/audio/name.(ogg|wav|mp3|flac), the first that exists.
#include <optional>
#include <string>
#include <string_view>

namespace wex {

// True when the folder (or one below it) holds at least one sound file.
bool hasSoundFiles(const std::string& dir);
// The item's file, or nothing when none exists or the name is not a safe asset name.
std::optional<std::string> soundFileFor(const std::string& dir, std::string_view name);
// Whether the file starts as its kind of sound file does (RIFF/WAVE, Ogg, FLAC, MP3); the reason
// it does not otherwise.
std::optional<std::string> soundFileFault(const std::string& path);

}  // namespace wex
