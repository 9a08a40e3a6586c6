#pragma once
// The game's configuration sheets on a table store.
//
// Every owner of a store (the configuration manager, the level lookups, the prop registry, the
// cat tasks, the cash flights) makes its own with MakeConfigStore(), which knows all 32 sheets,
// and loads it once with Load(). Sheets live under assets/tables/<workbook>/<sheet>.csv.
#include <filesystem>

#include "platform/tables/table_store.h"

namespace wex {

inline constexpr int kConfigSheetCount = 32;

// The folder that holds one folder per workbook.
std::filesystem::path ConfigTablesRoot();

// Registers the 32 sheets on the store, in the order of their workbooks.
void RegisterConfigSheets(TableStore& store);

// A store over `root` that knows the 32 sheets and has not loaded them yet.
TableStore MakeConfigStore(const std::filesystem::path& root = ConfigTablesRoot());

// Starts the one read of the 32 sheets on a worker thread (TableStore::shareLoad), so that every
// store over `root` loaded later, whenever its owner first needs it, takes the parsed sheets.
void ShareConfigTablesLoad(const std::filesystem::path& root = ConfigTablesRoot());

}  // namespace wex
