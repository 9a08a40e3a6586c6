#pragma once
// The main scene's TableMgr: the per-level configuration lookups (star scores, ticket levels,
// map guides) over a table store of its own. Made on first use over the shipped tables; the
// main scene's start-up loads it (TableMgr::Init) before the progress record, whose first
// version takes its ticket and guide levels from it.
#include <filesystem>

#include "foundation/config/table_mgr.h"

namespace wex {

class MainTables {
public:
    static TableMgr& Get();
    // Replaces the instance by an unloaded one over `root` (tests point it at their own copy).
    static void Reset(const std::filesystem::path& root = ConfigTablesRoot());
};

}  // namespace wex
