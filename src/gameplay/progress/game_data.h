#pragma once
// GameData: the player's progress, one record saved whole under "PlayerData_NoMain".
//
// The member initialisers are the values of a new record (a first start). Dates are local device
// date-times, stored as "YYYY-MM-DD HH:MM:SS" text, so a saved date keeps whole seconds only.
// A stored record that lacks a field (written before the field existed) loads with that field's
// new-record value; a field of the wrong type makes the whole record unreadable, which the store
// sets aside rather than lose.
//
// Fields marked "not read" are kept because they are part of the stored record.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/date_time.h"

namespace wex {

// The highest level number the game plays (templates repeat above 250). Lists indexed by the
// level, like the stars per level, stay within it.
inline constexpr int kMaxLevel = 100000;

struct GameData {
    bool FristJoinGame = true;          // no level started yet; the HUD reads and clears it
    bool useWho = false;                // read by the level-start pop-up; nothing sets it
    int UnlockLevel = 1;                // highest unlocked level, the one LoadLevel plays
    int Love = 10;                      // energy, mirrored by GameManager.LoveStar
    int StarshineStar = 0;              // stars, mirrored by GameManager.StarShineStarSub
    int ChallengeStar = 0;              // stars toward the challenge box
    int Diamond = 0;                    // mirrored by GameManager.DiamondSub
    int AllDay = 0;                     // not read
    int AllStep = 0;                    // not read
    int AllStar = 0;                    // not read
    std::array<int, 3> BombProp{1, 1, 1};  // the three pre-level boosters
    int HBCoin = 0;                     // not read
    int addStepN = 1;                   // in-level extra-steps prop
    int addBombN = 1;                   // in-level meteor prop
    int addRefreshN = 1;                // in-level colour-refresh prop
    int bestScore = 0;                  // not read
    std::vector<int> levelStar{0};      // stars per level
    DateTime ExitTime = DateTime::Now();     // not read
    DateTime UseLoveTime = DateTime::Now();  // start of the running energy countdown
    std::vector<int> GemLevel;          // levels with a gem; nothing adds to it
    std::vector<int> NeedGudieMap;      // levels that still show a picture guide (from the tables)
    std::vector<int> TicketLevel;       // levels that still pay a lottery ticket (from the tables)
    std::vector<int> SDKSend;           // conversion events already sent to the host
    int cashNum = 0;                    // read by the withdraw panel; nothing raises it
    int VideoTimes = 0;                 // cash-bubble videos watched
    std::vector<int> BXLevek{3, 3, 4};  // levels still needed for the next star boxes

    bool operator==(const GameData&) const = default;
};

void to_json(nlohmann::json& j, const GameData& d);
void from_json(const nlohmann::json& j, GameData& d);

}  // namespace wex
