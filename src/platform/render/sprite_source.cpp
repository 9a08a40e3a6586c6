/*
 * Resolves a sprite name by looking on disk first and in the manifest second, afresh on each call.
 */
#include "platform/render/sprite_source.h"

#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/render/asset_name.h"

namespace wex {

SpriteSource::SpriteSource(std::string spritesDir, SpriteManifest manifest)
    : spritesDir_(std::move(spritesDir)), manifest_(std::move(manifest)) {}

std::optional<std::string> SpriteSource::pngFor(std::string_view name) const {
    // A refused name never reaches the file system, but find can still match it in the manifest.
    if (!isSafeAssetName(name)) return std::nullopt;
    std::filesystem::path p = std::filesystem::path(spritesDir_) / (std::string(name) + ".png");
    // With the error code overload, a file system error counts as no PNG instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
    return std::nullopt;
}

SpriteSource::Found SpriteSource::find(std::string_view name) {
    if (auto png = pngFor(name)) return {Kind::Png, *png, nullptr};
    if (const SpriteLook* look = manifest_.find(name)) return {Kind::Drawn, {}, look};
    if (reportedMissing_.emplace(name).second) log::warning("sprite \"{}\" has no PNG and no manifest entry", name);
    return {};
}

}  // namespace wex
