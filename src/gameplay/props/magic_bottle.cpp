#include "gameplay/props/magic_bottle.h"

#include <algorithm>
#include <string>

#include "bridge/umeng_dis_mgr.h"
#include "foundation/audio/audio_mgr.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/assets/component_registry.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"

namespace wex {

void MagicBottle::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    CanFusion = false;
    canTiggle = false;
    if (auto* c = GetComponent<Collider2D>()) c->setEnabled(true);
    timers(world()).after(
        kGlowDelay,
        [self = thisSpawn()] {
            if (Prop* p = self.get())
                if (GameObject* glow = p->gameObject().child(kGlowChild)) glow->SetActive(true);
        },
        spawnAndLevel());
}

void MagicBottle::InitReady() {
    Prop::InitReady();
}

void MagicBottle::OnClick() {
    // A bottle already back in its pool (fired by a tap, then by the level end) fires no more.
    if (!gameObject().activeInHierarchy()) return;
    Prop::OnClick();
    GameManager& gm = GameManager::Instance();
    const int unlocked = DataManager::Instance().data.UnlockLevel;
    if (gm.CurrentLevel == unlocked) UmengDisMgr::Instance().CountOnNumber("dj_magic_use", std::to_string(unlocked));
    AudioMgr::Instance().PlaySFX("使用蓄力技能");
    gm.EMostOfSameColor(transform().position());
    // At the level end the HUD fires every bottle and then empties the list itself.
    if (!gm.OverGame)
        std::erase_if(gm.magicBottles, [self = this](const Ref<Component>& r) { return r.get() == self; });
    Eliminat();
    hideMaskLater(kMaskDelay);
}

void registerMagicBottleComponent() {
    if (ComponentRegistry::has(MagicBottle::kTypeName)) return;
    ComponentRegistry::add<MagicBottle>([](MagicBottle& b, const FieldReader& f) {
        f.read("PropType", b.PropType);
        f.read("SizeType", b.SizeType);
        f.read("Gear", b.Gear);
    });
}

}  // namespace wex
