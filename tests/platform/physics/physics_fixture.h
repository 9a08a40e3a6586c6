/*
 * Gives each physics test its own empty world, with helpers that place balls, walls and an open
 * container and run the clock. Leaving out a ball's rigidbody makes it a fixed collider.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"

namespace wex::testing {

class PhysicsTest : public ::testing::Test {
protected:
    World world;
    // Initialised from world, so it has to be declared after it.
    PhysicsWorld& physics = PhysicsWorld::of(world);

    GameObject* ball(Vec2 at, float radius = 0.5f, bool dynamic = true, GameObject* parent = nullptr) {
        GameObject* go = world.createObject("ball", parent);
        go->transform().setPosition(at);
        if (dynamic) go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>().setRadius(radius);
        return go;
    }

    GameObject* wall(Vec2 center, Vec2 size, float angle = 0) {
        GameObject* go = world.createObject("wall");
        go->transform().setPosition(center);
        go->transform().setRotation(angle);
        go->AddComponent<BoxCollider2D>().setSize(size);
        return go;
    }

    // An open box: floor and two sides, inner width `w`, inner floor at y = 0.
    void container(float w, float h) {
        // Two units wider than the inside, so it reaches under both side walls, each 1 thick.
        wall({0, -0.5f}, {w + 2, 1});
        wall({-w / 2 - 0.5f, h / 2}, {1, h});
        wall({w / 2 + 0.5f, h / 2}, {1, h});
    }

    void runSeconds(double s) { world.runFor(s); }
};

}  // namespace wex::testing
