// The hit of the special pieces a clear touched (0.25 s after a tap, after every area clear and
// after a blast): each kind takes its hit, cleared fixed pieces are refilled as themselves, soda
// cans raise the water and special drops that left are topped up.
#include <any>
#include <string>
#include <utility>

#include "foundation/core/event_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/game_manager_gear.h"
#include "gameplay/progress/data_manager.h"
#include "platform/scene/game_object.h"

namespace wex {

namespace {

constexpr std::string_view kCornKernelKey = "CornKernel_Default";
constexpr std::string_view kPopCornKey = "PopCorn_Default";

}  // namespace

// What the special hit gathers while it runs over the list.
struct GameManager::HitTally {
    // Fixed pieces whose clear started, by piece key in the order first met: the kind and colour
    // of the first such piece and how many there were.
    KeyedList<WillDown> fixedCleared;
    int sodaCans = 0;
    bool topUp = false;  // a special drop left: top the special pieces up again
};

int pieceGearOf(const Ball& piece) {
    const auto* geared = dynamic_cast<const GearedPiece*>(&piece);
    return geared ? geared->pieceGear() : 1;
}

void GameManager::ElimintNoColorlBall() {
    willDowns.clear();
    Dye.clear();
    order = 0;
    // Taken out of the list before the hits: a hit that touches further pieces (or runs another
    // pass) lists them for the next pass instead of having them dropped unhit with this one.
    const std::vector<Ref<Ball>> touched = std::exchange(ClickSpecailBall, {});
    HitTally tally;
    int k = 0;
    for (const Ref<Ball>& ref : touched) {
        order = ++k;
        // The handle is pinned to the spawn that was touched: a piece that left meanwhile (and
        // perhaps came back from its pool as another piece) is not hit.
        if (Ball* p = ref.get()) hitSpecial(*p, k, tally);
    }
    refillFixedCleared(tally.fixedCleared);
    if (tally.sodaCans > 0) {
        const float rise = (level ? level->riseNum : 0.0f) * static_cast<float>(tally.sodaCans);
        EventManager::Instance().ExecuteEvent(MEventType::WaterMove, {std::any(rise)});
    }
    if (tally.topUp) DownSpecailBall(false);
    if (DataManager::Instance().data.UnlockLevel > 5)
        EliminatPower.set(EliminatPower.value() + static_cast<int>(touched.size()));
}

void GameManager::hitSpecial(Ball& p, int k, HitTally& tally) {
    switch (p.ballType) {
        case BallType::Arrive:
            return;  // the vortex takes no hit
        case BallType::SugarCube:
            if (pieceGearOf(p) != 1) {
                p.Eliminat(1, false);
                return;
            }
            break;  // a last-layer cube takes its turn like any other special piece
        case BallType::Soda:
            ++tally.sodaCans;
            break;
        case BallType::FreezeBall:
            p.Eliminat(1, false);
            return;
        default:
            break;
    }

    const std::string key = p.typeKey;
    if (SpecailBallInfo.contains(key)) {
        // Kernels are counted by their popcorn (below), every other special drop by itself.
        if (key != kCornKernelKey) {
            if (int* n = SpecailBallNum.find(key)) *n -= 1;
            tally.topUp = true;
        }
        p.Eliminat(k, false);
        return;
    }
    if (key == kPopCornKey && SpecailBallInfo.contains(kCornKernelKey)) {
        if (int* n = SpecailBallNum.find(kCornKernelKey)) *n -= 1;
        tally.topUp = true;
        p.Eliminat(k, false);
        return;
    }
    if (!p.gameObject().activeInHierarchy()) return;
    // Read before the hit: a piece may change its kind or go back to its pool while it is hit.
    const BallType kind = p.ballType;
    const SortType colour = p.sort;
    const bool fixed = p.isFix;
    if (p.Eliminat(k + 1, false) == 0 || !fixed) return;
    if (WillDown* w = tally.fixedCleared.find(key))
        w->num += 1;
    else
        tally.fixedCleared.add(key, WillDown(kind, colour, true, 1));
}

void GameManager::refillFixedCleared(const KeyedList<WillDown>& cleared) {
    if (!level) return;
    for (const auto& [key, first] : cleared) {
        // A fixed kernel is not refilled: kernels come out of popcorn, so a fixed popcorn that
        // leaves comes back as kernels.
        if (first.type == BallType::CornKernel) continue;
        const BallType kind = first.type == BallType::PopCorn ? BallType::CornKernel : first.type;
        WillDown w(kind, first.color, true, first.num);
        for (const BallWeights& e : level->ballWeights)
            if (e.ballType == w.type) w.Gern = e.Gern;  // the last entry of the kind gives the layers
        willDowns.push_back(w);
        // Each record is queued once: queueing the whole list again for every key would drop the
        // earlier keys' pieces twice and grow a fixed supply.
        ByFixAddBatch({w}, 0);
        if (const DownRang* r = rangeFor(level->fallAllBall)) CreateBall(r->downInterval, true);
    }
}

}  // namespace wex
