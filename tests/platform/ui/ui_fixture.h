#pragma once
// A world with the logical screen at the design size and one overlay canvas, plus helpers to
// build rectangles and to tap.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace wex::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        world.service<Screen>().setWindowSize(750, 1334);
        root = world.createObject("Canvas", nullptr, true);
        canvas = &root->AddComponent<Canvas>();
        canvas->refresh();
    }

    // A rectangle of `size` centred at `center` (canvas units from the canvas centre).
    GameObject* rect(const char* name, GameObject* parent, Vec2 center, Vec2 size) {
        GameObject* go = world.createObject(name, parent ? parent : root, true);
        go->rectTransform()->setSizeDelta(size);
        go->rectTransform()->setAnchoredPosition(center);
        return go;
    }
    Image& image(const char* name, GameObject* parent, Vec2 center, Vec2 size) {
        return rect(name, parent, center, size)->AddComponent<Image>();
    }
    // Screen point of a canvas point (the overlay canvas is centred on the screen).
    static Vec2 screenAt(Vec2 canvasPoint) { return canvasPoint + Vec2{375, 667}; }

    Input& input() { return world.service<Input>(); }
    EventSystem& events() { return world.service<EventSystem>(); }
    void tap(Vec2 canvasPoint) {
        input().injectPointerDown(screenAt(canvasPoint));
        input().injectPointerUp(screenAt(canvasPoint));
        world.runFrames(2);
    }

    World world;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace wex::test
