#pragma once
// BoardHost: the host services the level engine reports to — `AdControl.MySendEvent` (level
// events) and `UmengDisMgr.CountOnPeoples` / `CountOnNumber` (analytics). The native bridge that
// owns them is being finished on another branch; once it is in, these forward to it and this
// file goes. Until then each call does nothing and says so in the log.
#include <string>

namespace wex {

struct BoardHost {
    static void MySendEvent(const std::string& levelID, int type, int completeTime);
    static void CountOnPeoples(const std::string& key, const std::string& table);
    static void CountOnNumber(const std::string& key, const std::string& table);
};

}  // namespace wex
