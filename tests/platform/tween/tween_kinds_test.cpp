// Each kind of tween lands exactly on its end value, exactly on time, on the 1/60 s frame clock.
#include <functional>
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

// One row of the table. seconds has to repeat the duration that make passes to the tween factory,
// because the test works out the landing frame from this field and cannot see the duration inside
// the lambda.
struct KindCase {
    std::string name;
    float seconds;
    // Makes the tween on a fresh object; returns a reader of the animated value as numbers.
    std::function<std::function<std::vector<float>()>(GameObject&, Tween&)> make;
    // Compared with exact equality against the reader's result, so it needs the same number of
    // elements in the same order, written as the same float literals that the tween gets.
    std::vector<float> expected;
};

// These helpers flatten a value into plain numbers, so that a single vector comparison serves
// positions, colours and single floats alike.
std::vector<float> v3(Vec3 v) {
    return {v.x, v.y, v.z};
}
std::vector<float> v2(Vec2 v) {
    return {v.x, v.y};
}
std::vector<float> col(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// The readers returned by make hold references or pointers to the object, its components or a
// shared value. The ones bound to the object are valid only as long as that object lives.
std::vector<KindCase> kindCases() {
    return {
        {"move",
         0.75f,
         [](GameObject& g, Tween& tw) {
             tw = tween::move(g.transform(), Vec3{3.3f, -1.7f, 2}, 0.75f);
             return [&g] { return v3(g.transform().position()); };
         },
         {3.3f, -1.7f, 2}},
        {"move xy keeps z",
         0.5f,
         [](GameObject& g, Tween& tw) {
             // The z of -10 lies outside the tween's two-component target, so a tween that wrote z
             // as well would show up in the comparison.
             g.transform().setPosition(Vec3{0, 0, -10});
             tw = tween::move(g.transform(), Vec2{1.1f, 0.7f}, 0.5f);
             return [&g] { return v3(g.transform().position()); };
         },
         {1.1f, 0.7f, -10}},
        {"moveX",
         1.0f,
         [](GameObject& g, Tween& tw) {
             // The three axes start at different nonzero values, so that writing y or z by mistake
             // changes the result instead of leaving a matching zero.
             g.transform().setPosition(Vec3{5, 6, 7});
             tw = tween::moveX(g.transform(), -2.9f, 1.0f);
             return [&g] { return v3(g.transform().position()); };
         },
         {-2.9f, 6, 7}},
        {"moveY",
         0.3f,
         [](GameObject& g, Tween& tw) {
             tw = tween::moveY(g.transform(), 0.1f, 0.3f);
             return [&g] { return v3(g.transform().position()); };
         },
         {0, 0.1f, 0}},
        {"localMove",
         0.1f,
         [](GameObject& g, Tween& tw) {
             tw = tween::localMove(g.transform(), Vec3{0.7f, 0.2f, 0}, 0.1f);
             return [&g] { return v3(g.transform().localPosition()); };
         },
         {0.7f, 0.2f, 0}},
        {"localMoveX",
         0.2f,
         [](GameObject& g, Tween& tw) {
             tw = tween::localMoveX(g.transform(), 200, 0.2f);
             return [&g] { return v3(g.transform().localPosition()); };
         },
         {200, 0, 0}},
        {"localMoveY",
         0.75f,
         [](GameObject& g, Tween& tw) {
             // x starts at 4 to show that it survives, and y starts at 1 to show that the target
             // 101 is absolute: a relative move would end at 102.
             g.transform().setLocalPosition(Vec3{4, 1, 0});
             tw = tween::localMoveY(g.transform(), 101, 0.75f);
             return [&g] { return v3(g.transform().localPosition()); };
         },
         {4, 101, 0}},
        {"anchorPos",
         0.3f,
         [](GameObject& g, Tween& tw) {
             auto* rt = g.rectTransform();
             tw = tween::anchorPos(*rt, Vec2{-375.5f, 12.25f}, 0.3f);
             // The pointer is captured by value, since the local rt is gone by the time the reader
             // runs.
             return [rt] { return v2(rt->anchoredPosition()); };
         },
         {-375.5f, 12.25f}},
        {"anchorPosY",
         1.0f,
         [](GameObject& g, Tween& tw) {
             auto* rt = g.rectTransform();
             // The target is 0, so y must start elsewhere or the check one frame before the end
             // would find the value already in place. The x of 30 must come through unchanged.
             rt->setAnchoredPosition({30, -54.3f});
             tw = tween::anchorPosY(*rt, 0, 1.0f);
             return [rt] { return v2(rt->anchoredPosition()); };
         },
         {30, 0}},
        {"anchorPosX",
         0.5f,
         [](GameObject& g, Tween& tw) {
             auto* rt = g.rectTransform();
             tw = tween::anchorPosX(*rt, 105, 0.5f);
             return [rt] { return v2(rt->anchoredPosition()); };
         },
         {105, 0}},
        {"scale uniform",
         0.1f,
         [](GameObject& g, Tween& tw) {
             tw = tween::scale(g.transform(), 0.8f, 0.1f);
             return [&g] { return v3(g.transform().localScale()); };
         },
         {0.8f, 0.8f, 0.8f}},
        {"scale vector",
         1.0f,
         [](GameObject& g, Tween& tw) {
             tw = tween::scale(g.transform(), Vec3{0.8f, 0.9f, 1}, 1.0f);
             return [&g] { return v3(g.transform().localScale()); };
         },
         {0.8f, 0.9f, 1}},
        {"localRotate",
         0.75f,
         [](GameObject& g, Tween& tw) {
             tw = tween::localRotate(g.transform(), 45, 0.75f);
             // The rotation is a single angle in degrees, so it is wrapped in a one-element vector
             // to fit the reader's type.
             return [&g] { return std::vector<float>{g.transform().localRotation()}; };
         },
         {45}},
        {"rotate world",
         0.5f,
         [](GameObject& g, Tween& tw) {
             tw = tween::rotate(g.transform(), -30, 0.5f);
             // A world rotation is read back here through the local angle, so -30 is the right
             // expectation only while no parent adds a rotation of its own.
             return [&g] { return std::vector<float>{g.transform().localRotation()}; };
         },
         {-30}},
        {"colour",
         0.5f,
         [](GameObject& g, Tween& tw) {
             auto& img = g.AddComponent<FakeImage>();
             tw = tween::color(img, Color{0, 0, 0, 0}, 0.5f);
             // img is itself a reference, so capturing it by reference binds to the component and
             // not to the local name. The reader therefore still works after make has returned.
             return [&img] { return col(img.color()); };
         },
         {0, 0, 0, 0}},
        {"fade of a colour keeps rgb",
         0.2f,
         [](GameObject& g, Tween& tw) {
             auto& img = g.AddComponent<FakeImage>();
             // Three different channel values show that the fade changes alpha alone; equal ones
             // could hide swapped channels.
             img.setColor({0.2f, 0.4f, 0.6f, 0.1f});
             tw = tween::fade(img, 1.0f, 0.2f);
             return [&img] { return col(img.color()); };
         },
         {0.2f, 0.4f, 0.6f, 1}},
        {"fade of an opacity group",
         0.2f,
         [](GameObject& g, Tween& tw) {
             auto& grp = g.AddComponent<FakeGroup>();
             // The group has to start away from the end value 1, otherwise the check one frame
             // early would fail with nothing to animate.
             grp.setAlpha(0);
             tw = tween::fade(grp, 1.0f, 0.2f);
             return [&grp] { return std::vector<float>{grp.alpha()}; };
         },
         {1}},
        {"canvasAlpha",
         0.3f,
         [](GameObject& g, Tween& tw) {
             auto& grp = g.AddComponent<FakeGroup>();
             tw = tween::canvasAlpha(grp, 0.0f, 0.3f);
             return [&grp] { return std::vector<float>{grp.alpha()}; };
         },
         {0}},
        {"fill",
         0.5f,
         [](GameObject& g, Tween& tw) {
             auto& img = g.AddComponent<FakeImage>();
             img.setFillAmount(0.3f);
             // The expected value repeats this same expression, so both sides round to the same
             // float, about 0.1064, and can be compared exactly.
             tw = tween::fill(img, 20.0f / 188.0f, 0.5f);
             return [&img] { return std::vector<float>{img.fillAmount()}; };
         },
         {20.0f / 188.0f}},
        {"float value",
         1.0f,
         [](GameObject&, Tween& tw) {
             // The getter, the setter and the reader share ownership of the number, which keeps it
             // alive after this lambda returns. A local float captured by reference would dangle
             // on the next frame.
             auto v = std::make_shared<float>(0.0f);
             tw = tween::to([v] { return *v; }, [v](float x) { *v = x; }, 3.01f, 1.0f);
             return [v] { return std::vector<float>{*v}; };
         },
         {3.01f}},
        {"int value",
         0.5f,
         [](GameObject&, Tween& tw) {
             auto v = std::make_shared<int>(7);
             // The range is wide enough that rounding to int cannot reach the end a frame early.
             // With the default ease, 29 of 30 frames cover 1 - (1/30)^2 of the way from 7 to
             // 1888, which gives about 1885.9.
             tw = tween::to([v] { return *v; }, [v](int x) { *v = x; }, 1888, 0.5f);
             return [v] { return std::vector<float>{static_cast<float>(*v)}; };
         },
         {1888}},
        {"Vec2 value",
         0.5f,
         [](GameObject&, Tween& tw) {
             auto v = std::make_shared<Vec2>();
             tw = tween::to([v] { return *v; }, [v](Vec2 x) { *v = x; }, Vec2{0.3f, -0.7f}, 0.5f);
             return [v] { return v2(*v); };
         },
         {0.3f, -0.7f}},
        {"Vec3 value",
         0.5f,
         [](GameObject&, Tween& tw) {
             auto v = std::make_shared<Vec3>();
             tw = tween::to([v] { return *v; }, [v](Vec3 x) { *v = x; }, Vec3{0.3f, -0.7f, 9}, 0.5f);
             return [v] { return v3(*v); };
         },
         {0.3f, -0.7f, 9}},
        {"Color value",
         0.5f,
         [](GameObject&, Tween& tw) {
             auto v = std::make_shared<Color>(Color::black());
             tw = tween::to([v] { return *v; }, [v](Color x) { *v = x; }, Color{0.1f, 0.2f, 0.3f, 0}, 0.5f);
             return [v] { return col(*v); };
         },
         {0.1f, 0.2f, 0.3f, 0}},
        {"world path",
         0.5f,
         [](GameObject& g, Tween& tw) {
             // The expected value is the last waypoint; the earlier points shape the way there and
             // are not checked.
             tw = tween::path(g.transform(), {{1, 2, 0}, {3, -1, 0}, {0.25f, 0.5f, 0}}, 0.5f);
             return [&g] { return v3(g.transform().position()); };
         },
         {0.25f, 0.5f, 0}},
        {"local linear path",
         0.5f,
         [](GameObject& g, Tween& tw) {
             tw = tween::localPath(g.transform(), {{1, 2, 0}, {-0.1f, 0.3f, 0}}, 0.5f, PathType::Linear);
             return [&g] { return v3(g.transform().localPosition()); };
         },
         {-0.1f, 0.3f, 0}},
    };
}

class TweenKindsTest : public TweenTest {};

TEST_F(TweenKindsTest, EachKindLandsExactlyOnItsEndValueOnTime) {
    for (auto& c : kindCases()) {
        SCOPED_TRACE(c.name);
        // A fresh object for each row keeps a position, scale or component of one case from
        // leaking into the next.
        GameObject* g = makeObject(c.name.c_str(), true);
        Tween tw;
        auto read = c.make(*g, tw);
        bool completed = false;
        // The callback refers to a local of this loop pass, so the tween has to be over before the
        // pass ends; the world lives on into the next one.
        tw.onComplete([&completed] { completed = true; });
        // Stops one frame short of the end. At 60 frames per second a 0.75 s tween lasts 45
        // frames, so 44 run here and the tick further down is the 45th.
        world.runFrames(framesFor(c.seconds) - 1);
        EXPECT_FALSE(completed) << "one frame early";
        // Catches a tween that lands early, and also obliges each row to start from a value other
        // than its end value.
        EXPECT_NE(read(), c.expected);
        EXPECT_TRUE(tw.isActive());
        world.tick();
        EXPECT_TRUE(completed);
        // Exact equality is intended: the last frame has to deliver the end value itself, not an
        // interpolation that comes close to it.
        EXPECT_EQ(read(), c.expected);
        EXPECT_FALSE(tw.isActive());
        world.runFrames(3);
        EXPECT_EQ(read(), c.expected) << "a finished tween leaves the value alone";
    }
}

TEST_F(TweenKindsTest, DefaultEaseIsOutQuad) {
    auto v = std::make_shared<float>(0.0f);
    // Halfway through, quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would
    // give 0.5.
    tween::to(
        world, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f);
    runSeconds(0.5);
    EXPECT_NEAR(*v, 0.75f, 1e-4f);
}

TEST_F(TweenKindsTest, NamedEaseShapesTheProgress) {
    auto v = std::make_shared<float>(0.0f);
    tween::to(
        world, [v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1.0f)
        .setEase(Ease::Linear);
    runSeconds(0.25);
    EXPECT_NEAR(*v, 2.5f, 1e-3f);
}

TEST_F(TweenKindsTest, StartValueIsReadWhenTheDelayEnds) {
    tween::localMoveX(tr, 10, 1.0f).setDelay(0.5f).setEase(Ease::Linear);
    runSeconds(0.25);
    EXPECT_EQ(tr.localPosition().x, 0) << "nothing moves during the delay";
    tr.setLocalPosition(Vec3{4, 0, 0});  // moved by someone else before the tween starts
    // The first 0.25 s uses up the rest of the delay, the other 0.5 s is half the tween: 4 + (10 -
    // 4) * 0.5 = 7. Had the start been read when the tween was made, the result would be 5.
    runSeconds(0.25 + 0.5);
    EXPECT_NEAR(tr.localPosition().x, 7, 1e-3f) << "halfway from 4, where it stood at the start";
    runSeconds(0.5);
    EXPECT_EQ(tr.localPosition().x, 10);
}

TEST_F(TweenKindsTest, RelativeTweenAddsToTheStartValue) {
    tr.setLocalScale(Vec3{1, 2, 1});
    // With setRelative the vector is an offset, so x ends at 1 + 0.15 and y at 2 + 0.15. The
    // different starts show that the offset is applied per axis. The sums are rounded floats,
    // hence the small tolerance.
    tween::scale(tr, Vec3{0.15f, 0.15f, 0.15f}, 0.15f).setRelative().setEase(Ease::InBack);
    runSeconds(0.15);
    EXPECT_NEAR(tr.localScale().x, 1.15f, 1e-6f);
    EXPECT_NEAR(tr.localScale().y, 2.15f, 1e-6f);
}

TEST_F(TweenKindsTest, FromTweenJumpsToTheGivenValueAndReturns) {
    auto& img = go->AddComponent<FakeImage>();
    img.setColor({1, 0, 0, 0.8f});
    // from() swaps the roles: the given 0 becomes the start and the current alpha 0.8 becomes the
    // end.
    tween::fade(img, 0.0f, 0.5f).from();
    EXPECT_EQ(img.color().a, 0.0f) << "the from value shows at once";
    runSeconds(0.5);
    EXPECT_EQ(img.color(), (Color{1, 0, 0, 0.8f}));
}

TEST_F(TweenKindsTest, RelativeFromStartsAtAnOffset) {
    tr.setLocalPosition(Vec3{1, 1, 0});
    // from(true) takes the given value as an offset from the current one, so y starts at 1 + (-30)
    // = -29 and returns to 1.
    tween::localMoveY(tr, -30, 0.5f).from(true);
    EXPECT_EQ(tr.localPosition().y, -29);
    runSeconds(0.5);
    EXPECT_EQ(tr.localPosition().y, 1);
}

struct RotationCase {
    const char* name;
    // Angles in degrees. When relative is set, end is the amount to turn and not the angle to
    // reach.
    float start, end;
    RotateMode mode;
    bool relative;
    float atHalfLinear;  // the angle halfway, with a linear ease
    float final;
};

TEST_F(TweenKindsTest, RotationsTurnTheWayTheirModeSays) {
    // Fast from 10 to 350 turns by -20 and passes 0 halfway. Beyond 360, 725 is first reduced to
    // 5, so halfway to 1890 is 5 + 1885 / 2 = 947.5. A relative turn of 360 from 30 passes 210 and
    // ends at 390.
    const RotationCase cases[] = {
        {"fast takes the short way", 10, 350, RotateMode::Fast, false, 0, 350},
        {"fast within a half turn", 0, 90, RotateMode::Fast, false, 45, 90},
        {"beyond 360 reads the start in [0,360)", 725, 1800 + 90, RotateMode::FastBeyond360, false,
         5 + 942.5f, 1890},
        {"beyond 360 toward zero goes the long way", 350, 0, RotateMode::FastBeyond360, false, 175, 0},
        {"relative turns by the amount", 30, 360, RotateMode::Fast, true, 210, 390},
        {"relative negative", 0, -720, RotateMode::Fast, true, -360, -720},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = makeObject(c.name);
        g->transform().setLocalRotation(c.start);
        tween::localRotate(g->transform(), c.end, 1.0f, c.mode).setRelative(c.relative).setEase(Ease::Linear);
        runSeconds(0.5);
        float half = g->transform().localRotation();
        // std::remainder folds the difference into -180 to 180, so that readings a full turn
        // apart, such as 0 and 360, count as the same direction.
        EXPECT_NEAR(std::remainder(half - c.atHalfLinear, 360.0f), 0, 1e-3f) << half;
        // In these modes the number of turns matters too: 947.5 and 227.5 point the same way, yet
        // only the first is right. The plain difference is therefore checked as well.
        if (c.mode == RotateMode::FastBeyond360 || c.relative) {
            EXPECT_NEAR(half, c.atHalfLinear, 1e-3f);
        }
        runSeconds(0.5);
        // The end angle is compared unreduced, so 1890, 390 and -720 have to be stored as they are
        // and not wrapped into one turn.
        EXPECT_EQ(g->transform().localRotation(), c.final);
    }
}

}  // namespace
