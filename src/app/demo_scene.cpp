#include "app/demo_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/sprite_renderer.h"

namespace wex::app {
namespace {

constexpr std::array<const char*, 7> kColors{"Red", "Yellow", "Blue", "Green", "Purple", "Orange", "Pink"};

// The container, in world units.
constexpr float kFloorY = -4.6f;
constexpr float kWallX = 3.2f;
constexpr float kWallTop = 2.6f;
constexpr float kWallThickness = 0.3f;
constexpr float kGravity = -9.81f;

// Velocity of a demo ball; the stand-in integrator moves its transform.
class DemoBall : public Component {
    WEX_COMPONENT(DemoBall)
public:
    Vec2 velocity{};
    float radius = 0.4f;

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
    : world_(world), config_(std::move(config)), rng_(config_.seed * 0x9E3779B97F4A7C15ull + 1) {
    root_ = world_.createObject("DemoBoard");
    buildContainer();
    // A loose pile to start with, so the first frames already show balls falling into place.
    int perRow = 7;
    for (int i = 0; i < config_.balls; ++i) {
        float x = -2.6f + static_cast<float>(i % perRow) * 0.86f + static_cast<float>((i / perRow) % 2) * 0.3f;
        float y = -1.2f + static_cast<float>(i / perRow) * 0.95f;
        spawnBall(x, y);
    }
    systemId_ = world_.addSystem(FramePhase::Physics, "demo motion", [this] { step(world_.clock().deltaTime()); });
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
    makeSprite(root, "Floor", "Board/Wall", {0, kFloorY - kWallThickness * 0.5f},
               {kWallX * 2 + kWallThickness * 2, kWallThickness}, -5);
    makeSprite(root, "WallLeft", "Board/Wall", {-kWallX - kWallThickness * 0.5f, (kFloorY + kWallTop) * 0.5f},
               {kWallThickness, wallH}, -5);
    makeSprite(root, "WallRight", "Board/Wall", {kWallX + kWallThickness * 0.5f, (kFloorY + kWallTop) * 0.5f},
               {kWallThickness, wallH}, -5);
}

std::uint32_t DemoScene::nextRandom() {
    // splitmix64: small, seedable and the same on every platform.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

void DemoScene::spawnBall(float x, float y) {
    const char* color = kColors[nextRandom() % kColors.size()];
    float d = config_.ballRadius * 2;
    GameObject* go = makeSprite(root_.get(), "Ball", std::string("BallSprite/ColorBall_") + color, {x, y}, {d, d}, 0);
    go->AddComponent<DemoBall>().radius = config_.ballRadius;
}

int DemoScene::liveBalls() const {
    GameObject* r = root_.get();
    return r ? static_cast<int>(r->GetComponentsInChildren<DemoBall>().size()) : 0;
}

void DemoScene::step(float dt) {
    GameObject* root = root_.get();
    if (!root) return;
    std::vector<DemoBall*> balls;
    for (DemoBall* b : root->GetComponentsInChildren<DemoBall>())
        if (!b->gameObject().destroyQueued()) balls.push_back(b);
    constexpr int kSubsteps = 4;
    float h = std::min(dt, 0.05f) / kSubsteps;
    std::vector<Vec2> pos(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) pos[i] = balls[i]->transform().position().xy();
    for (int s = 0; s < kSubsteps; ++s) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            DemoBall& b = *balls[i];
            b.velocity.y += kGravity * h;
            b.velocity = b.velocity * 0.998f;
            pos[i] += b.velocity * h;
        }
        // Push overlapping balls apart and drop the approaching part of their velocity.
        for (std::size_t i = 0; i < balls.size(); ++i)
            for (std::size_t j = i + 1; j < balls.size(); ++j) {
                Vec2 d = pos[j] - pos[i];
                float minDist = balls[i]->radius + balls[j]->radius;
                float dist2 = d.sqrLength();
                if (dist2 >= minDist * minDist || dist2 < 1e-12f) continue;
                float dist = std::sqrt(dist2);
                Vec2 n = d / dist;
                Vec2 push = n * ((minDist - dist) * 0.5f);
                pos[i] -= push;
                pos[j] += push;
                float approach = Vec2::dot(balls[j]->velocity - balls[i]->velocity, n);
                if (approach < 0) {
                    Vec2 dv = n * (approach * 0.5f * 1.1f);
                    balls[i]->velocity += dv;
                    balls[j]->velocity -= dv;
                }
            }
        for (std::size_t i = 0; i < balls.size(); ++i) {
            DemoBall& b = *balls[i];
            if (pos[i].y - b.radius < kFloorY) pos[i].y = kFloorY + b.radius, b.velocity.y *= -0.2f, b.velocity.x *= 0.9f;
            if (pos[i].x - b.radius < -kWallX) pos[i].x = -kWallX + b.radius, b.velocity.x *= -0.3f;
            if (pos[i].x + b.radius > kWallX) pos[i].x = kWallX - b.radius, b.velocity.x *= -0.3f;
        }
    }
    for (std::size_t i = 0; i < balls.size(); ++i) balls[i]->transform().setPosition(pos[i]);
    // Refill from above, one ball at a time, so popping never empties the board.
    if (spawnCooldown_ > 0) --spawnCooldown_;
    if (static_cast<int>(balls.size()) < config_.balls && spawnCooldown_ == 0) {
        float x = -2.4f + static_cast<float>(nextRandom() % 1000) / 1000.0f * 4.8f;
        spawnBall(x, kWallTop + 1.2f);
        spawnCooldown_ = 12;
    }
}

bool DemoScene::popAt(Vec2 screenPoint, ScreenSize screen) {
    GameObject* root = root_.get();
    if (!root) return false;
    Vec2 p = screenToWorld(cameraFor(screen), screen, screenPoint);
    for (DemoBall* b : root->GetComponentsInChildren<DemoBall>()) {
        if (b->gameObject().destroyQueued()) continue;
        if (Vec2::distance(b->transform().position().xy(), p) <= b->radius) {
            destroy(&b->gameObject());
            ++popped_;
            return true;
        }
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
