/*
 * Plays the drawn capsule's run and then reveals the prize ball, as two tweens chained by
 * completion callbacks. Start must have stored `starPos` before a run ends.
 */
#include "activities/twisted/check_ball.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"

void CheckBall::Start() {
    if (wex::Image* b = ball.get()) b->gameObject().SetActive(false);
    starPos = transform().localPosition();
}

void CheckBall::Moving(int type) {
    const std::string sprite = "Ball/" + std::to_string(type);
    // The sprites are set before the path test, so with no path the pictures still change but
    // nothing moves or fades in.
    if (auto* own = GetComponent<wex::Image>()) own->setSprite(sprite);
    if (wex::Image* b = ball.get()) b->setSprite(sprite);
    if (paths.empty()) return;
    wex::Ref<CheckBall> self(this);
    wex::tween::localPath(transform(), paths, kRunSeconds, wex::PathType::Linear, 10)
        .setEase(wex::Ease::Linear)
        .onComplete([self] {
            CheckBall* c = self.get();
            if (!c) return;
            c->transform().setLocalPosition(c->starPos);
            wex::Image* b = c->ball.get();
            if (!b) return;
            // Made transparent before it is activated, otherwise the ball would flash at its old
            // opacity before fading in.
            wex::Color col = b->color();
            col.a = 0;
            b->setColor(col);
            b->gameObject().SetActive(true);
            wex::Ref<wex::Image> ballRef(b);
            wex::tween::fade(*b, 1.0f, kFadeSeconds).onComplete([ballRef] {
                if (wex::Image* done = ballRef.get()) done->gameObject().SetActive(false);
            });
        });
}
