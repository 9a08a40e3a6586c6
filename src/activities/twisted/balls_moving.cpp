/*
 * Sends a group of capsules tumbling, each along its own shuffled copy of one shared ring of
 * waypoints. Start has to run before Moving, since it records the rest positions and builds the
 * ring; with an empty ring Moving does nothing.
 */
#include "activities/twisted/balls_moving.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/tween/tweens.h"

void BallsMoving::Start() {
    auto& random = world().service<wex::Random>();
    starPoss.clear();
    // Unset capsules are skipped here and in Moving, so `s` there counts the same capsules and
    // finds the right start.
    for (const auto& b : balls)
        if (wex::Transform* t = b.get()) starPoss.push_back(t->localPosition().xy());
    const wex::Vec3 c = mid.get() ? mid.get()->localPosition() : wex::Vec3{};
    const int h = static_cast<int>(kHalfHeight), w = static_cast<int>(kHalfWidth);
    path.clear();
    for (int i = 0; i < steps; ++i)
        path.push_back(c + wex::Vec3{-kHalfWidth, static_cast<float>(random.Range(-h, h)), 0});
    for (int i = 0; i < steps; ++i)
        path.push_back(c + wex::Vec3{kHalfWidth, static_cast<float>(random.Range(-h, h)), 0});
    for (int i = 0; i < steps; ++i)
        path.push_back(c + wex::Vec3{static_cast<float>(random.Range(-w, w)), -kHalfHeight, 0});
    for (int i = 0; i < steps; ++i)
        path.push_back(c + wex::Vec3{static_cast<float>(random.Range(-w, w)), kHalfHeight, 0});
}

void BallsMoving::Moving() {
    if (path.empty()) return;
    auto& random = world().service<wex::Random>();
    std::size_t s = 0;
    for (const auto& b : balls) {
        wex::Transform* t = b.get();
        if (!t) continue;
        std::vector<wex::Vec3> points = path;
        // A fresh order for each capsule (Fisher-Yates over the seeded draws).
        for (std::size_t i = points.size() - 1; i > 0; --i)
            std::swap(points[i], points[static_cast<std::size_t>(random.Range(0, static_cast<int>(i) + 1))]);
        const wex::Vec2 start = s < starPoss.size() ? starPoss[s] : t->localPosition().xy();
        // The start replaces the last shuffled point: with 3 steps, 11 of the 12 waypoints are
        // visited and then home.
        points.back() = wex::Vec3{start, 0};
        wex::tween::localPath(*t, std::move(points), kSeconds, wex::PathType::Linear, 10).setEase(wex::Ease::OutSine);
        ++s;
    }
}
