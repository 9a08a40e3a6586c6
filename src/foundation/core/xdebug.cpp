/*
 * Passes each line to the engine log at its own level while Open is true, and drops it otherwise.
 */
#include "foundation/core/xdebug.h"

#include "platform/core/log.h"

void XDebug::Log(std::string_view info) {
    if (Open) wex::log::write(wex::log::Level::Info, info);
}
void XDebug::LogError(std::string_view info) {
    if (Open) wex::log::write(wex::log::Level::Error, info);
}
void XDebug::LogWarning(std::string_view info) {
    if (Open) wex::log::write(wex::log::Level::Warning, info);
}
