// GamePanel's charged-skill energy bar: GameManager.EliminatPower out of kFullEnergy, shown from
// unlocked level 6 on. A full bar empties and sends a magic bottle flying onto the board.
#include <algorithm>

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "platform/ui/particle_effect.h"
#include "screens/hud/game_panel.h"

namespace tween = wex::tween;

// Maps a power linearly onto the marker's height. Half of kFullEnergy gives the point midway
// between kMarkerEmpty and kMarkerFull, and the clamp holds powers below 0 or above kFullEnergy at
// the ends.
float GamePanel::energyMarkerY(int power) {
    // The cast comes before the division; a whole-number division would give 0 for every power
    // short of full.
    const float t = std::clamp(static_cast<float>(power) / kFullEnergy, 0.0f, 1.0f);
    return kMarkerEmpty + (kMarkerFull - kMarkerEmpty) * t;
}

// The bar is the parent of the fill image, so it is null while the image is unbound and callers
// must check.
wex::Transform* GamePanel::energyBar() const {
    wex::Image* fill = EnergImg.get();
    return fill ? fill->transform().parent() : nullptr;
}

// SHOW turns away changes while a spent bar is being played out, so a second bottle cannot start
// before the first has landed.
void GamePanel::OnEliminatPower(int a) {
    if (!level.UnlockLevel || level.UnlockLevel() < kEnergyFromLevel || SHOW || overGame()) return;
    ShowEnergy(a);
    if (a >= kFullEnergy) SpendFullBar();
}

void GamePanel::ShowEnergy(int a) {
    if (wex::RectTransform* marker = EnergyPro.get())
        tween::anchorPosY(*marker, energyMarkerY(a), 1.0f).setEase(wex::Ease::InOutBack).setDelay(0.8f);
    wex::Transform* bar = energyBar();
    if (wex::Image* fill = EnergImg.get()) {
        const float to = std::clamp(static_cast<float>(a) / kFullEnergy, 0.0f, 1.0f);
        // The bar may be destroyed before the fill ends, so the callback holds a checked reference
        // instead of the pointer.
        wex::Ref<wex::Transform> barRef(bar);
        tween::fill(*fill, to, 1.0f).setEase(wex::Ease::InOutBack).setDelay(0.5f).onComplete([barRef] {
            wex::Transform* b = barRef.get();
            if (!b) return;
            if (b->childCount() > 1)
                if (auto* particles = b->child(1)->GetComponent<wex::ParticleEffect>()) particles->play();
            // The pulse lasts 0.57 s and ends at scale 1.0, so repeated gains do not leave the bar
            // resized.
            tween::sequence(b->world())
                .append(tween::scale(*b, 0.85f, 0.1f).setEase(wex::Ease::Linear))
                .append(tween::scale(*b, 1.1f, 0.2f).setEase(wex::Ease::Linear))
                .append(tween::scale(*b, 0.9f, 0.2f).setEase(wex::Ease::Linear))
                .append(tween::scale(*b, 1.0f, 0.07f).setEase(wex::Ease::Linear))
                .setTarget(*b);
        });
    }
}

void GamePanel::SpendFullBar() {
    // The bar shows the emptying before SHOW is set: these tweens toward empty start after the
    // ones toward full and so prevail. The counter delivers the 0 to its subscribers only once
    // this handler has returned, when SHOW keeps this panel from showing it twice.
    if (auto* power = level.EliminatPower ? level.EliminatPower() : nullptr) power->set(0);
    if (!SHOW) ShowEnergy(0);
    SHOW = true;
    wex::Transform* bar = energyBar();
    wex::RectTransform* barRect = bar ? bar->gameObject().rectTransform() : nullptr;
    // The bar jumps to (200, 200) and, through the last tween below, glides home to (0, 0) between
    // 0.5 s and 1.5 s.
    if (barRect) barRect->setAnchoredPosition(wex::Vec2{200, 200});
    FlyMagicBottle();
    wex::Ref<GamePanel> self(this);
    wex::Ref<wex::Transform> barRef(bar);
    // This timer alone clears SHOW, and it does not depend on the bottle: the bar unlocks even
    // when FlyMagicBottle returns early.
    wex::timers(world()).after(kBottleFlight, [self, barRef] {
        if (wex::Transform* b = barRef.get()) b->gameObject().SetActive(true);
        if (GamePanel* p = self.get()) p->SHOW = false;
        AudioMgr::Instance().PlaySFX("瓶子飞");
    });
    if (barRect) tween::anchorPos(*barRect, wex::Vec2{0, 0}, 1.0f).setEase(wex::Ease::InCirc).setDelay(0.5f);
}

void GamePanel::FlyMagicBottle() {
    wex::Button* from = energybtn.get();
    if (!from || !level.RomdRangBallPos) return;
    wex::Transform& flyer = Pool::Instance().Spawn(Pool::PoolName_UI, "MagicUI");
    // The target is random, so it is asked for once and shared by the flight, the landing effect
    // and the bottle.
    const wex::Vec3 t = level.RomdRangBallPos();
    wex::Ref<wex::Transform> flyerRef(&flyer);
    DynamicMgr::Instance().FlyEffectCurveSetParent(
        from->transform().position(), t, flyer, 0, 1.0f, 0.5f, -20.0f, [flyerRef, t] {
            Pool& pool = Pool::Instance();
            pool.SpawnEffect(Pool::Effect_PoolName, "effect_baoxing01", t, 1, 3);
            // The flying icon goes back to the UI pool; the bottle left on the board is a separate
            // object from the prop pool.
            if (wex::Transform* f = flyerRef.get()) pool.Despawn(Pool::PoolName_UI, f);
            wex::Transform& bottle = pool.Spawn(Pool::Prop_PoolName, Pool::MagicBottle);
            bottle.setLocalScale(1.2f);
            bottle.setPosition(t);
            if (level.AdoptMagicBottle) level.AdoptMagicBottle(bottle);
        });
}
