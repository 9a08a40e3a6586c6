// The bot's choice of a tap on the real main scene, under the UI laid over the board in several
// ways: the choice (and "nothing to tap") is always the one the whole plan gives, weighing every
// group in its order, even where the plan answers from the UI alone.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/board_bot.h"
#include "platform/ui/image.h"
#include "real_boot_fixture.h"

namespace {

class BoardBotTest : public RealBootTest {
protected:
    // An image stretched over the part of the screen between the anchors (0..1 of the UI root).
    wex::GameObject* cover(wex::Vec2 anchorMin, wex::Vec2 anchorMax) {
        // On the UI root's canvas, over everything placed on it before.
        wex::GameObject* go = world.createObject("test.cover", &UIRoot::Instance().gameObject(), true);
        go->rectTransform()->setAnchors(anchorMin, anchorMax);
        go->rectTransform()->setSizeDelta({0, 0});
        go->AddComponent<wex::Image>();
        return go;
    }
    std::vector<const wex::Ball*> everyPiece() const {
        std::vector<const wex::Ball*> all;
        for (const auto& r : gm->colorBalls)
            if (const wex::Ball* b = r.get()) all.push_back(b);
        return all;
    }
};

TEST_F(BoardBotTest, TheChoiceUnderTheUiIsTheOneTheWholePlanGives) {
    boot({.level = 5});
    ASSERT_TRUE(runUntil([this] { return wex::app::boardAtRest(world, *gm); }, 10));
    const std::optional<wex::app::TapPlan> open = wex::app::planTap(world, *gm);
    ASSERT_TRUE(open) << "a group to tap on the open board";

    struct Case {
        std::string what;
        std::function<void()> lay;    // lays the UI over the board
        std::function<void()> clear;  // and takes it away
        bool skipAll = false;
        enum { Nothing, Something, AnotherPiece, Either } expect;
    };
    wex::GameObject* laid = nullptr;
    const auto removeLaid = [&] {
        if (laid) laid->SetActive(false), wex::destroy(laid), laid = nullptr;
        world.tick();
    };
    const auto mask = [] { UIRoot::Instance().ShowMask(); };
    const auto unmask = [] { UIRoot::Instance().HideMask(); };
    const auto none = [] {};
    const std::vector<Case> cases = {
        {"nothing over the board", none, none, false, Case::Something},
        {"the input mask", mask, unmask, false, Case::Nothing},
        {"an image over the whole screen", [&] { laid = cover({0, 0}, {1, 1}); }, removeLaid, false, Case::Nothing},
        {"an image over the left half", [&] { laid = cover({0, 0}, {0.5f, 1}); }, removeLaid, false, Case::Either},
        {"an image over the right half", [&] { laid = cover({0.5f, 0}, {1, 1}); }, removeLaid, false, Case::Either},
        {"an image over the open plan's piece",
         [&] {
             wex::Camera* cam = wex::Camera::main(world);
             ASSERT_NE(cam, nullptr);
             const wex::Vec2 s = cam->worldToScreenPoint(wex::Vec3{open->world, 0}).xy();
             const wex::Screen& screen = world.service<wex::Screen>();
             const wex::Vec2 at{s.x / screen.width(), s.y / screen.height()};
             laid = cover({at.x - 0.01f, at.y - 0.01f}, {at.x + 0.01f, at.y + 0.01f});
         },
         removeLaid, false, Case::AnotherPiece},
        {"every piece skipped", none, none, true, Case::Nothing},
        {"every piece skipped under the mask", mask, unmask, true, Case::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.lay();
        const std::vector<const wex::Ball*> skip = c.skipAll ? everyPiece() : std::vector<const wex::Ball*>{};
        // groupTaps weighs every group in the plan's order: its first tap is the whole plan's choice.
        const std::vector<wex::app::TapPlan> whole = wex::app::groupTaps(world, *gm, skip);
        const std::optional<wex::app::TapPlan> plan = wex::app::planTap(world, *gm, skip);
        ASSERT_EQ(plan.has_value(), !whole.empty());
        if (plan) {
            EXPECT_EQ(plan->piece.get(), whole.front().piece.get());
            EXPECT_EQ(plan->world, whole.front().world);
            EXPECT_EQ(plan->groupSize, whole.front().groupSize);
            EXPECT_EQ(plan->wanted, whole.front().wanted);
        }
        if (c.expect != Case::Either) {
            EXPECT_EQ(c.expect == Case::Nothing, !plan) << "the case lays what it means to";
        }
        if (c.expect == Case::AnotherPiece && plan) {
            EXPECT_NE(plan->piece.get(), open->piece.get());
        }
        c.clear();
    }
    const std::optional<wex::app::TapPlan> again = wex::app::planTap(world, *gm);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->piece.get(), open->piece.get()) << "the board is as it was";
}

}  // namespace
