#pragma once
// GameADControl: the placement facade for the splash, the exit interstitial, the banner, the
// native feed ads and the paced interstitial by placement. Its record "GameADControl" holds the
// first-launch flag, which nothing sets, so the splash is asked for at every start.
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/core/singlton.h"

class GameADControl : public Singlton<GameADControl> {
    friend class Singlton<GameADControl>;

public:
    struct Data {
        bool IsFristEnterGame = false;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Data, IsFristEnterGame)
    };

    static constexpr const char* localkey = "GameADControl";
    static constexpr const char* EnableGameADKEY = "game_awaken";
    static constexpr const char* EnableGameVideoKEY = "game_awaken_video";
    static constexpr const char* ExitInitKEY = "exit_game";
    static constexpr const char* BannerKEY = "banner";
    static constexpr const char* MSGKEY = "msg";

    Data GetData;
    bool isShowMsg = false;  // a feed ad is meant to be on screen

    void ShowIntAd(const std::string& id);
    void ShowSplash();
    void ExitInit();
    void Exit();
    // Nothing while the current level is 1 or less.
    void Banner(bool isShow);
    void ShowMsg(bool isShow, const std::string& key);
    void SaveData();
    // Reloads the record and forgets the feed-ad state, as a fresh start does (tests).
    void Reload();

private:
    GameADControl();
};
