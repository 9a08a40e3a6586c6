/*
 * Start leaves an endless pulse running; Update halves the gap to a live target each frame, 8
 * units to 4 to 2.
 */
#include "gameplay/props/airbubble_hand_follow.h"

#include "platform/tween/tweens.h"

namespace wex {

void AirbubbleHandFollow::Start() {
    tween::scale(transform(), kPulseScale, kPulseSeconds).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
}

void AirbubbleHandFollow::Update() {
    if (Transform* t = target.get()) transform().setPosition((transform().position() + t->position()) * 0.5f);
}

}  // namespace wex
