/*
 * Runs a small ball-popping board on the platform layer, without the level engine. The constructor
 * seeds the random source, builds camera, container, first pile and UI, then registers two
 * per-frame callbacks. One turns a press outside the UI into a popped ball; the other refills the
 * board and rewrites the counter. Restarting spans several steps: balls are queued for
 * destruction, a flag is raised, and the per-frame callback drops the new pile once they are gone.
 * Scene objects are held through references that are checked before use, since they may disappear
 * before this object does.
 */
#include "app/demo_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/ui/demo_panel.h"
#include "foundation/ui/foundation_components.h"
#include "foundation/ui/ui_manager.h"
#include "platform/assets/template_library.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace wex::app {
namespace {

// Each name is also the end of a sprite path, so "Red" loads BallSprite/ColorBall_Red. A new entry
// needs a sprite of that name; the random pick takes its range from the array's size.
constexpr std::array<const char*, 7> kColors{"Red", "Yellow", "Blue", "Green", "Purple", "Orange", "Pink"};

// The container, in world units.
constexpr float kFloorY = -4.6f;
constexpr float kWallX = 3.2f;
constexpr float kWallTop = 2.6f;
constexpr float kWallThickness = 0.3f;

constexpr Color kBackground{0.99f, 0.87f, 0.70f, 1};

// Marks the demo's balls among the board's objects.
class DemoBall : public Component {
    WEX_COMPONENT(DemoBall)
protected:
    // The component carries no behaviour, so it asks for no update. It serves for counting balls
    // and for telling them from the walls when a point is tested.
    bool wantsUpdate() const override { return false; }
};

GameObject* makeSprite(GameObject* parent, const char* name, const std::string& sprite, Vec2 at, Vec2 size,
                       int order) {
    GameObject* go = GameObject::create(name, parent);
    go->transform().setLocalPosition(at);
    auto& r = go->AddComponent<SpriteRenderer>();
    r.setSprite(sprite);
    r.setSize(size);
    r.setSortingOrder(order);
    return go;
}

// A text line across the canvas, `y` canvas units from the top (anchorY 1) or bottom (anchorY 0).
Text& makeLine(World& world, GameObject* parent, const char* name, const std::string& text, int size, Color color,
               float anchorY, float y) {
    GameObject* go = world.createObject(name, parent, true);
    RectTransform* rt = go->rectTransform();
    rt->setAnchors({0, anchorY}, {1, anchorY});
    // The anchors stretch the line over its parent's width, so -40 makes it 40 units narrower than
    // the parent. The height follows the font: size 44 gives 79.2 units.
    rt->setSizeDelta({-40, static_cast<float>(size) * 1.8f});
    rt->setAnchoredPosition({0, y});
    auto& t = go->AddComponent<Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setColor(color);
    t.setAlignment(TextAnchor::MiddleCenter);
    t.setRaycastTarget(false);  // taps on the words fall through to the board
    return t;
}

void addLabel(GameObject* button, const std::string& text) {
    GameObject* label = GameObject::create("Label", button, true);
    label->rectTransform()->setAnchors({0, 0}, {1, 1});
    label->rectTransform()->setSizeDelta({0, 0});
    auto& t = label->AddComponent<Text>();
    t.setText(text);
    t.setFontSize(34);
    t.setAlignment(TextAnchor::MiddleCenter);
    // The label covers the whole button, so it must not take the pointer in the button's place.
    t.setRaycastTarget(false);
}

}  // namespace

DemoScene::DemoScene(World& world, DemoConfig config) : world_(world), config_(std::move(config)) {
    // Folds the seed's upper half into the lower 32 bits, so seeds that differ only above bit 31
    // still differ here: 0x100000002 becomes 2 ^ 1 = 3. This must come before dropPile, which
    // already draws random colours.
    world_.service<Random>().setSeed(static_cast<std::uint32_t>(config_.seed ^ (config_.seed >> 32)));
    buildCameras();
    root_ = world_.createObject("DemoBoard");
    buildContainer();
    dropPile();
    buildUi();
    // The event system samples the pointer first, so a press it takes for the UI is known here.
    world_.service<EventSystem>();
    tapSystem_ = world_.addSystem(FramePhase::Input, "demo taps", [this] { onTap(); });
    frameSystem_ = world_.addSystem(FramePhase::Timers, "demo top-up", [this] { everyFrame(); });
}

