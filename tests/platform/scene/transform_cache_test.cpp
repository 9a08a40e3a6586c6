// The transform's kept world matrix: it follows every change of the transform or any parent (also
// a RectTransform's parent's size), the pose version rises on each change and not on a write of
// the value already held, and component type tests answer like dynamic_cast.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/scene/world.h"

using namespace wex;

namespace {

// The world matrix computed from scratch, parent by parent.
Affine2 walkedWorld(const Transform& t) {
    Affine2 m = t.localMatrix();
    // Each parent is multiplied on the left, so for A over B over C the result is A * B * C. Only
    // local matrices and parent links are used, so the answer does not lean on the kept world
    // matrix.
    for (Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

void expectNear(const Affine2& a, const Affine2& b) {
    EXPECT_NEAR(a.a, b.a, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
    EXPECT_NEAR(a.c, b.c, 1e-5f);
    EXPECT_NEAR(a.d, b.d, 1e-5f);
    // Translations get a looser tolerance than the other four terms, because float rounding error
    // grows with the size of the values.
    EXPECT_NEAR(a.tx, b.tx, 1e-4f);
    EXPECT_NEAR(a.ty, b.ty, 1e-4f);
}

// Builds the chain A over B over C plus a separate root, Other. Turns, offsets and a scale are
// mixed along the chain so that a wrong multiplication order changes the result; B, for example,
// ends up at world (4, 2).
class TransformCacheTest : public ::testing::Test {
public:  // the cases below reach the objects
    TransformCacheTest() {
        a = world.createObject("A");
        b = world.createObject("B", a);
        c = world.createObject("C", b);
        a->transform().setPosition(Vec2{1, 2});
        b->transform().setLocalRotation(30);
        b->transform().setLocalPosition(Vec2{3, 0});
        c->transform().setLocalScale(2);
        c->transform().setLocalPosition(Vec2{0, 1});
        other = world.createObject("Other");
        other->transform().setPosition(Vec2{-5, 4});
        other->transform().setLocalRotation(-45);
    }
    World world;
    GameObject *a, *b, *c, *other;
};

// One named change to the scene. The fixture is passed in because the table's lambdas capture
// nothing.
struct ChangeCase {
    std::string name;
    std::function<void(TransformCacheTest&)> change;
};

TEST_F(TransformCacheTest, TheKeptMatrixFollowsEveryChangeAboveOrAtTheObject) {
    // The rows run one after another on the same objects with no reset, so each starts from the
    // pose and parents the previous one left. The last row cuts C off from B, so a row added after
    // it would no longer test the whole chain.
    const ChangeCase cases[] = {
        {"root moves", [](auto& f) { f.a->transform().setPosition(Vec2{-2, 7}); }},
        {"root turns", [](auto& f) { f.a->transform().setRotation(90); }},
        {"root scales", [](auto& f) { f.a->transform().setLocalScale(Vec3{3, 0.5f, 1}); }},
        {"middle moves", [](auto& f) { f.b->transform().setLocalPosition(Vec2{0, -4}); }},
        {"leaf moves in world terms", [](auto& f) { f.c->transform().setPosition(Vec2{9, 9}); }},
        {"leaf turns in world terms", [](auto& f) { f.c->transform().setRotation(10); }},
        {"middle re-parented, world pose kept", [](auto& f) { f.b->setParent(f.other); }},
        {"middle re-parented, local pose kept", [](auto& f) { f.b->setParent(f.other, false); }},
        {"leaf made a root", [](auto& f) { f.c->setParent(nullptr); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Read everything first, so the matrices are kept before the change.
        for (GameObject* g : {a, b, c, other}) (void)g->transform().localToWorld();
        k.change(*this);
        // Other is checked along with the chain, since it becomes B's parent in the re-parenting
        // rows.
        for (GameObject* g : {a, b, c, other}) {
            SCOPED_TRACE(g->name());
            expectNear(g->transform().localToWorld(), walkedWorld(g->transform()));
            const Affine2 w = walkedWorld(g->transform());
            EXPECT_NEAR(g->transform().position().x, w.tx, 1e-4f);
            EXPECT_NEAR(g->transform().position().y, w.ty, 1e-4f);
        }
    }
}

TEST_F(TransformCacheTest, PoseVersionRisesForTheSubtreeOfAChangeOnlyAndNotForAWriteOfTheSameValue) {
    // Reading a position brings the kept matrices up to date. The version rises only when an
    // up-to-date transform goes stale, so each check that expects a rise needs a read before the
    // change.
    auto read = [&] {
        for (GameObject* g : {a, b, c, other}) (void)g->transform().position();
    };
    read();
    const auto va = a->transform().poseVersion(), vb = b->transform().poseVersion(),
               vc = c->transform().poseVersion(), vo = other->transform().poseVersion();
    b->transform().setLocalPosition(b->transform().localPosition());  // the same value
    // 30 degrees and the scale of 2 below are the values the fixture's constructor set, so neither
    // write changes anything.
    b->transform().setLocalRotation(30);
    c->transform().setLocalScale(2);
    EXPECT_EQ(b->transform().poseVersion(), vb);
    EXPECT_EQ(c->transform().poseVersion(), vc);

    // One degree more is a real change: B and its child C rise, while A above and the unrelated
    // Other keep their numbers.
    b->transform().setLocalRotation(31);
    EXPECT_EQ(a->transform().poseVersion(), va);
    EXPECT_GT(b->transform().poseVersion(), vb);
    EXPECT_GT(c->transform().poseVersion(), vc);
    EXPECT_EQ(other->transform().poseVersion(), vo);

    // A stale subtree is not walked again, but a read and a new change raise it again.
    const auto vc2 = c->transform().poseVersion();
    // C has been stale since the turn to 31, as nothing read its pose in between, so this turn
    // leaves its number alone. Code that watches the version must read the pose after each rise,
    // or it will miss later changes.
    b->transform().setLocalRotation(32);
    EXPECT_EQ(c->transform().poseVersion(), vc2);
    read();
    b->transform().setLocalRotation(33);
    EXPECT_GT(c->transform().poseVersion(), vc2);

    read();
    const auto vc3 = c->transform().poseVersion();
    // The layer does not alter the matrix but still raises the version, so code that watches the
    // version also notices a layer change.
    c->setLayer(5);
    EXPECT_GT(c->transform().poseVersion(), vc3) << "a new layer counts as a move";
}

TEST(RectTransformCacheTest, ChildrenFollowTheParentsSizePivotAndAnchors) {
    World world;
    // The third argument asks for a RectTransform; without it rectTransform() gives null.
    GameObject* parent = world.createObject("Panel", nullptr, true);
    GameObject* child = world.createObject("Corner", parent, true);
    RectTransform& p = *parent->rectTransform();
    RectTransform& k = *child->rectTransform();
    p.setSizeDelta({200, 100});
    k.setAnchors({1, 1}, {1, 1});  // the parent's upper right corner
    k.setSizeDelta({10, 10});
    // The parent is 200 by 100 around a centred pivot, so its upper right corner lies at (100,
    // 50).
    EXPECT_FLOAT_EQ(k.position().x, 100);
    EXPECT_FLOAT_EQ(k.position().y, 50);
    // Only the parent is written from here to the pivot change, so the child's new position has to
    // come from its kept matrix being dropped. Half of 400 by 300 gives (200, 150).
    p.setSizeDelta({400, 300});
    EXPECT_FLOAT_EQ(k.position().x, 200);
    EXPECT_FLOAT_EQ(k.position().y, 150);
    // With the pivot in the lower left corner the parent's rectangle runs from 0 to 400 and 0 to
    // 300, which puts its upper right corner at (400, 300).
    p.setPivot({0, 0});
    EXPECT_FLOAT_EQ(k.position().x, 400);
    EXPECT_FLOAT_EQ(k.position().y, 300);
    // The lower left corner now coincides with the pivot, so the child lands on the parent's
    // origin.
    k.setAnchors({0, 0}, {0, 0});
    EXPECT_FLOAT_EQ(k.position().x, 0);
    EXPECT_FLOAT_EQ(k.position().y, 0);
}

// Component type tests through the type slots: a base, the class itself, an interface beside
// Component, and a miss, asked more than once (the second answer comes from the table).
class Listener {
public:
    virtual ~Listener() = default;
    virtual int heard() const = 0;
};
class Shape : public Component {
    WEX_COMPONENT(Shape)
};
// Has two bases, and Listener is not a Component, so finding it from a Component pointer takes a
// cast across to the other base.
class Round : public Shape, public Listener {
    WEX_COMPONENT(Round)
public:
    int heard() const override { return 7; }
};
class Square : public Shape {
    WEX_COMPONENT(Square)
};

TEST(TypeSlotTest, LookupsAnswerLikeDynamicCastAndRepeatTheSameAnswer) {
    World world;
    GameObject* go = world.createObject("Thing");
    Round& round = go->AddComponent<Round>();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(go->GetComponent<Round>(), &round);
        EXPECT_EQ(go->GetComponent<Shape>(), &round);
        // A miss is asked for twice as well, so a remembered "no" must stay a "no".
        EXPECT_EQ(go->GetComponent<Square>(), nullptr);
        // The Listener part lies at a different address than the Component part, so the lookup
        // must return the adjusted pointer, which is what static_cast gives here.
        EXPECT_EQ(go->GetComponent<Listener>(), static_cast<Listener*>(&round));
        ASSERT_NE(go->GetComponent<Listener>(), nullptr);
        EXPECT_EQ(go->GetComponent<Listener>()->heard(), 7);
        EXPECT_EQ(go->GetComponent<RectTransform>(), nullptr);
        EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
    }
    GameObject* ui = world.createObject("Ui", nullptr, true);
    EXPECT_EQ(ui->GetComponent<RectTransform>(), ui->rectTransform());
    EXPECT_NE(ui->rectTransform(), nullptr);
    EXPECT_EQ(go->rectTransform(), nullptr);
    Square& square = world.createObject("Box", go)->AddComponent<Square>();
    // Both are found through their base class, the object's own component first and then the
    // child's.
    EXPECT_EQ(go->GetComponentsInChildren<Shape>(), (std::vector<Shape*>{&round, &square}));
}

}  // namespace
