#pragma once
// The engine log: info, warning and error lines behind one switch, written to a replaceable sink.
// Callers must never pass secrets, tokens or personal identifiers.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wex::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Replaces the sink (stderr by default); returns the previous one so a test can restore it.
Sink setSink(Sink sink);
void setEnabled(bool on);
bool enabled();
void write(Level level, std::string_view text);
std::string_view levelName(Level level);

template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
    if (enabled()) write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void warning(fmt::format_string<A...> f, A&&... a) {
    if (enabled()) write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
    if (enabled()) write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

// Captures every line written while it lives; for tests.
class Capture {
public:
    struct Line {
        Level level;
        std::string text;
    };
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Sink previous_;
    bool previousEnabled_;
};

}  // namespace wex::log
