/*
 * Maps sound names to files and compares a file's first bytes with what its extension promises.
 * Folder and file queries take error codes, so a missing folder or a failed query reads as "no
 * file" instead of throwing.
 */
#include "platform/audio/sound_files.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/render/asset_name.h"

namespace wex {
namespace {

// The order is the priority: with both hit.ogg and hit.wav present, hit.ogg is chosen. Matching is
// case-sensitive in the folder scan.
constexpr std::array<const char*, 4> kExtensions{".ogg", ".wav", ".mp3", ".flac"};

}  // namespace

bool hasSoundFiles(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return false;
    // increment(ec) replaces ++, which would throw on an unreadable folder; here an error ends the
    // walk.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string ext = it->path().extension().string();
        for (const char* e : kExtensions)
            if (ext == e && it->is_regular_file(ec)) return true;
    }
    return false;
}

std::optional<std::string> soundFileFor(const std::string& dir, std::string_view name) {
    if (!isSafeAssetName(name)) return std::nullopt;
    for (const char* ext : kExtensions) {
        std::filesystem::path p = std::filesystem::path(dir) / (std::string(name) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> soundFileFault(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Twelve bytes reach the end of the longest check, "WAVE" at offset 8.
    char head[12] = {};
    in.read(head, sizeof head);
    const auto got = static_cast<std::size_t>(in.gcount());
    const std::string ext = std::filesystem::path(path).extension().string();
    auto starts = [&](std::size_t at, const char* magic) {
        // Bounding by the bytes read makes a truncated file fail: a 10-byte .wav lacks the 12 that
        // "WAVE" needs.
        return got >= at + std::strlen(magic) && std::memcmp(head + at, magic, std::strlen(magic)) == 0;
    };
    // A file under 12 bytes also sets the fail state, so only one that yielded nothing, missing or
    // empty, stops here.
    if (!in && got == 0) return "it cannot be read";
    if (ext == ".wav") return starts(0, "RIFF") && starts(8, "WAVE") ? std::nullopt : std::optional<std::string>("not a RIFF/WAVE file");
    if (ext == ".ogg") return starts(0, "OggS") ? std::nullopt : std::optional<std::string>("not an Ogg file");
    if (ext == ".flac") return starts(0, "fLaC") ? std::nullopt : std::optional<std::string>("not a FLAC file");
    // An MP3 begins with an ID3 tag or a frame sync of eleven set bits: 0xFF, then a byte whose
    // top three bits are set, such as 0xFB. The casts matter where char is signed and 0xFF would
    // compare as -1.
    const bool mp3 = starts(0, "ID3") || (got >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
                                          (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0);
    return mp3 ? std::nullopt : std::optional<std::string>("not an MP3 file");
}

}  // namespace wex
