#pragma once
// XDebug: the game's switchable log, written to the engine log. The switch is on from the start
// and nothing in the game turns it off; tests may.
#include <string_view>

class XDebug {
public:
    static inline bool Open = true;

    static void Log(std::string_view info);
    static void LogError(std::string_view info);
    static void LogWarning(std::string_view info);
};
