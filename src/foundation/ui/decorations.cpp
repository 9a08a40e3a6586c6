/*
 * Runs the decorations mostly as chains of tweens, where the completion of one step starts the
 * next, so the cycles need no Update; only HuxiScript compares its scale each frame instead. The
 * callbacks hold a wex::Ref and look the component up when they fire, so a chain ends quietly once
 * its component is gone. HorseMove also keeps its tweens, which lets it stop them when it is
 * disabled.
 */
#include <cmath>

#include "foundation/ui/decorations.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

namespace {

// Vector equality within the engine's tolerance (a distance below 1e-5).
bool nearlyEqual(wex::Vec3 p, wex::Vec3 q) {
    // Compares squares to spare the root: 1e-5 squared is 1e-10.
    float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
}

}  // namespace

// ---- HorseMove

void HorseMove::Awake() {
    if (items.empty() || !items.front()) throw wex::GameError("marquee " + gameObject().path() + " has no items");
    wex::RectTransform& first = *items.front().get();
    wex::Image* img = first.GetComponent<wex::Image>();
    if (!img) throw wex::GameError("marquee " + gameObject().path() + ": first item has no image");
    // An item at x 100 with a width of 80 gives an end of 30. This reads the laid-out position, so
    // it has to happen before a tween moves the item.
    end = first.localPosition().x - first.sizeDelta().x + 10;
    wex::RectTransform* last = items.back().get();
    start = (last ? last->localPosition() : first.localPosition()) + wex::Vec3{30, 0, 0};
}

void HorseMove::OnEnable() {
    // Sized first, because run(i) writes into tweens[i].
    tweens.assign(items.size(), wex::Tween{});
    for (std::size_t i = 0; i < items.size(); ++i) run(i);
}

void HorseMove::OnDisable() {
    // A marquee enabled again starts afresh instead of running two tweens per item.
    for (auto& tw : tweens) tw.kill();
}

void HorseMove::run(std::size_t i) {
    wex::RectTransform* item = items[i].get();
    // Also keeps the division below from a speed of zero.
    if (!item || speed <= 0) return;
    // Taken from the distance left, so the pace stays equal on short and long runs: from x 330 to
    // 30 at speed 100 takes 3 s. An item already past the end gives a negative time, which is
    // raised to 0.
    float seconds = (item->localPosition().x - end) / speed;
    tweens[i] = wex::tween::localMoveX(*item, end, std::max(seconds, 0.0f))
                    .setEase(wex::Ease::Linear)
                    .onComplete([owner = wex::Ref<HorseMove>(this), i] {
                        HorseMove* me = owner.get();
                        if (!me || i >= me->items.size()) return;
                        // Must come before run(i), which measures its time from the current
                        // position.
                        if (wex::RectTransform* it = me->items[i].get()) it->setLocalPosition(me->start);
                        me->run(i);
                    });
}

// ---- HuangdongScript

wex::Transform& HuangdongScript::target() {
    return t ? static_cast<wex::Transform&>(*t.get()) : transform();
}

void HuangdongScript::Start() {
    wex::tween::shakeScale(target(), 6.0f, 0.15f, 2, 20, true).setLoops(-1, wex::LoopType::Yoyo);
}

void HuangdongScript::toRig() {
    wex::tween::scale(target(), wex::Vec3{0.8f, 0.9f, 1}, 1.0f).onComplete([owner = wex::Ref<HuangdongScript>(this)] {
        if (auto* me = owner.get()) me->toLef();
    });
}

void HuangdongScript::toLef() {
    wex::tween::scale(target(), wex::Vec3{0.9f, 0.8f, 1}, 1.0f).onComplete([owner = wex::Ref<HuangdongScript>(this)] {
        if (auto* me = owner.get()) me->toNor();
    });
}

void HuangdongScript::toNor() {
    wex::tween::scale(target(), wex::Vec3{1, 1, 1}, 0.5f).onComplete([owner = wex::Ref<HuangdongScript>(this)] {
        if (auto* me = owner.get()) me->toRig();
    });
}

// ---- HuxiScript

void HuxiScript::Start() {
    isBig = true;
    a = {s, s, s};
}

void HuxiScript::Update() {
    wex::Transform& tr = transform();
    // isBig means that growing comes next. It flips when a tween starts, so no second tween starts
    // while the scale is on its way.
    if (isBig && nearlyEqual(tr.localScale(), b)) {
        wex::tween::scale(tr, s, s);
        isBig = false;
    } else if (!isBig && nearlyEqual(tr.localScale(), a)) {
        wex::tween::scale(tr, 1.0f, 1.0f);
        isBig = true;
    }
}

// ---- YaoBaiScript

void YaoBaiScript::Start() {
    // Both goals are measured from this position, so repeated cycles don't drift; it must be set
    // before ToUp.
    InitY = transform().localPosition();
    t = gameObject().rectTransform();
    ToUp();
    wex::log::info("开始摇摆");
}

void YaoBaiScript::ToUp() {
    wex::tween::localMove(transform(), InitY + wex::Vec3{0, addValue, 0}, 3.0f)
        .setEase(wex::Ease::OutBack)
        .onComplete([owner = wex::Ref<YaoBaiScript>(this)] {
            if (auto* me = owner.get()) me->ToDown();
        });
}

void YaoBaiScript::ToDown() {
    wex::tween::localMove(transform(), InitY, 3.0f).onComplete([owner = wex::Ref<YaoBaiScript>(this)] {
        if (auto* me = owner.get()) me->ToUp();
    });
}

void YaoBaiScript::toRig() {
    wex::tween::localRotate(transform(), 10.0f, time).onComplete([owner = wex::Ref<YaoBaiScript>(this)] {
        if (auto* me = owner.get()) me->toLef();
    });
}

void YaoBaiScript::toLef() {
    wex::tween::localRotate(transform(), -10.0f, time).onComplete([owner = wex::Ref<YaoBaiScript>(this)] {
        if (auto* me = owner.get()) me->toRig();
    });
}