DemoScene::~DemoScene() {
    // Both callbacks capture this object, so they are removed before the scene objects they work
    // on.
    world_.removeSystem(tapSystem_);
    world_.removeSystem(frameSystem_);
    for (auto* r : {&uiRoot_, &root_, &cameraObject_})
        if (GameObject* go = r->get()) destroy(go);
}

void DemoScene::buildCameras() {
    GameObject* cam = world_.createObject("Main Camera");
    cam->setTag(std::string(Camera::kMainTag));
    cam->transform().setPosition(Vec3{0, 0, -10});
    Camera& c = cam->AddComponent<Camera>();
    c.setOrthographicSize(kCameraSize);
    c.setBackgroundColor(kBackground);
    cameraObject_ = cam;
    camera_ = &c;

}

void DemoScene::buildContainer() {
    GameObject* root = root_.get();
    float wallH = kWallTop - kFloorY;
    makeSprite(root, "Back", "Board/Background", {0, (kFloorY + kWallTop) * 0.5f}, {kWallX * 2, wallH}, -10);
    // Walls collide well above their drawn rim so balls dropped from above stay inside.
    auto wall = [&](const char* name, Vec2 at, Vec2 size, float extraHeight) {
        auto& box = makeSprite(root, name, "Board/Wall", at, size, -5)->AddComponent<BoxCollider2D>();
        // Growing the box by extraHeight and shifting it up by half of that keeps its bottom edge
        // in place. A side wall is drawn from -4.6 to 2.6; with 4 extra its collider is 11.2 tall,
        // centred at 1.0, and reaches from -4.6 to 6.6.
        box.setSize({size.x, size.y + extraHeight});
        box.setOffset({0, extraHeight * 0.5f});
    };
    wall("Floor", {0, kFloorY - kWallThickness * 0.5f}, {kWallX * 2 + kWallThickness * 2, kWallThickness}, 0);
    wall("WallLeft", {-kWallX - kWallThickness * 0.5f, (kFloorY + kWallTop) * 0.5f}, {kWallThickness, wallH}, 4);
    wall("WallRight", {kWallX + kWallThickness * 0.5f, (kFloorY + kWallTop) * 0.5f}, {kWallThickness, wallH}, 4);
}

void DemoScene::buildUi() {
    // The game's UI root: canvas, layer roots, UI camera and input mask, as the panels expect.
    registerFoundationComponents();
    GameObject* uiRoot = world_.service<TemplateLibrary>().instantiate("Prefabs/UIRoot");
    uiRoot->setName("UIRoot");
    uiRoot_ = uiRoot;
    uiCameraObject_ = uiRoot->find("UICamera");
    GameObject* root = uiRoot->find("Normal");

    title_ = &makeLine(world_, root, "Title", config_.title, 44, {0.55f, 0.2f, 0.05f, 1}, 1, -110);
    makeLine(world_, root, "Subtitle", config_.subtitle, 30, {0.45f, 0.3f, 0.2f, 1}, 1, -175);
    counter_ = &makeLine(world_, root, "Counter", "", 34, {0.4f, 0.25f, 0.15f, 1}, 0, 135);

    GameObject* button = world_.createObject("RestartButton", root, true);
    RectTransform* rt = button->rectTransform();
    rt->setAnchors({0.5f, 0}, {0.5f, 0});
    rt->setSizeDelta({260, 80});
    rt->setAnchoredPosition({0, 58});
    button->AddComponent<Image>().setSprite("UI/Texture/btn_green");
    auto& b = button->AddComponent<Button>();
    b.onClick().addListener([this] { restart(); });
    restartButton_ = &b;

    addLabel(button, config_.restartLabel);

    // A pop-up over the board through the panel framework; its own button raises a toast.
    GameObject* panelButton = world_.createObject("PanelButton", root, true);
    RectTransform* prt = panelButton->rectTransform();
    prt->setAnchors({1, 0}, {1, 0});
    prt->setSizeDelta({150, 80});
    prt->setAnchoredPosition({-95, 58});
    panelButton->AddComponent<Image>().setSprite("UI/Texture/btn_yellow");
    auto& pb = panelButton->AddComponent<Button>();
    pb.onClick().addListener([] { UIManager::Instance().Show<DemoPanel>(UIType::PopUp); });
    panelButton_ = &pb;
    addLabel(panelButton, config_.panelLabel);
    // Fills in the counter, created with empty text, before the first frame. It needs counter_ to
    // be set already.
    everyFrame();
}

