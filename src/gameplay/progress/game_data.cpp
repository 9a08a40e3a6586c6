#include "gameplay/progress/game_data.h"

#include "gameplay/level/not_built.h"

namespace wex {

void DataManager::Init() {
    LevelFoldNum = 250;
    InitData();
}

void DataManager::InitData() {
    notBuiltYet("DataManager.InitData (loading the progress record)");
}

void DataManager::SaveGameData() {
    notBuiltYet("DataManager.SaveGameData (saving the progress record)");
}

}  // namespace wex
