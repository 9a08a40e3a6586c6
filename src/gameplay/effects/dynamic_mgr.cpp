#include "gameplay/effects/dynamic_mgr.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/effects/fly_geometry.h"
#include "platform/camera/camera.h"
#include "platform/input/screen.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using wex::Ease;
using wex::GameObject;
using wex::Ref;
using wex::Transform;
using wex::Vec2;
using wex::Vec3;
namespace tween = wex::tween;

namespace {

// The burst of a magic star where it lands.
constexpr std::string_view kStarBurst = "effect_yaoshuibaozha02";

UIManager* uiManager() {
    wex::World* w = wex::World::currentOrNull();
    return w ? w->findService<UIManager>() : nullptr;
}

Transform* uiRoot() {
    UIManager* m = uiManager();
    UIRoot* root = m ? m->root.get() : nullptr;
    return root ? &root->transform() : nullptr;
}

// The HUD panel, or the UI root while there is no HUD: both are canvas-centred.
Transform* hudOrRoot() {
    if (UIManager* m = uiManager())
        if (UIBase* hud = m->find(DynamicMgr::kHudPanel)) return &hud->transform();
    return uiRoot();
}

Transform* requireParent(Transform* parent, const char* flight) {
    if (!parent) XDebug::LogError(fmt::format("{}: 没有界面根节点，飞行取消", flight));
    return parent;
}

Vec2 panelPointOf(const wex::Camera* camera, Vec3 pos, Vec2 canvas, const char* which) {
    if (!camera) {
        XDebug::LogError(fmt::format("{} 不存在，按画布中心处理", which));
        return {};
    }
    Vec3 s = camera->worldToScreenPoint(pos);
    return wex::fly::ScreenToPanel(s.xy(), wex::Screen::get().size(), canvas);
}

// The flying object of one flight, held pinned to this spawn: if anyone else hands it back to
// its pool (or destroys it) before it lands, the flight reads it as gone.
struct Flyer {
    std::string pool;
    Ref<GameObject> item;

