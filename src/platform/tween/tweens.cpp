/*
 * Builds tweens for transforms by pairing a getter and a setter with a core and handing it to the
 * tween service of the target's own world. Plain values go through property(), while rotations,
 * shakes and paths go through adopt(), which fills in the length and target that makeProperty()
 * sets for the others. The lambdas hold a raw pointer to the transform; the pinned target is what
 * stops the timeline from calling them once the transform is gone.
 */
#include "platform/tween/tweens.h"

#include <algorithm>

namespace wex::tween {
namespace {

Micros lengthOf(float seconds) {
    // Negative times become zero. A tween of zero length shows its end value in the first step
    // after its delay, because showLocal() then takes the progress as 1.
    return std::max<Micros>(secondsToMicros(seconds), 0);
}

template <class V>
Tween property(Transform& t, std::function<V()> get, std::function<void(V)> set, V end, float seconds) {
    // V is named explicitly because the lambdas passed in are not std::function objects, so it
    // could not be deduced from them.
    return detail::makeProperty<V>(tweens(t.world()), &t, std::move(get), std::move(set), end, seconds);
}

Tween adopt(Transform& t, std::shared_ptr<wex::detail::TweenCore> core, float seconds) {
    // Length and target are filled in before add(), which takes over the core; the pointer is
    // empty after the move.
    core->duration = lengthOf(seconds);
    // Pinned to the current spawn, so a pooled object that is handed out again is not moved by a
    // tween from its earlier life.
    core->target = Ref<Component>::pinned(&t);
    core->hasTarget = true;
    return tweens(t.world()).add(std::move(core));
}

Tween rotation(Transform& t, bool local, float degrees, float seconds, RotateMode mode) {
    Transform* p = &t;
    // The local flag is captured by value and chooses between world and local angle on each call,
    // so one core type serves both forms.
    std::function<float()> get = [p, local] { return local ? p->localRotation() : p->rotation(); };
    std::function<void(float)> set = [p, local](float d) {
        local ? p->setLocalRotation(d) : p->setRotation(d);
    };
    return adopt(t,
                 std::make_shared<wex::detail::RotationCore>(std::move(get), std::move(set), degrees, mode),
                 seconds);
}

Tween shake(Transform& t, float seconds, wex::detail::Vec3Getter get, wex::detail::Vec3Setter set,
            ShakeSettings s) {
    // The core also receives the service, whose randomRange() supplies seeded swings.
    return adopt(
        t, std::make_shared<wex::detail::ShakeCore>(tweens(t.world()), std::move(get), std::move(set), s),
        seconds);
}

ShakeSettings shakeSettings(Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // Filled by position, so the order here must match the fields of ShakeSettings.
    return {strength, vibrato, randomness, fadeOut};
}

}  // namespace

Tween move(Transform& t, Vec3 to, float seconds) {
    Transform* p = &t;
    return property<Vec3>(
        t, [p] { return p->position(); }, [p](Vec3 v) { p->setPosition(v); }, to, seconds);
}

Tween move(Transform& t, Vec2 to, float seconds) {
    Transform* p = &t;
    // Only x and y are read and interpolated; z is no part of the tween's value.
    return property<Vec2>(
        t, [p] { return p->position().xy(); }, [p](Vec2 v) { p->setPosition(v); }, to, seconds);
}

Tween moveX(Transform& t, float x, float seconds) {
    Transform* p = &t;
    return property<float>(
        t, [p] { return p->position().x; },
        [p](float v) {
            // The position is read again on each write, so only x is replaced and other tweens may
            // drive the remaining axes. From (1, 2, 0), with moveX to 5 and moveY to 8 both linear
            // and halfway, the first writes (3, 2, 0) and the second (3, 5, 0).
            Vec3 q = p->position();
            q.x = v;
            p->setPosition(q);
        },
        x, seconds);
}

Tween moveY(Transform& t, float y, float seconds) {
    Transform* p = &t;
    return property<float>(
        t, [p] { return p->position().y; },
        [p](float v) {
            // Fetched at write time, not when the tween starts; a stored copy would undo what a
            // moveX made in the same frame.
            Vec3 q = p->position();
            q.y = v;
            p->setPosition(q);
        },
        y, seconds);
}

Tween localMove(Transform& t, Vec3 to, float seconds) {
    Transform* p = &t;
    return property<Vec3>(
        t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); }, to, seconds);
}

Tween localMove(Transform& t, Vec2 to, float seconds) {
    Transform* p = &t;
    return property<Vec2>(
        t, [p] { return p->localPosition().xy(); }, [p](Vec2 v) { p->setLocalPosition(v); }, to, seconds);
}

Tween localMoveX(Transform& t, float x, float seconds) {
    Transform* p = &t;
    return property<float>(
        t, [p] { return p->localPosition().x; },
        [p](float v) {
            // Read and write both use local coordinates. Mixing in the world position would shift
            // the object whenever its parent is not at the origin.
            Vec3 q = p->localPosition();
            q.x = v;
            p->setLocalPosition(q);
        },
        x, seconds);
}

