#include "app/demo_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

namespace wex::app {
namespace {

constexpr std::array<const char*, 7> kColors{"Red", "Yellow", "Blue", "Green", "Purple", "Orange", "Pink"};

// The container, in world units.
constexpr float kFloorY = -4.6f;
constexpr float kWallX = 3.2f;
constexpr float kWallTop = 2.6f;
constexpr float kWallThickness = 0.3f;

// Marks the demo's balls among the board's objects.
class DemoBall : public Component {
    WEX_COMPONENT(DemoBall)
protected:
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

}  // namespace

DemoScene::DemoScene(World& world, DemoConfig config)
    : world_(world), config_(std::move(config)) {
    world_.service<Random>().setSeed(static_cast<std::uint32_t>(config_.seed ^ (config_.seed >> 32)));
    root_ = world_.createObject("DemoBoard");
    buildContainer();
    // A loose pile to start with, so the first frames already show balls falling into place.
    int perRow = 7;
    for (int i = 0; i < config_.balls; ++i) {
        float x = -2.6f + static_cast<float>(i % perRow) * 0.86f + static_cast<float>((i / perRow) % 2) * 0.3f;
        float y = -1.2f + static_cast<float>(i / perRow) * 0.95f;
        spawnBall(x, y);
    }
    systemId_ = world_.addSystem(FramePhase::Timers, "demo top-up", [this] { topUp(); });
}

DemoScene::~DemoScene() {
    world_.removeSystem(systemId_);
    if (GameObject* r = root_.get()) destroy(r);
}

CameraView DemoScene::cameraFor(ScreenSize screen) { return {{0, 0}, screen.height / 200.0f}; }

void DemoScene::buildContainer() {
    GameObject* root = root_.get();
    float wallH = kWallTop - kFloorY;
    makeSprite(root, "Back", "Board/Background", {0, (kFloorY + kWallTop) * 0.5f}, {kWallX * 2, wallH}, -10);
    // Walls collide well above their drawn rim so balls dropped from above stay inside.
    auto wall = [&](const char* name, Vec2 at, Vec2 size, float extraHeight) {
        auto& box = makeSprite(root, name, "Board/Wall", at, size, -5)->AddComponent<BoxCollider2D>();
        box.setSize({size.x, size.y + extraHeight});
        box.setOffset({0, extraHeight * 0.5f});
    };
    wall("Floor", {0, kFloorY - kWallThickness * 0.5f}, {kWallX * 2 + kWallThickness * 2, kWallThickness}, 0);
    wall("WallLeft", {-kWallX - kWallThickness * 0.5f, (kFloorY + kWallTop) * 0.5f}, {kWallThickness, wallH}, 4);
    wall("WallRight", {kWallX + kWallThickness * 0.5f, (kFloorY + kWallTop) * 0.5f}, {kWallThickness, wallH}, 4);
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
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](DemoBall* b) { return !b->gameObject().destroyQueued(); }));
}

void DemoScene::topUp() {
    // Refill from above, one ball at a time, so popping never empties the board.
    if (!root_) return;
    if (spawnCooldown_ > 0) --spawnCooldown_;
    if (liveBalls() < config_.balls && spawnCooldown_ == 0) {
        spawnBall(world_.service<Random>().Range(-2.4f, 2.4f), kWallTop + 1.2f);
        spawnCooldown_ = 12;
    }
}

bool DemoScene::popAt(Vec2 screenPoint, ScreenSize screen) {
    GameObject* root = root_.get();
    if (!root) return false;
    Vec2 p = screenToWorld(cameraFor(screen), screen, screenPoint);
    for (Collider2D* c : PhysicsWorld::of(world_).overlapPoint(p)) {
        GameObject& go = c->gameObject();
        if (!go.GetComponent<DemoBall>() || go.destroyQueued()) continue;
        destroy(&go);
        ++popped_;
        return true;
    }
    return false;
}

void DemoScene::draw(sdl::BoardRenderer& board, ScreenSize screen) {
    board.clear({0.99f, 0.87f, 0.70f, 1});
    board.drawSprites(world_, cameraFor(screen), screen);
    // Renderer pixels run top-down; the title sits in the space above the container.
    float top = screen.height * 0.5f - kWallTop * 100.0f;
    board.text().draw(config_.title, {screen.width * 0.5f, top * 0.42f}, 44, {0.55f, 0.2f, 0.05f, 1},
                      sdl::TextAlign::Center);
    board.text().draw(config_.subtitle, {screen.width * 0.5f, top * 0.42f + 64}, 30, {0.45f, 0.3f, 0.2f, 1},
                      sdl::TextAlign::Center);
    std::string count = "已消除 " + std::to_string(popped_) + " 个";
    board.text().draw(count, {screen.width * 0.5f, screen.height - (screen.height * 0.5f + kFloorY * 100.0f) * 0.55f},
                      34, {0.4f, 0.25f, 0.15f, 1}, sdl::TextAlign::Center);
}

}  // namespace wex::app
