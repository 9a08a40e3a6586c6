#pragma once
// The game's configuration sheets copied into a fresh folder, so that a test can replace one
// sheet and load all the others as shipped.
#include <filesystem>
#include <string_view>

#include "foundation/config/config_tables.h"
#include "platform/storage/temp_dir.h"

namespace wex::test {

class TablesCopy {
public:
    TablesCopy() {
        std::filesystem::copy(ConfigTablesRoot(), dir_.path(), std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& path() const { return dir_.path(); }
    // Replaces (or removes, with remove()) one sheet: relative path "<Workbook>/<Sheet>.csv".
    void write(const std::filesystem::path& relative, std::string_view text) const {
        dir_.write(relative, text);
    }
    void remove(const std::filesystem::path& relative) const {
        std::filesystem::remove(dir_.path() / relative);
    }

private:
    TempDir dir_;
};

}  // namespace wex::test
