/*
 * Keeps one TableMgr, made by the first Get; Reset destroys it, so references from earlier Get
 * calls must not be kept.
 */
#include "gameplay/progress/main_tables.h"

#include <memory>

namespace wex {
namespace {

std::unique_ptr<TableMgr>& slot() {
    static std::unique_ptr<TableMgr> tables;
    return tables;
}

}  // namespace

TableMgr& MainTables::Get() {
    if (!slot()) slot() = std::make_unique<TableMgr>();
    return *slot();
}

void MainTables::Reset(const std::filesystem::path& root) {
    slot() = std::make_unique<TableMgr>(root);
}

}  // namespace wex
