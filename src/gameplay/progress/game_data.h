#pragma once
// GameData: the player progress record ("PlayerData_NoMain"), with the values of a new record.
// DataManager: the plain singleton that holds it.
//
// The board reads the unlocked level and the template fold from here. Loading and saving the
// record (RecordStore) belong to the start-up and progress code, which is not built yet: until
// then the record is the new-record defaults and InitData/SaveGameData say so in the log.
#include <array>
#include <string>
#include <vector>

#include "foundation/core/singlton.h"
#include "platform/core/date_time.h"

namespace wex {

struct GameData {
    bool FristJoinGame = true;
    bool useWho = false;
    int UnlockLevel = 1;
    int Love = 10;
    int StarshineStar = 0;
    int ChallengeStar = 0;
    int Diamond = 0;
    int AllDay = 0;
    int AllStep = 0;
    int AllStar = 0;
    std::array<int, 3> BombProp{1, 1, 1};
    int HBCoin = 0;
    int addStepN = 1;
    int addBombN = 1;
    int addRefreshN = 1;
    int bestScore = 0;
    std::vector<int> levelStar{0};
    DateTime ExitTime;
    DateTime UseLoveTime;
    std::vector<int> GemLevel;
    std::vector<int> NeedGudieMap;
    std::vector<int> TicketLevel;
    std::vector<int> SDKSend;
    int cashNum = 0;
    int VideoTimes = 0;
    std::vector<int> BXLevek{3, 3, 4};
};

class DataManager : public Singlton<DataManager> {
    friend class Singlton<DataManager>;

public:
    static constexpr const char* GameDataPath = "PlayerData_NoMain";

    // The highest level number played with a template of its own. Init sets it; it starts at the
    // same value so that a level number folds the same way before start-up has run.
    int LevelFoldNum = 250;
    GameData data;

    // LevelFoldNum = 250, then InitData.
    void Init();
    void InitData();
    void SaveGameData();
    // The first entry of BXLevek, or 5 when the list is empty.
    int GetTargetBox() const { return data.BXLevek.empty() ? 5 : data.BXLevek.front(); }

private:
    DataManager() = default;
};

}  // namespace wex
