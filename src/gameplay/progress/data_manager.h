#pragma once
// DataManager: holds the player's progress record (GameData) for the app's life.
//
//   DataManager::Instance().Init();            // main scene start-up: load or create the record
//   DataManager::Instance().data.Love -= 1;    // callers change the record in place ...
//   DataManager::Instance().SaveGameData();    // ... and save it where they decide to
//
// The record is saved only where callers call SaveGameData (the pass pop-up, the star box, and
// the app losing focus, which closing the window counts as); nothing saves it at shut-down.
// It lives in the current RecordStore.
#include <string_view>

#include "foundation/core/singlton.h"
#include "gameplay/progress/game_data.h"

namespace wex {

class DataManager : public Singlton<DataManager> {
    friend class Singlton<DataManager>;

public:
    static constexpr const char* GameDataPath = "PlayerData_NoMain";
    // The log line of every save.
    static constexpr std::string_view kSaveLog = "//////数据保存///////";

    // The highest level number played with a template of its own. It is 250 from the start, so
    // a level number maps to its template even before Init (0 would divide by zero).
    int LevelFoldNum = 250;
    GameData data;

    // LevelFoldNum = 250, then InitData().
    void Init();
    // Loads the record; a first start makes a new one whose ticket and guide levels come from
    // the main tables (MainTables, loaded beforehand) and saves it at once.
    void InitData();
    void SaveGameData();
    // The first entry of BXLevek, or 5 when the list is empty.
    int GetTargetBox() const;
    // Development aid that nothing calls: half the number of entries named like "Level" under
    // the panel-template folder and its subfolders, which it also logs.
    int GetFoleNumber() const;

private:
    void keepLevelInRange();
    DataManager() = default;
};

}  // namespace wex
