// The level map while the player scrolls: one frame of the main screen (the map, its scroll view,
// the counters) with the content moved 40 units further (back and forth over three pages), on the real boot with the player far
// into the game. The map keeps two page objects whatever the number of levels, so the frame
// should not grow with it: the same frame is measured with 50, 500 and 5,000 levels unlocked.
// Each run checks that it scrolled through page boundaries (pages were re-targeted) and that the
// map holds the levels its name claims.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <optional>
#include <stdexcept>

#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/core/log.h"
#include "platform/storage/record_store.h"
#include "screens/hud/game_panel.h"
#include "screens/main/main_panel.h"
#include "screens/map/infinite_scroll_view.h"

namespace {

using namespace wex;

void BM_MapScrollFrame(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wex-bench-map-" + std::to_string(::getpid()) + "-" + std::to_string(levels));
    std::filesystem::create_directories(dir);
    {
        RecordStore store(dir);
        GameData saved;
        saved.UnlockLevel = levels;
        saved.FristJoinGame = false;
        saved.levelStar.assign(static_cast<std::size_t>(levels), 2);
        saved.levelStar.back() = 0;
        for (int l = 3; l < levels; l += 5) saved.TicketLevel.push_back(l);
        store.Save(DataManager::GameDataPath, saved);
    }
    {
        World world;
        app::MainSceneBoot boot(world, {.seed = 1, .dataDir = dir});
        world.runFor(2);
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        if (!hud || !hud->nextBtn) throw std::runtime_error("no HUD to leave the level from");
        hud->nextBtn->onClick().invoke();
        world.runFor(1);
        InfiniteScrollView* map = InfiniteScrollView::Live();
        if (!map || !map->content) throw std::runtime_error("the main screen has no map");
        RectTransform& content = *map->content.get();
        const int firstHead = map->headIndex;
        const float top = content.anchoredPosition().y;
        float step = 40;  // toward lower levels first: the map ends 18 levels above the unlocked one
        int turns = 0, retargets = 0;
        for (auto _ : state) {
            const int head = map->headIndex;
            Vec2 p = content.anchoredPosition();
            // Back and forth over three pages, so the map keeps re-targeting its page objects.
            if (p.y > top + 3 * map->pitch() || p.y < top) step = -step, ++turns;
            content.setAnchoredPosition({p.x, p.y + step});
            world.tick();
            if (map->headIndex != head) ++retargets;
        }
        if (map->OneLevelNum <= 0 || map->levelOf(map->pageOf(levels), 0) + map->OneLevelNum < levels)
            state.SkipWithError("the map does not reach the unlocked level");
        if (state.iterations() > 200 && retargets == 0)
            state.SkipWithError("the scroll never crossed a page");
        (void)firstHead;
        state.counters["levels"] = levels;
        state.counters["pages"] = static_cast<double>(map->dataList.size());
        state.counters["retargets"] = retargets;
    }
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_MapScrollFrame)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    wex::log::setEnabled(false);  // the map logs each page it re-targets
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
