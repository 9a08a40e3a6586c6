/*
 * Keeps the player's cat-task progress, limits how many cats a level drops, and signals when a
 * task can be claimed. The record is loaded or created with the manager and written back by
 * SaveData. Level counters live only in memory and restart in InitLevel. Other layers reach the
 * daily reset, level start and drops through the links set at the end.
 */
#include "activities/cat/cat_manager.h"

#include "activities/cat/cat_panel.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "screens/hud/game_panel.h"

#include <algorithm>
#include <string>

#include "foundation/config/cat_rows.h"
#include "foundation/config/config_tables.h"
#include "foundation/core/xdebug.h"
#include "gameplay/level/board_links.h"
#include "gameplay/pieces/cat_ball.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "platform/core/log.h"
#include "platform/storage/record_store.h"

namespace wex {
namespace {

std::unique_ptr<CatManager>& slot() {
    static std::unique_ptr<CatManager> instance;
    return instance;
}

}  // namespace

CatManager& CatManager::Instance() {
    if (!slot()) slot() = std::make_unique<CatManager>();
    return *slot();
}

// References obtained from Instance() dangle after this; the next Instance() call builds a new
// manager, which reads the record again.
void CatManager::Depose() {
    slot().reset();
}

CatManager::CatManager() : store(MakeConfigStore()) {
    LevelCat = kLevelCats;
    store.Load();
    RecordStore& records = RecordStore::current();
    // A saved record wins outright: the sheet's rows are copied into the queue only when there is
    // none, and the new record is saved at once.
    if (auto saved = records.TryLoad<CatData>(kRecordKey)) {
        catData = std::move(*saved);
        return;
    }
    catData = CatData{};
    for (const auto& row : store.GetList<TaskGet>()) catData.taskGets.push_back({row->ID(), row->GetM()});
    SaveData();
}

void CatManager::InitLevel() {
    NowCatNum = 0;
    LevelCat = kLevelCats;
}

bool CatManager::MayDropCats() const {
    return DataManager::Instance().data.UnlockLevel >= 2 && LevelCat > 0 && catData.now[1] <= kTask2Target;
}

void CatManager::CreatCat() {
    if (!MayDropCats()) return;
    for (int i = 0; i < kDropsPerCall; ++i) {
        if (NowCatNum > kMaxOnBoardBeforeDrop) return;
        // Both counters change only after a successful drop, and the first failure ends the call.
        if (!dropCat()) return;
        NowCatNum += 1;
        LevelCat -= 1;
    }
}

bool CatManager::dropCat() {
    return CatBall::DropOne();
}

// True while a task has reached its target and is still unclaimed.
bool CatManager::TaskReady() const {
    return (catData.now[0] >= kTask1Target && !catData.IsGet[0]) ||
           (catData.now[1] >= kTask2Target && !catData.IsGet[1]);
}

void CatManager::CanGet(bool ShowpAGE) {
    GameManager& gm = GameManager::Instance();
    if (gm.OverGame) return;
    // The HUD may be absent, hence the null checks; the popup does not depend on it.
    GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
    if (!TaskReady()) {
        if (hud) hud->IsShowCatTip(false);
        return;
    }
    // The panel opens by itself once per run; later ready tasks only light the tip.
    if (gm.canShowCat && ShowpAGE) {
        gm.canShowCat = false;
        UIManager::Instance().ShowPopUp<CatPanel>("");
    }
    if (hud) hud->IsShowCatTip(true);
}

void CatManager::SaveData() {
    RecordStore::current().Save(kRecordKey, catData);
}

void CatManager::DailyReset(const DateTime& now) {
    // Only a later day resets: a clock set back to an earlier day must not hand out that day's
    // claims a second time (the stored day stays until the clock passes it again).
    if (now.Date() <= catData.Day.Date()) return;
    catData.Day = now;
    catData.now = {0, 0};
    if (!catData.taskGets.empty()) {
        XDebug::LogError(" CatManager.Instance.catData.GetTimes" + std::to_string(catData.GetTimes));
        // Entries paid during the day leave the queue here. GetTimes 2 with five entries leaves
        // three; GetTimes 4 with three empties it. The clamp to zero matters because a negative
        // count cast to size_t would be huge and clear the whole queue.
        auto paid = static_cast<std::size_t>(std::max(0, catData.GetTimes));
        auto drop = std::min(paid, catData.taskGets.size());
        catData.taskGets.erase(catData.taskGets.begin(), catData.taskGets.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    // Must follow the erase, which needs the old count.
    catData.GetTimes = 0;
    catData.IsGet = {false, false};
    SaveData();
}

// Each lambda looks the manager up when called, so the links stay valid across Depose.
void installCatLinks() {
    ProgressLinks::Get().catDailyReset = [](const DateTime& now) { CatManager::Instance().DailyReset(now); };
    BoardLinks::Get().catInitLevel = [] { CatManager::Instance().InitLevel(); };
    BoardLinks::Get().catCreateCat = [] { CatManager::Instance().CreatCat(); };
}

}  // namespace wex