    static Flyer spawn(std::string_view pool, std::string_view name) {
        Transform& t = Pool::Instance().Spawn(pool, name);
        return {std::string(pool), Ref<GameObject>::pinned(&t.gameObject())};
    }
    Transform& transform() const { return item.get()->transform(); }
    void handBack() const {
        if (GameObject* go = item.get()) Pool::Instance().Despawn(pool, &go->transform());
    }
};

// Stops a tween as soon as the flight has lost its object, so a reused instance is not moved.
void stopWhenLost(wex::Tween& t, const Ref<GameObject>& item) {
    t.onUpdate([item, handle = t]() mutable {
        if (!item) handle.kill();
    });
}

// What runs when a pooled flight lands: the caller's callback, then the object goes back.
DynamicMgr::Callback landing(Flyer flyer, DynamicMgr::Callback callBack,
                             std::function<void(Transform&)> beforeHandBack = {}) {
    return [flyer = std::move(flyer), callBack = std::move(callBack), beforeHandBack = std::move(beforeHandBack)] {
        if (!flyer.item) return;
        if (callBack) wex::guarded("fly-effect callback", callBack);
        if (GameObject* go = flyer.item.get()) {
            if (beforeHandBack) beforeHandBack(go->transform());
            flyer.handBack();
        }
    };
}

void placeUnder(Transform& t, Transform& parent, Vec3 local, float scale) {
    t.setParent(&parent, false);
    t.setLocalPosition(local);
    t.setLocalScale(scale);
}

// Turns the object by `roat` degrees more on every update of the tween.
void spinPerUpdate(wex::Tween& t, Ref<Transform> object, int roat) {
    t.onUpdate([object, roat, angle = 0.0f]() mutable {
        angle += static_cast<float>(roat);
        if (Transform* o = object.get()) o->setRotation(angle);
    });
}

std::string vecText(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}  // namespace

// ---- conversions and geometry

wex::Vec2 DynamicMgr::CanvasSize() const {
    if (UIManager* m = uiManager())
        if (wex::Camera* cam = m->uiCamera.get())
            if (Transform* canvas = cam->transform().parent())
                if (auto* rect = dynamic_cast<wex::RectTransform*>(canvas)) return rect->size();
    return wex::Screen::get().size();
}

wex::Vec2 DynamicMgr::WorldToUGUI(Vec3 pos) const {
    return panelPointOf(wex::Camera::main(), pos, CanvasSize(), "主相机");
}

wex::Vec2 DynamicMgr::uiWorldToUGUI(Vec3 pos) const {
    UIManager* m = uiManager();
    return panelPointOf(m ? m->uiCamera.get() : nullptr, pos, CanvasSize(), "UI相机");
}

wex::Vec2 DynamicMgr::UIToWord(Vec3 pos) const {
    wex::Camera* cam = wex::Camera::main();
    if (!cam) return {};
    return cam->screenToWorldPoint(pos).xy();
}

wex::Vec3 DynamicMgr::GetBetweenPoint(Vec3 start, Vec3 end, float percent) {
    return wex::fly::GetBetweenPoint(start, end, percent);
}

wex::Vec2 DynamicMgr::GetBetweenPoint2D(Vec2 start, Vec2 end, float percent) {
    return wex::fly::GetBetweenPoint2D(start, end, percent);
}

wex::Vec2 DynamicMgr::PointRotate(Vec2 center, Vec2 p1, double angle) {
    return wex::fly::PointRotate(center, p1, angle);
}

// ---- flights to the HUD

void DynamicMgr::WordPosFlyUI(const std::string& typeName, Vec3 orgin, Vec2 taget, Callback callBack) {
    Transform* parent = requireParent(hudOrRoot(), "WordPosFlyUI");
    if (!parent) return;
    const Vec2 start = WorldToUGUI(orgin);
    const Vec2 end = uiWorldToUGUI(Vec3{taget, 0});

    Flyer flyer = Flyer::spawn(Pool::PoolName_UI, Pool::UI_Ball);
    Transform& t = flyer.transform();
    placeUnder(t, *parent, Vec3{start, 0}, 0.8f);
    if (auto* image = t.GetComponent<wex::Image>()) image->setSprite(std::string(kBallSprites) + typeName);
    std::vector<Vec3> waypoints{Vec3{start, 0}, wex::fly::TargetControlPoint(start, end), Vec3{end, 0}};

    const float e = effectTime;
    wex::World& world = t.world();
    // The pulse runs beside the flight from the end of the swell; its last step would outlast the
    // landing, so the landing stops it before the object goes back.
    wex::Sequence pulse = tween::sequence(world)
                              .append(tween::scale(t, 0.8f, e).setEase(Ease::Linear))
                              .append(tween::scale(t, 1.4f, 0.2f).setEase(Ease::Linear))
                              .append(tween::scale(t, 1.0f, 0.2f).setEase(Ease::Linear))
                              .setDelay(kSwellSeconds);
    pulse.setTarget(t);
    stopWhenLost(pulse, flyer.item);

    wex::Sequence flight = tween::sequence(world)
                               .append(tween::scale(t, 1.5f, kSwellSeconds).setEase(Ease::InOutBack))
                               .append(tween::localPath(t, waypoints, e + 0.2f).setEase(Ease::Linear))
                               .join(tween::localRotate(t, 360, e + 0.1f).setRelative().setEase(Ease::Linear));
    flight.setTarget(t);
    stopWhenLost(flight, flyer.item);
    flight.onComplete([land = landing(flyer, std::move(callBack)), pulse]() mutable {
        pulse.kill();
        land();
    });
}

void DynamicMgr::WordPosFlyUIEffect(const std::string& /*typeName*/, const std::string& effectName, Vec3 orgin,
                                    Vec2 taget, float size, Callback callBack) {
    Transform* parent = requireParent(uiRoot(), "WordPosFlyUIEffect");
    if (!parent) return;
    const Vec2 start = WorldToUGUI(orgin);
    const Vec2 end = uiWorldToUGUI(Vec3{taget, 0});

    Flyer flyer = Flyer::spawn(Pool::Effect_PoolName, effectName);
    Transform& t = flyer.transform();
    placeUnder(t, *parent, Vec3{start, 0}, size);
    std::vector<Vec3> waypoints{Vec3{start, 0}, wex::fly::TargetControlPoint(start, end), Vec3{end, 0}};
    wex::Tween path = tween::localPath(t, waypoints, effectTime).setEase(Ease::Linear);
    stopWhenLost(path, flyer.item);
    path.onComplete(landing(flyer, std::move(callBack), [](Transform& done) { done.setLocalScale(1.0f); }));
}

namespace {

void flyLine(DynamicMgr& mgr, std::string_view pool, Vec3 orgin, Vec3 target, const std::string& effectName,
             float times, DynamicMgr::Callback action, float size, const char* flight) {
    Transform* parent = requireParent(hudOrRoot(), flight);
    if (!parent) return;
    const Vec2 start = mgr.WorldToUGUI(orgin);
    Flyer flyer = Flyer::spawn(pool, effectName);
    Transform& t = flyer.transform();
    placeUnder(t, *parent, Vec3{start, 0}, size);
    wex::Tween move = tween::move(t, target, times).setEase(Ease::Linear);
    stopWhenLost(move, flyer.item);
    move.onComplete(landing(flyer, std::move(action)));
}

}  // namespace

void DynamicMgr::FlyEffectLine(Vec3 orgin, Vec3 target, const std::string& effectName, float times,
                               Callback action, float size) {
    flyLine(*this, Pool::Effect_PoolName, orgin, target, effectName, times, std::move(action), size,
            "FlyEffectLine");
}

void DynamicMgr::FlyEffectLineUI(Vec3 orgin, Vec3 target, const std::string& effectName, float times,
                                 Callback action, float size) {
    flyLine(*this, Pool::PoolName_UI, orgin, target, effectName, times, std::move(action), size, "FlyEffectLineUI");
}

void DynamicMgr::FlyEffectCurve(Vec3 orgin, Vec3 target, const std::string& effectName, float times, float percent,
                                float ager, Callback action) {
    Transform* parent = requireParent(hudOrRoot(), "FlyEffectCurve");
    if (!parent) return;
    const Vec3 a{uiWorldToUGUI(orgin), 0};
    const Vec3 b{WorldToUGUI(target), 0};
    const Vec3 k = wex::fly::BendPoint(a, b, percent, ager);

    Flyer flyer = Flyer::spawn(Pool::Effect_PoolName, effectName);
    Transform& t = flyer.transform();
    placeUnder(t, *parent, a, 1.0f);
    wex::Tween path = tween::localPath(t, {a, k, b}, times).setEase(Ease::Linear);
    stopWhenLost(path, flyer.item);
    path.onComplete(landing(flyer, std::move(action)));
}

// ---- flights of the caller's own objects

void DynamicMgr::FlyEffectCurveByGG(Vec3 orgin, Vec3 target, Transform& transform, int roat, float times,
                                    float percent, float ager, Callback action) {
    const Vec3 k = wex::fly::BendPoint(orgin, target, percent, ager);
    transform.setPosition(orgin);
    auto object = Ref<GameObject>::pinned(&transform.gameObject());
    wex::Tween path = tween::path(transform, {orgin, k, target}, times).setEase(Ease::Linear);
    spinPerUpdate(path, Ref<Transform>(&transform), roat);
    path.onComplete([object, action = std::move(action)] {
        if (object && action) action();
    });
}

void DynamicMgr::FlyEffectCurveSetParent(Vec3 orgin, Vec3 target, Transform& transform, int roat, float times,
                                         float /*percent*/, float /*ager*/, Callback action) {
    Transform* parent = requireParent(hudOrRoot(), "FlyEffectCurveSetParent");
    if (!parent) return;
    transform.setPosition(orgin);
    transform.setParent(parent, true);
    transform.setLocalScale(1.0f);
    const Vec3 end{WorldToUGUI(target), 0};
    auto object = Ref<GameObject>::pinned(&transform.gameObject());
    // The first waypoint is `orgin`'s coordinates read unchanged as a panel-local point; for a UI
    // position (a few world units) that lies near the canvas centre, so the bottle swings through
    // the middle of the screen on its way down to the board.
    wex::Tween path = tween::localPath(transform, {orgin, end}, times).setEase(Ease::Linear);
    spinPerUpdate(path, Ref<Transform>(&transform), roat);
    path.onComplete([object, action = std::move(action)] {
        if (object && action) action();
    });
}

// ---- stars

float DynamicMgr::StarFlyBoom(Vec3 orgin, Transform& target, const std::string& effectName, Callback action) {
    const Vec3 end = target.position();
    const Vec3 k = wex::fly::BendPoint(orgin, end, 0.5f, 90);
    Flyer flyer = Flyer::spawn(Pool::Effect_PoolName, effectName);
    Transform& t = flyer.transform();
    t.setLocalScale(1.0f);
    t.setPosition(orgin);
    // The library's default ease, as the star has always flown.
    wex::Tween path = tween::path(t, {orgin, k, end}, kStarFlightSeconds);
    stopWhenLost(path, flyer.item);
    Ref<Transform> aim(&target);
    path.onComplete([flyer, aim, action = std::move(action)] {
        if (!flyer.item) return;
        // A star whose target left the board meanwhile only goes back to its pool.
        if (aim && action) wex::guarded("StarFlyBoom callback", action);
        flyer.handBack();
        Transform* at = aim.get();
        if (!at) return;
        Pool& pool = Pool::Instance();
        pool.SpawnMarkEffect(Pool::Effect_PoolName, kStarBurst, *at, 1, 0.5);
        wex::TimerService& timers = wex::timers(at->world());
        timers.after(
            0.5,
            [aim] {
                if (Transform* a = aim.get())
                    Pool::Instance().SpawnEffect(Pool::Effect_PoolName, kStarBurst, a->position(), 1, 0.5);
            },
            aim);
        timers.after(
            0.2,
            [aim] {
                if (Transform* a = aim.get()) Pool::Instance().SpawnMarkEffect(Pool::Effect_PoolName, Pool::StarMark, *a, 1.2f, 0.5);
            },
            aim);
    });
    return kStarShowSeconds;
}

void DynamicMgr::StarAnim(Transform& transform) {
    Ref<Transform> star(&transform);
    wex::Sequence pulse =
        tween::sequence(transform.world())
            .append(tween::scale(transform, 1.2f, 0.5f).setEase(Ease::InOutBack))
            .append(tween::localRotate(transform, 360, 1.0f).setRelative().setEase(Ease::Linear))
            .append(tween::scale(transform, 1.0f, 0.5f).setEase(Ease::InOutBack))
            .appendCallback([star] {
                if (Transform* s = star.get())
                    Pool::Instance().SpawnEffectByParent(Pool::Effect_PoolName, Pool::StarDown, *s, Vec3{}, 80, 3);
            });
    pulse.setTarget(transform);
}

// ---- flights between UI points

void DynamicMgr::FlyImage(const std::string& sprite, Vec3 orgin, Vec3 target, Transform& parent, Callback action) {
    Flyer flyer = Flyer::spawn(Pool::PoolName_UI, Pool::FlyImg);
    Transform& t = flyer.transform();
    t.setPosition(orgin);
    t.setParent(&parent, true);
    if (auto* image = t.GetComponent<wex::Image>()) {
        image->setSprite(sprite);
        image->setNativeSize();
    }
    t.setLocalScale(1.0f);
    wex::Tween move = tween::move(t, target, kImageSeconds).setEase(Ease::Linear);
    stopWhenLost(move, flyer.item);
    move.onComplete(landing(flyer, std::move(action)));
}

void DynamicMgr::FlyUITemplate(const std::string& templateName, Vec3 orgin, Vec3 target, float size,
                               Callback action) {
    Transform* parent = requireParent(uiRoot(), "FlyUITemplate");
    if (!parent) return;
    Flyer flyer = Flyer::spawn(Pool::PoolName_UI, templateName);
    Transform& t = flyer.transform();
    t.setPosition(orgin);
    t.setParent(parent, true);
    t.setLocalScale(size);
    wex::Tween move = tween::move(t, target, kTemplateSeconds).setEase(Ease::Linear);
    stopWhenLost(move, flyer.item);
    move.onComplete(landing(flyer, std::move(action)));
}

// ---- flights nothing in the game starts

void DynamicMgr::FlyEffect(Vec3 orgin, Transform& taget, const std::string& effectName, Callback callBack) {
    effectTime = 0.5f;
    const Vec3 to = taget.position();
    const float dx = std::fabs(to.x - orgin.x);
    const float dy = std::fabs(to.y - orgin.y);
    Vec3 bend{dx >= dy ? (orgin.x + to.x) / 2 : orgin.x - dx / 2, orgin.y <= to.y ? to.y + dy / 2 : orgin.y - dy / 2,
              0};
    XDebug::Log("起点: " + vecText(orgin) + "中点:" + vecText(bend) + "终点：" + vecText(to));

    Flyer flyer = Flyer::spawn(Pool::Effect_PoolName, effectName);
    Transform& t = flyer.transform();
    t.setPosition(orgin);
    t.setParent(&taget, true);
    wex::Tween path = tween::localPath(t, {orgin, bend, Vec3{}}, effectTime).setEase(Ease::Linear).setDelay(1.0f);
    stopWhenLost(path, flyer.item);
    path.onComplete([flyer, callBack = std::move(callBack)] {
        if (!flyer.item) return;
        flyer.handBack();
        if (callBack) callBack();
    });
}

void DynamicMgr::FlyText(Vec3 pos, int soreBase) {
    Transform* parent = requireParent(hudOrRoot(), "FlyText");
    if (!parent) return;
    Flyer flyer = Flyer::spawn(Pool::PoolName_UI, Pool::UI_ScoreText);
    Transform& t = flyer.transform();
    placeUnder(t, *parent, pos, 1.0f);
    if (auto* text = t.GetComponent<wex::Text>()) text->setText(fmt::format("+{}", soreBase));
    wex::timers(t.world()).after(0.5, [flyer] { flyer.handBack(); });
}

void DynamicMgr::LineFly(const std::string& poolName, const std::string& templateName, Vec3 orgin, Vec3 target,
                         Callback /*action*/) {
    Transform& t = Pool::Instance().Spawn(poolName, templateName);
    t.setPosition(orgin);
    t.setLocalScale(1.0f);
    tween::move(t, target, kTemplateSeconds).setEase(Ease::InOutBack);
}
