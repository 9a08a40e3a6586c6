/*
 * Shows groups of bubbles that drift until one is tapped. Init opens the gate after a random wait;
 * ShowAirBubble then takes hidden bubbles or makes new ones, places them in a row and starts each
 * on a chain of moves, where the end of one leg starts the next. Hiding breaks that chain and
 * leaves the bubbles in the shared list for reuse.
 */
#include "gameplay/props/air_bubble_control.h"

#include <algorithm>
#include <cmath>

#include "gameplay/props/airbubble_hand_follow.h"
#include "platform/assets/template_library.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"

namespace wex {

void AirBubbleControl::Init() {
    canShow_ = false;
    // Each Init takes a new serial, and its timer opens the gate only if that serial is still the
    // latest. A timer left from an earlier Init therefore cannot cut the new wait short.
    const std::uint64_t serial = ++initSerial_;
    World& world = World::current();
    const int wait = world.service<Random>().Range(kFirstWaitMin, kFirstWaitMax + 1);
    timers(world).after(wait, [serial] {
        AirBubbleControl& me = Instance();
        if (me.initSerial_ == serial) me.canShow_ = true;
    });
}

bool AirBubbleControl::IsHaveRedShowing() const {
    return std::any_of(bubbles_.begin(), bubbles_.end(), [](const Ref<Transform>& b) {
        return b && b->gameObject().activeSelf();
    });
}

void AirBubbleControl::ShowAirBubble(int numbers, Transform& parent) {
    if (!canShow_ || IsHaveRedShowing()) return;
    // Bubbles destroyed with their parent leave empty references behind; they are dropped here so
    // the list does not grow with dead entries.
    std::erase_if(bubbles_, [](const Ref<Transform>& b) { return !b; });
    std::vector<Transform*> taken;
    for (int i = 0; i < numbers; ++i) {
        Transform* bubble = takeBubble(parent, taken);
        // A template that cannot be made ends the call: bubbles already placed keep drifting, but
        // no hand is shown.
        if (!bubble) return;
        taken.push_back(bubble);
        bubble->gameObject().SetActive(true);
        // Bubble 0 starts at x = 500, bubble 1 at 700, bubble 2 at 900.
        bubble->setLocalPosition(Vec3{static_cast<float>(i) * kGapX + kStartX, kStartY, 0});
        sendOn(*bubble);
    }
    if (canvas && !taken.empty()) {
        const int pick = World::current().service<Random>().Range(0, static_cast<int>(taken.size()));
        guideTo(*taken[static_cast<std::size_t>(pick)]);
    }
}

Transform* AirBubbleControl::takeBubble(Transform& parent, std::vector<Transform*>& taken) {
    for (const Ref<Transform>& b : bubbles_) {
        Transform* t = b.get();
        if (t && !t->gameObject().activeSelf() && std::find(taken.begin(), taken.end(), t) == taken.end()) return t;
    }
    GameObject* made = World::current().service<TemplateLibrary>().instantiate(kBubbleResource, &parent.gameObject());
    if (!made) return nullptr;
    // Wired once, when the bubble is made: any bubble's tap hides them all.
    if (auto* button = made->GetComponent<Button>()) button->onClick().addListener([] { Instance().hideAll(); });
    bubbles_.push_back(&made->transform());
    return &made->transform();
}

void AirBubbleControl::sendOn(Transform& bubble) {
    const Vec3 at = bubble.localPosition();
    // A bubble at exactly x = 0 goes right, to 300.
    const float x = at.x > 0 ? -kTurnX : kTurnX;
    const float y = World::current().service<Random>().Range(-kMaxY, kMaxY);
    const float dx = x - at.x, dy = y - at.y;
    // Time follows distance, so the speed is the same on every leg: from (500, -300) to (-300,
    // 300) is 1000 units, which takes 10 s.
    const float seconds = std::sqrt(dx * dx + dy * dy) / kSpeed;
    tween::localMove(bubble, Vec3{x, y, at.z}, seconds)
        .setEase(Ease::Linear)
        .onComplete([b = Ref<Transform>(&bubble)] {
            Transform* t = b.get();
            if (t && t->gameObject().activeSelf()) Instance().sendOn(*t);
        });
}

void AirBubbleControl::hideAll() {
    for (const Ref<Transform>& b : bubbles_) {
        Transform* t = b.get();
        if (!t) continue;
        // Stopped before hiding, so that a hidden bubble does not drift on and a reused one does
        // not have an old move pulling against its new one.
        tween::killTweensOf(*t);
        t->gameObject().SetActive(false);
    }
}

void AirBubbleControl::guideTo(Transform& bubble) {
    Transform* under = canvas.get();
    if (!under) return;
    World& world = World::current();
    GameObject* hand = world.service<TemplateLibrary>().instantiate(kHandResource, &under->gameObject());
    if (!hand) return;
    hand->GetOrAddComponent<AirbubbleHandFollow>().target = &bubble;
    // Held by reference because the canvas may take the hand down with it before the time is up.
    timers(world).after(kHandSeconds, [h = Ref<GameObject>(hand)] {
        if (GameObject* g = h.get()) g->world().destroy(g);
    });
}

}  // namespace wex
