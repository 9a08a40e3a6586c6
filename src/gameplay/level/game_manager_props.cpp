// Placing a prop on the board: from a large group, the boosters, the bonus phase and the
// restart with a bomb.
#include <algorithm>

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/props/prop_components.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace wex {

namespace {

constexpr double kSpawnEffectSeconds = 3;
constexpr int kBoosterCount = 3;
// Below this unlocked level the boosters stay off the live prop list.
constexpr int kListedBoostersFrom = 5;

// Props placed here are drawn larger than their size's own scale.
float placedScale(Porp_Size s) {
    switch (s) {
        case Porp_Size::小: return 1.17f;
        case Porp_Size::中: return 1.4f;
        default: return 1.6f;
    }
}

}  // namespace

// Every prop placed here is the large horizontal bomb (or, for a reward, the upright one half of
// the time) whatever size and colour the caller names: the group's colour only chose the delay.
Prop* GameManager::CreateProp(Porp_Size /*porp_Size*/, Vec2 orgin, SortType /*sort*/, int Gear, bool reward) {
    registerPropComponents();
    Transform* parent = allBallParent.get();
    if (!parent) {
        log::warning("GameManager.CreateProp: no level is loaded; no prop");
        return nullptr;
    }
    std::string_view name = Pool::HorizontalProp;
    if (reward && random().Range(1, 3) == 1) name = Pool::UprihtProp;
    Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, name);
    t.setParent(parent);
    t.setPosition(Vec3{orgin, 0});
    Prop& prop = t.gameObject().RequireComponent<Prop>();
    prop.SizeType = Porp_Size::大;
    prop.Init(PropInit{Porp_Size::大, Gear});
    t.setLocalScale(placedScale(prop.SizeType));
    t.setPosition(Vec3{orgin, 0});
    Pool::Instance().SpawnEffectByParent(Pool::Effect_PoolName, Pool::PropSpawn, t, Vec3{}, 1, kSpawnEffectSeconds);
    AudioMgr::Instance().PlaySFX("技能生成");
    return &prop;
}

void GameManager::BegInCreateProp(const std::vector<bool>& isUse) {
    GameData& data = DataManager::Instance().data;
    const int n = std::min(static_cast<int>(isUse.size()), kBoosterCount);
    for (int i = 0; i < n; ++i) {
        if (!isUse[static_cast<std::size_t>(i)]) continue;
        int& stock = data.BombProp[static_cast<std::size_t>(i)];
        if (stock <= 0) {
            // Never placed for free nor left owing: the stock is not taken below zero.
            log::warning("GameManager.BegInCreateProp: booster {} has no stock; not placed", i);
            continue;
        }
        stock -= 1;
        CreateProp(Porp_Size::大, RomdDownPos(), SortType::Red, i + 1, false);
    }
    // Below level 5 the live list is emptied once the boosters are down; they come before the
    // first tap, so nothing else is on it yet. Off the
    // list they still take taps, chain and fuse (a fused one registers again); the sweep line
    // and the level's end take them off the board.
    if (data.UnlockLevel < kListedBoostersFrom) PropManger::Instance().allProp.clear();
}

}  // namespace wex
