#pragma once
// Where a named sprite comes from: a PNG of the same name under the sprites folder wins over the
// manifest's drawn look. A name that has neither draws nothing and is logged once.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/sprite_manifest.h"

namespace wex {

class SpriteSource {
public:
    // `spritesDir` holds the PNG overrides (assets/sprites); the manifest gives the drawn looks.
    SpriteSource(std::string spritesDir, SpriteManifest manifest);

    enum class Kind { Missing, Png, Drawn };
    struct Found {
        Kind kind = Kind::Missing;
        std::string pngPath;               // for Kind::Png
        const SpriteLook* look = nullptr;  // for Kind::Drawn
    };
    // Looks the name up; a missing one is logged the first time only.
    Found find(std::string_view name);

    const SpriteManifest& manifest() const { return manifest_; }
    const std::string& spritesDir() const { return spritesDir_; }

private:
    std::optional<std::string> pngFor(std::string_view name) const;
    std::string spritesDir_;
    SpriteManifest manifest_;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace wex
