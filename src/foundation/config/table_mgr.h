#pragma once
// TableMgr: the per-level questions the configuration sheets answer — star scores and the star
// bar, ticket levels, money and gem levels, and the map guide shown at the start of a level.
//
// It keeps a table store of its own, loaded by Init() when the main scene's root is created.
// What it needs of the player's progress and the running level it reads through a
// LevelProgressSource, which the gameplay layer binds when it starts (the progress record lives
// there). A missing row, or a source that was never bound, raises GameError and so ends only
// the action that asked.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/config_tables.h"
#include "foundation/config/game_value_rows.h"
#include "foundation/config/guide_data_rows.h"
#include "foundation/core/link_census.h"
#include "platform/tables/table_store.h"

namespace wex {

// The gem colours of the dividend-gem draw.
enum class DiamondsType { cyan = 1, purple = 2, yellow = 3, red = 4, blue = 5 };

// Readers of the saved progress (GameData) and of the running level (GameManager).
struct LevelProgressSource {
    std::function<int()> UnlockLevel;                // highest unlocked level
    std::function<std::vector<int>()> TicketLevel;   // levels that still pay a lottery ticket
    std::function<std::vector<int>()> NeedGudieMap;  // levels that still show the map guide
    std::function<std::vector<int>()> GemLevel;      // gem levels
    std::function<int()> CurrentLevel;               // the level being played

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(wex::LinkCensus& c) const {
        WEX_LINK(c, UnlockLevel);
        WEX_LINK(c, TicketLevel);
        WEX_LINK(c, NeedGudieMap);
        WEX_LINK(c, GemLevel);
        WEX_LINK(c, CurrentLevel);
    }
};

class TableMgr {
public:
    // Star-bar fill at score 0 and at FullMarks or above.
    static constexpr float kStarBarEmpty = 0.1f;
    static constexpr float kStarBarFull = 0.66f;

    explicit TableMgr(const std::filesystem::path& tablesRoot = ConfigTablesRoot());

    // Loads the store (all sheets).
    void Init();
    const TableStore& tableStore() const { return store_; }

    void SetProgress(LevelProgressSource source) { progress_ = std::move(source); }
    const LevelProgressSource& progress() const { return progress_; }

    // The row of the level being played, set by GetScoreTable; none until the first level loads.
    std::shared_ptr<const StarScore> star;

    // Sets `star` to the level's row (none when the level has no row).
    void GetScoreTable(int level);
    // The level's row, or none; `star` is left alone.
    std::shared_ptr<const StarScore> GetScore(int level) const;
    // 0.1 at score 0, 0.66 at star->FullMarks() and above, linear between. A FullMarks of 0
    // reads as full for any positive score. Raises when no level has been loaded.
    float GetStarPro(int nowScore) const;
    // star->diamond() when passed, else star->OneDiamond(). Raises when no level has been loaded.
    int GetDiamondNum(bool isPassed) const;

    // The levels whose row has raffle = 1, ascending.
    std::vector<int> InitTicketLevel() const;
    // The levels whose row has money = 1, ascending.
    std::vector<int> InitMoneyLevel() const;
    // The levels whose row has gem = 1, ascending.
    std::vector<int> InitGemData() const;
    // The first saved ticket level above the unlocked level (list order); 0 when there is none.
    int GetTickLevel() const;
    bool IsColorGem(int Level) const;

    // Whether the level still shows its map guide.
    bool NeedMapGuide(int level) const;
    // The current level's guide: picture names (under "UI/Texture/Gudie/") and text.
    // Raise when the current level has no Guide row.
    std::string GuideImg1() const;
    std::string GuideImg2() const;
    std::string GuideDes() const;
    // The ID of every Guide row, in sheet order.
    std::vector<int> GuideData() const;

    // A gem colour drawn by the Share weights; `range(a, b)` is a uniform integer in [a, b)
    // (the seeded random service's Range). Rows of unknown gem names are passed over;
    // cyan when nothing matches or the weights add up to nothing.
    DiamondsType GetGemColor(const std::function<int(int, int)>& range) const;

private:
    const Guide& currentGuide() const;
    const StarScore& loadedStar(const char* what) const;
    std::vector<int> levelsWhere(bool (*marked)(const StarScore&)) const;

    TableStore store_;
    LevelProgressSource progress_;
};

}  // namespace wex