Tween localMoveY(Transform& t, float y, float seconds) {
    Transform* p = &t;
    return property<float>(
        t, [p] { return p->localPosition().y; },
        [p](float v) {
            // Keeps the local x and z of this moment, so a localMoveX on the same transform can
            // run alongside.
            Vec3 q = p->localPosition();
            q.y = v;
            p->setLocalPosition(q);
        },
        y, seconds);
}

Tween anchorPos(RectTransform& t, Vec2 to, float seconds) {
    RectTransform* p = &t;
    return property<Vec2>(
        t, [p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->setAnchoredPosition(v); }, to, seconds);
}

Tween anchorPosX(RectTransform& t, float x, float seconds) {
    RectTransform* p = &t;
    return property<float>(
        t, [p] { return p->anchoredPosition().x; },
        [p](float v) {
            // Takes y from the current anchored position, so a running anchorPosY keeps its
            // progress.
            p->setAnchoredPosition({v, p->anchoredPosition().y});
        },
        x, seconds);
}

Tween anchorPosY(RectTransform& t, float y, float seconds) {
    RectTransform* p = &t;
    return property<float>(
        t, [p] { return p->anchoredPosition().y; },
        [p](float v) {
            // The counterpart for y: x is whatever the position holds now.
            p->setAnchoredPosition({p->anchoredPosition().x, v});
        },
        y, seconds);
}

Tween scale(Transform& t, Vec3 to, float seconds) {
    Transform* p = &t;
    return property<Vec3>(
        t, [p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); }, to, seconds);
}

Tween scale(Transform& t, float to, float seconds) {
    // The three axes get the same end value, so an uneven scale ends even: from (1, 2, 1) to 1.5,
    // a linear tween is at (1.25, 1.75, 1.25) halfway.
    return scale(t, Vec3{to, to, to}, seconds);
}

Tween rotate(Transform& t, float degrees, float seconds, RotateMode mode) {
    return rotation(t, false, degrees, seconds, mode);
}

Tween localRotate(Transform& t, float degrees, float seconds, RotateMode mode) {
    return rotation(t, true, degrees, seconds, mode);
}

Tween shakePosition(Transform& t, float seconds, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    Transform* p = &t;
    // Swings the local position, so the shake is relative to the parent and does not fight a
    // parent that moves.
    return shake(
        t, seconds, [p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); },
        shakeSettings(strength, vibrato, randomness, fadeOut));
}

Tween shakePosition(Transform& t, float seconds, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    // The same strength goes to x, y and z, so depth shakes too; use the Vec3 form with a zero z
    // to keep it still.
    return shakePosition(t, seconds, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween shakeRotation(Transform& t, float seconds, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    Transform* p = &t;
    // The shake core works on Vec3, so the angle travels in z: a rotation of 15 is read as (0, 0,
    // 15), and a strength of 30 becomes (0, 0, 30). The setter uses z alone.
    return shake(
        t, seconds,
        [p] {
            return Vec3{0, 0, p->localRotation()};
        },
        [p](Vec3 v) { p->setLocalRotation(v.z); },
        shakeSettings(Vec3{0, 0, strength}, vibrato, randomness, fadeOut));
}

Tween shakeScale(Transform& t, float seconds, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    Transform* p = &t;
    // The getter and setter are the same pair that scale() uses, so a scale tween on this
    // transform at the same time writes the same value and the later one made wins the frame.
    return shake(
        t, seconds, [p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); },
        shakeSettings(strength, vibrato, randomness, fadeOut));
}

Tween shakeScale(Transform& t, float seconds, float strength, int vibrato, float randomness, bool fadeOut) {
    return shakeScale(t, seconds, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween path(Transform& t, std::vector<Vec3> waypoints, float seconds, PathType type, int resolution) {
    Transform* p = &t;
    // The waypoints are taken by value and moved into the core, so the caller's list need not
    // outlive the call. The current position is supplied by the getter and does not belong in the
    // list.
    return adopt(t,
                 std::make_shared<wex::detail::PathCore>([p] { return p->position(); },
                                                         [p](Vec3 v) { p->setPosition(v); },
                                                         std::move(waypoints), type, resolution),
                 seconds);
}

Tween localPath(Transform& t, std::vector<Vec3> waypoints, float seconds, PathType type, int resolution) {
    Transform* p = &t;
    // Waypoints are in the parent's space here, matching the local getter and setter.
    return adopt(t,
                 std::make_shared<wex::detail::PathCore>([p] { return p->localPosition(); },
                                                         [p](Vec3 v) { p->setLocalPosition(v); },
                                                         std::move(waypoints), type, resolution),
                 seconds);
}

Sequence sequence(World& world) {
    return tweens(world).sequence();
}

int killTweensOf(Component& target, bool complete) {
    // Looks in the target's own world, where the functions above register their tweens. A tween
    // made by to() in another world is not found, even if setTarget() names this component.
    return tweens(target.world()).killTweensOf(target, complete);
}
int pauseTweensOf(Component& target) {
    // Reaches only tweens that run on their own; those inside a sequence follow the sequence and
    // are not counted.
    return tweens(target.world()).pauseTweensOf(target);
}
int playTweensOf(Component& target) {
    return tweens(target.world()).playTweensOf(target);
}

}  // namespace wex::tween
