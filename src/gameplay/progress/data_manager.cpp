/*
 * Loads the saved progress record into data, or builds and saves a new one when the store returns
 * none. A loaded record passes the level range check first and is not refilled from the tables.
 * After that callers work on data in place, and SaveGameData writes the whole of it to the store.
 */
#include "gameplay/progress/data_manager.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/core/xdebug.h"
#include "gameplay/progress/main_tables.h"
#include "platform/assets/assets_root.h"
#include "platform/assets/template_library.h"
#include "platform/core/log.h"
#include "platform/storage/record_store.h"

namespace wex {

void DataManager::Init() {
    LevelFoldNum = 250;
    InitData();
}

void DataManager::InitData() {
    RecordStore& store = RecordStore::current();
    if (auto saved = store.TryLoad<GameData>(GameDataPath)) {
        data = std::move(*saved);
        keepLevelInRange();
        return;
    }
    // Assigning a new GameData also takes fresh date-times, so the energy countdown of a first
    // start begins now rather than when this object was constructed.
    data = GameData{};
    TableMgr& tables = MainTables::Get();
    data.TicketLevel = tables.InitTicketLevel();
    data.NeedGudieMap = tables.GuideData();
    store.Save(GameDataPath, data);
}

// A damaged or edited record must not open no level, nor size the stars list by a huge number;
// the rest of the player's progress stays as it was.
void DataManager::keepLevelInRange() {
    if (data.UnlockLevel >= 1 && data.UnlockLevel <= kMaxLevel) return;
    // For example, 0 becomes 1 and 250000 becomes 100000; saving below means the next start loads
    // a record already in range.
    int fixed = data.UnlockLevel < 1 ? 1 : kMaxLevel;
    log::error("saved UnlockLevel {} is outside 1 to {}; level {} is opened", data.UnlockLevel, kMaxLevel, fixed);
    data.UnlockLevel = fixed;
    if (data.levelStar.size() > static_cast<std::size_t>(kMaxLevel)) data.levelStar.resize(kMaxLevel);
    RecordStore::current().Save(GameDataPath, data);
}

void DataManager::SaveGameData() {
    XDebug::Log(kSaveLog);
    RecordStore::current().Save(GameDataPath, data);
}

// A new record holds 3, 3, 4 and gives 3; the 5 applies once the list has run out.
int DataManager::GetTargetBox() const {
    return data.BXLevek.empty() ? 5 : data.BXLevek.front();
}

int DataManager::GetFoleNumber() const {
    std::filesystem::path folder = assetsRoot() / "Prefabs" / "UI";
    if (World* w = World::currentOrNull())
        if (auto* lib = w->findService<TemplateLibrary>()) folder = lib->root() / "Prefabs" / "UI";
    int count = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec and leaves the loop unentered, so the result is 0
    // instead of an exception.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().find("Level") != std::string::npos) ++count;
    XDebug::Log("关卡数量" + std::to_string(count / 2));
    return count / 2;
}

}  // namespace wex
