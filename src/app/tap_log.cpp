/*
 * Turns a list of taps into text and back, so that a run's taps can be saved and replayed. Reading
 * goes from file to string to lines to fields, and the first bad line ends it with an error naming
 * the origin and line. Writing puts comment lines first, which the parser skips, then one line per
 * tap. The writer does not check frame order; only the parser does.
 */
#include "app/tap_log.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

namespace wex::app {
namespace {

// A carriage return is cut only at the end, so logs with CRLF line ends parse too.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits on spaces and tabs.
std::vector<std::string_view> fields(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// from_chars stops at the first character it cannot use, so the end check is what rejects "12x" or
// "3.5" as a frame.
template <class T>
bool whole(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace

TapLogRead parseTapLog(const std::string& text, const std::string& origin) {
    TapLogRead r;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Drops the taps read so far, so a failed log never yields a partial run; ok stays false.
    auto fail = [&](const std::string& what) {
        r.taps.clear();
        r.error = fmt::format("{}:{}: {}", origin, lineNo, what);
        return r;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto f = fields(line);
        if (f.size() != 3)
            return fail("expected \"<frame> <world-x> <world-y>\", got \"" + std::string(line) + "\"");
        RecordedTap t;
        if (!whole(f[0], t.frame) || t.frame < 1) return fail("not a frame number: " + std::string(f[0]));
        // from_chars reads "nan" and "inf" as numbers; no tap lands there.
        if (!whole(f[1], t.world.x) || !whole(f[2], t.world.y) || !std::isfinite(t.world.x) ||
            !std::isfinite(t.world.y))
            return fail("not a world point: " + std::string(f[1]) + " " + std::string(f[2]));
        // Frames must strictly rise: after a tap at frame 10, another at 10 fails and 11 passes.
        if (!r.taps.empty() && t.frame <= r.taps.back().frame)
            return fail(fmt::format("frame {} does not come after frame {}", t.frame, r.taps.back().frame));
        r.taps.push_back(t);
    }
    // A text with only blanks and comments gets here too: ok, with no taps.
    r.ok = true;
    return r;
}

TapLogRead readTapLog(const std::filesystem::path& file) {
    std::error_code ec;
    // A folder opens as a stream that reads nothing, which would pass for an empty log.
    if (std::filesystem::is_directory(file, ec)) {
        TapLogRead r;
        r.error = file.string() + ": is a folder, not a tap log";
        return r;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        TapLogRead r;
        r.error = file.string() + ": cannot be read";
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseTapLog(text.str(), file.string());
}

std::string formatTapLog(const std::vector<RecordedTap>& taps, const std::string& header) {
    std::string out = "# wexaloo taps: frame world-x world-y\n";
    if (!header.empty()) out += "# " + header + "\n";
    // Nine significant digits are enough to read a 32-bit float back exactly.
    for (const RecordedTap& t : taps) out += fmt::format("{} {:.9g} {:.9g}\n", t.frame, t.world.x, t.world.y);
    return out;
}

bool writeTapLog(const std::filesystem::path& file, const std::vector<RecordedTap>& taps,
                 const std::string& header) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << formatTapLog(taps, header);
    // Flushing first lets a failed write show in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace wex::app
