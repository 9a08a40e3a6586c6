/*
 * Turns level events and analytics counts into log notices and discards their arguments, so
 * callers get no result back.
 */
#include "gameplay/level/board_host.h"

#include "gameplay/level/not_built.h"

namespace wex {

void BoardHost::MySendEvent(const std::string&, int, int) { notBuiltYet("AdControl.MySendEvent"); }
void BoardHost::CountOnPeoples(const std::string&, const std::string&) { notBuiltYet("UmengDisMgr.CountOnPeoples"); }
void BoardHost::CountOnNumber(const std::string&, const std::string&) { notBuiltYet("UmengDisMgr.CountOnNumber"); }

}  // namespace wex