void DemoScene::dropPile() {
    // A loose pile to start with, so the first frames already show balls falling into place.
    int perRow = 7;
    for (int i = 0; i < config_.balls; ++i) {
        // Odd rows shift right by 0.3 so balls don't stack in straight columns. Ball 9 is column 2
        // of row 1: x = -2.6 + 1.72 + 0.3 = -0.58, y = -1.2 + 0.95 = -0.25. The rightmost centre
        // is 2.86, against a wall face at 3.2, which limits how large ballRadius can be.
        float x = -2.6f + static_cast<float>(i % perRow) * 0.86f + static_cast<float>((i / perRow) % 2) * 0.3f;
        float y = -1.2f + static_cast<float>(i / perRow) * 0.95f;
        spawnBall(x, y);
    }
}

void DemoScene::spawnBall(float x, float y) {
    const char* color = kColors[static_cast<std::size_t>(world_.service<Random>().Range(0, int(kColors.size())))];
    float d = config_.ballRadius * 2;
    GameObject* go = makeSprite(root_.get(), "Ball", std::string("BallSprite/ColorBall_") + color, {x, y}, {d, d}, 0);
    go->AddComponent<DemoBall>();
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>().setRadius(config_.ballRadius);
}

int DemoScene::liveBalls() const {
    GameObject* r = root_.get();
    if (!r) return 0;
    auto all = r->GetComponentsInChildren<DemoBall>();
    // A destroyed ball stays in the hierarchy for a while, so queued ones are left out and a
    // popped ball counts as missing at once.
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](DemoBall* b) { return !b->gameObject().destroyQueued(); }));
}

void DemoScene::restart() {
    GameObject* r = root_.get();
    if (!r) return;
    for (DemoBall* b : r->GetComponentsInChildren<DemoBall>())
        if (!b->gameObject().destroyQueued()) destroy(&b->gameObject());
    popped_ = 0;
    ++restarts_;
    // The new pile waits until the old balls are gone, so the two never overlap in one step.
    pilePending_ = true;
}

void DemoScene::onTap() {
    Input& in = world_.service<Input>();
    if (!in.pointerPressed() || world_.service<EventSystem>().isPointerOverUI()) return;
    popAt(in.pointerPosition());
}

void DemoScene::everyFrame() {
    if (GameObject* r = root_.get()) {
        if (pilePending_) {
            // Balls queued for destruction still count here, unlike in liveBalls, because their
            // colliders may still be in the way of the new pile. Refilling is suspended meanwhile.
            if (r->GetComponentsInChildren<DemoBall>().empty()) {
                pilePending_ = false;
                dropPile();
            }
        } else {
            // Refill from above, one ball at a time, so popping never empties the board.
            if (spawnCooldown_ > 0) --spawnCooldown_;
            // The cooldown is lowered before this test, so after a spawn sets it to 12 the twelfth
            // following call may spawn again. It also runs down while the board is full, so a pop
            // after a quiet spell is refilled without delay.
            if (liveBalls() < config_.balls && spawnCooldown_ == 0) {
                // The height is 2.6 + 1.2 = 3.8, above the drawn rim but below the wall colliders'
                // top at 6.6, so the ball can't drop outside.
                spawnBall(world_.service<Random>().Range(-2.4f, 2.4f), kWallTop + 1.2f);
                spawnCooldown_ = 12;
            }
        }
    }
    if (Text* c = counter_.get()) c->setText("已消除 " + std::to_string(popped_) + " 个");
}

bool DemoScene::popAt(Vec2 screenPoint) {
    Camera* cam = camera_.get();
    if (!root_ || !cam) return false;
    Vec2 p = cam->screenToWorldPoint(Vec3{screenPoint, 0}).xy();
    for (Collider2D* c : PhysicsWorld::of(world_).overlapPoint(p)) {
        GameObject& go = c->gameObject();
        // Walls have colliders too and are passed over. Skipping queued balls keeps a second call
        // at the same point from counting one ball twice.
        if (!go.GetComponent<DemoBall>() || go.destroyQueued()) continue;
        destroy(&go);
        ++popped_;
        // At most one ball goes per call, even where several overlap the point.
        return true;
    }
    return false;
}

}  // namespace wex::app
