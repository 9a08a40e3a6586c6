/*
 * Sends enabled log lines to one process-wide sink, which a recursive mutex guards during both
 * replacement and writing. The on/off switch is a separate atomic, so a disabled write returns
 * without locking. Capture borrows both: it swaps in a sink that stores lines, turns logging on,
 * and puts the earlier sink and switch back when destroyed.
 */
#include "platform/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace wex::log {
namespace {

void stderrSink(Level level, std::string_view text) {
    // A string_view need not end in a null character, so each text is printed with an explicit
    // length, which printf wants as an int.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(levelName(level).size()), levelName(level).data(),
                 static_cast<int>(text.size()), text.data());
}

Sink& currentSink() {
    static Sink sink = stderrSink;
    return sink;
}
// Background threads (the record writer) log too: one line at a time reaches the sink. Recursive,
// so a sink that itself logs does not lock up.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex m;
    return m;
}
std::atomic<bool>& switchState() {
    static std::atomic<bool> on{true};
    return on;
}

}  // namespace

Sink setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink old = std::move(currentSink());
    // Calling an empty std::function throws, so an empty sink selects stderr instead.
    currentSink() = sink ? std::move(sink) : Sink(stderrSink);
    return old;
}
void setEnabled(bool on) { switchState() = on; }
bool enabled() { return switchState(); }
void write(Level level, std::string_view text) {
    if (!switchState()) return;
    std::lock_guard lock(sinkMutex());
    currentSink()(level, text);
}
std::string_view levelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}

Capture::Capture() : previousEnabled_(enabled()) {
    previous_ = setSink([this](Level l, std::string_view t) { lines_.push_back({l, std::string(t)}); });
    setEnabled(true);
}
Capture::~Capture() {
    // The capturing sink holds `this`, so it must be replaced before lines_ is destroyed; setSink
    // also waits for a write under way on another thread.
    setSink(std::move(previous_));
    setEnabled(previousEnabled_);
}
bool Capture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace wex::log
