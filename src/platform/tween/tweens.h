#pragma once
// The tween facility game code calls. Every function makes a tween that advances from the next
// frame, eases with OutQuad unless told otherwise, and returns a handle for chaining settings:
//
//   tween::localMoveY(tr, targetY, 0.75f).onComplete([tip = Ref<Text>(text)] {
//       if (tip) tween::fade(*tip, 0.0f, 0.25f);
//   });
//
// Targets are components; the tween holds them as handles and ends silently once they are gone.
// Colour, alpha and fill tweens accept any component with the matching accessors:
//   Color color() const; void setColor(Color)       (images, texts, sprite renderers)
//   float alpha() const; void setAlpha(float)       (opacity groups)
//   float fillAmount() const; void setFillAmount(float)   (filled images)
#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/world.h"
#include "platform/tween/motion_cores.h"
#include "platform/tween/path_curve.h"
#include "platform/tween/property_tween.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_service.h"

namespace wex::tween {

// Positions (world, local, anchored) and single axes of them. The Vec2 forms keep z.
Tween move(Transform& t, Vec3 to, float seconds);
Tween move(Transform& t, Vec2 to, float seconds);
Tween moveX(Transform& t, float x, float seconds);
Tween moveY(Transform& t, float y, float seconds);
Tween localMove(Transform& t, Vec3 to, float seconds);
Tween localMove(Transform& t, Vec2 to, float seconds);
Tween localMoveX(Transform& t, float x, float seconds);
Tween localMoveY(Transform& t, float y, float seconds);
Tween anchorPos(RectTransform& t, Vec2 to, float seconds);
Tween anchorPosX(RectTransform& t, float x, float seconds);
Tween anchorPosY(RectTransform& t, float y, float seconds);

// Local scale.
Tween scale(Transform& t, Vec3 to, float seconds);
Tween scale(Transform& t, float to, float seconds);

// Rotation about z in degrees (world or local). With setRelative() the angle is an amount to turn
// by, however large (360 turns once); otherwise the rotate mode decides the way.
Tween rotate(Transform& t, float degrees, float seconds, RotateMode mode = RotateMode::Fast);
Tween localRotate(Transform& t, float degrees, float seconds, RotateMode mode = RotateMode::Fast);

// Shakes of the local position, local z rotation or local scale; they end where they started.
// Their swings come from the seeded random draws, so a seed replays them. Linear unless eased.
Tween shakePosition(Transform& t, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakePosition(Transform& t, float seconds, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeRotation(Transform& t, float seconds, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeScale(Transform& t, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween shakeScale(Transform& t, float seconds, float strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// A path from the current position through the waypoints (world or local positions), at even speed.
Tween path(Transform& t, std::vector<Vec3> waypoints, float seconds, PathType type = PathType::CatmullRom,
           int resolution = 10);
Tween localPath(Transform& t, std::vector<Vec3> waypoints, float seconds,
                PathType type = PathType::CatmullRom, int resolution = 10);

// A sequence to fill with append/join/insert.
Sequence sequence(World& world = World::current());

// Kill, pause or resume every tween animating `target`; they return how many were touched.
int killTweensOf(Component& target, bool complete = false);
int pauseTweensOf(Component& target);
int playTweensOf(Component& target);

namespace detail {

template <class G>
using ValueOf = std::decay_t<std::invoke_result_t<G&>>;

template <class V>
Tween makeProperty(TweenService& service, Component* target,
                   typename wex::detail::PropertyCore<V>::Getter get,
                   typename wex::detail::PropertyCore<V>::Setter set, V end, float seconds) {
    auto core = std::make_shared<wex::detail::PropertyCore<V>>(std::move(get), std::move(set), end);
    core->duration = std::max<Micros>(secondsToMicros(seconds), 0);
    if (target) core->target = Ref<Component>::pinned(target), core->hasTarget = true;
    return service.add(std::move(core));
}

}  // namespace detail

// A value read with `get` and written with `set` (float, int, Vec2, Vec3 or Color): the "to"
// tween. Tie it to a component with setTarget() when the setter touches one.
template <class G, class S>
Tween to(World& world, G get, S set, detail::ValueOf<G> end, float seconds) {
    using V = detail::ValueOf<G>;
    return detail::makeProperty<V>(tweens(world), nullptr, std::move(get), std::move(set), end, seconds);
}
template <class G, class S>
Tween to(G get, S set, detail::ValueOf<G> end, float seconds) {
    return to(World::current(), std::move(get), std::move(set), end, seconds);
}

template <class T>
concept ColorTarget = std::derived_from<T, Component> && requires(T& t, const T& ct, Color c) {
    { ct.color() } -> std::convertible_to<Color>;
    t.setColor(c);
};
template <class T>
concept AlphaTarget = std::derived_from<T, Component> && requires(T& t, const T& ct, float a) {
    { ct.alpha() } -> std::convertible_to<float>;
    t.setAlpha(a);
};
template <class T>
concept FillTarget = std::derived_from<T, Component> && requires(T& t, const T& ct, float f) {
    { ct.fillAmount() } -> std::convertible_to<float>;
    t.setFillAmount(f);
};

template <ColorTarget T>
Tween color(T& target, Color to, float seconds) {
    T* p = &target;
    return detail::makeProperty<Color>(
        tweens(target.world()), p, [p] { return Color(p->color()); }, [p](Color c) { p->setColor(c); }, to,
        seconds);
}

// Alpha only: of the colour (keeping its red, green and blue), or of an opacity group.
template <class T>
requires ColorTarget<T> || AlphaTarget<T> Tween fade(T& target, float to, float seconds) {
    T* p = &target;
    if constexpr (ColorTarget<T>) {
        return detail::makeProperty<float>(
            tweens(target.world()), p, [p] { return Color(p->color()).a; },
            [p](float a) {
                Color c = p->color();
                c.a = a;
                p->setColor(c);
            },
            to, seconds);
    } else {
        return detail::makeProperty<float>(
            tweens(target.world()), p, [p] { return float(p->alpha()); }, [p](float a) { p->setAlpha(a); },
            to, seconds);
    }
}

template <AlphaTarget T>
Tween canvasAlpha(T& target, float to, float seconds) {
    T* p = &target;
    return detail::makeProperty<float>(
        tweens(target.world()), p, [p] { return float(p->alpha()); }, [p](float a) { p->setAlpha(a); }, to,
        seconds);
}

template <FillTarget T>
Tween fill(T& target, float to, float seconds) {
    T* p = &target;
    return detail::makeProperty<float>(
        tweens(target.world()), p, [p] { return float(p->fillAmount()); },
        [p](float f) { p->setFillAmount(f); }, to, seconds);
}

}  // namespace wex::tween
