/*
 * Works out world placement on demand from local values. A change marks a transform and its
 * subtree stale, and the next localToWorld() rebuilds the matrix from the parent's, climbing as
 * far as the nearest fresh one. World setters convert into the parent's space and end in the local
 * setters, which skip equal values and do the marking. RectTransform joins in through the virtual
 * localPosition(), derived from its anchors and the parent's size.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace wex {

Affine2 Affine2::operator*(const Affine2& o) const {
    // The right-hand map acts first: a move by (10, 0) times a scale of 2 takes (1, 0) to (2, 0),
    // then to (12, 0).
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::inverse() const {
    float det = a * d - b * c;
    // A zero scale cannot be undone; this avoids the division and maps every point to (-tx, -ty).
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The offset must bring (tx, ty) back to the origin: with scale 2 and tx 10, r.a is 0.5 and
    // r.tx is -5, so 12 returns to 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * mathf::kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Transform::localMatrix() const {
    Vec3 p = localPosition();
    return Affine2::trs(p.xy(), localRotation_, {localScale_.x, localScale_.y});
}

void Transform::markStale() {
    // The walk may stop here because refreshing a child refreshes its parents first. Two moves
    // without a read between them raise the version once.
    if (worldStale_) return;  // its subtree went stale with it
    worldStale_ = true;
    ++poseVersion_;
    GameObject& go = gameObject();
    for (int i = 0, n = go.childCount(); i < n; ++i) go.child(i)->transform().markStale();
}

void Transform::refreshWorld() const {
    Vec3 lp = localPosition();
    Affine2 local = Affine2::trs(lp.xy(), localRotation_, {localScale_.x, localScale_.y});
    if (Transform* p = parent()) {
        world_ = p->localToWorld() * local;
        worldZ_ = p->worldZ_ + lp.z;  // the parent's is fresh: localToWorld() refreshed it
    } else {
        world_ = local;
        worldZ_ = lp.z;
    }
    worldStale_ = false;
}

Vec3 Transform::position() const {
    // Must come before worldZ_ is read, since this call is what refreshes it.
    const Affine2& m = localToWorld();
    return {m.tx, m.ty, worldZ_};
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    // Under a parent at (10, 0) with scale 2, world x 14 becomes local 2. Depth is only added up,
    // so it is subtracted.
    Vec2 xy = p->localToWorld().inverse().apply(world.xy());
    setLocalPosition(Vec3{xy, world.z - p->position().z});
}

float Transform::rotation() const {
    // The sum is not wrapped: 300 under a parent at 90 gives 390.
    float r = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation_;
    return r;
}

void Transform::setRotation(float degrees) {
    Transform* p = parent();
    setLocalRotation(p ? degrees - p->rotation() : degrees);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}
void Transform::setParent(Transform* parent, bool worldPositionStays) {
    gameObject().setParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}
int Transform::childCount() const { return gameObject().childCount(); }
Transform* Transform::child(int index) const {
    GameObject* c = gameObject().child(index);
    return c ? &c->transform() : nullptr;
}
Transform* Transform::find(std::string_view path) const {
    GameObject* c = gameObject().find(path);
    return c ? &c->transform() : nullptr;
}
int Transform::siblingIndex() const { return gameObject().siblingIndex(); }
void Transform::setSiblingIndex(int index) { gameObject().setSiblingIndex(index); }
void Transform::setAsFirstSibling() { gameObject().setAsFirstSibling(); }
void Transform::setAsLastSibling() { gameObject().setAsLastSibling(); }

// ---- RectTransform

namespace {
const RectTransform* parentRect(const RectTransform& rt) {
    GameObject* p = rt.gameObject().parent();
    return p ? p->rectTransform() : nullptr;
}
}  // namespace

Vec2 RectTransform::size() const {
    const RectTransform* p = parentRect(*this);
    // With anchors 0 and 1, a parent width of 800 and a delta of -20 give 780; equal anchors leave
    // the delta alone.
    Vec2 ps = p ? p->size() : Vec2{};
    return {sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * ps.x, sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * ps.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect(*this);
    if (!p) return {};
    Vec2 ps = p->size();
    Vec2 pp = p->pivot();
    Vec2 a{mathf::lerp(anchorMin_.x, anchorMax_.x, pivot_.x), mathf::lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    // Measured from the parent's pivot: both anchors at 1, pivot 0.5 and width 800 give 400.
    return {(a.x - pp.x) * ps.x, (a.y - pp.y) * ps.y};
}

Vec3 RectTransform::localPosition() const { return Vec3{anchoredPosition_ + anchorReference(), z_}; }

void RectTransform::setLocalPosition(Vec3 p) {
    // Reverses localPosition(), so reading back returns p up to rounding.
    Vec2 anchored = p.xy() - anchorReference();
    if (anchored == anchoredPosition_ && p.z == z_) return;
    anchoredPosition_ = anchored;
    z_ = p.z;
    noteMoved();
}

}  // namespace wex
