/*
 * Places children in vertical, horizontal and grid layouts and compares their corners and sizes
 * with figures worked out by hand. Each test builds a 300 x 400 box with children, adds a layout
 * group, and then calls layoutNow or ticks the world. Corners are measured from the parent's top
 * left with y pointing down, while the transforms have y pointing up. The pivots differ on
 * purpose, so a layout that ignored them would put children in the wrong place.
 */
#include "platform/ui/layout_group.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

using namespace wex;
using namespace wex::test;

namespace {

// Copies both arguments so that they are evaluated once, and prints the first as source text on
// failure. A braced vector passed in needs parentheses around it, because the preprocessor would
// split it at its comma.
#define EXPECT_VEC_NEAR(a, b)                 \
    do {                                      \
        Vec2 a_ = (a), b_ = (b);              \
        EXPECT_NEAR(a_.x, b_.x, 1e-3) << #a;  \
        EXPECT_NEAR(a_.y, b_.y, 1e-3) << #a;  \
    } while (0)

class LayoutTest : public UiFixture {
protected:
    // Top-left corner of a child relative to the top-left corner of its parent (x right, y down).
    static Vec2 topLeft(GameObject* child) {
        RectTransform* rt = child->rectTransform();
        Rect pr = child->parent()->rectTransform()->rect();
        Vec3 lp = rt->localPosition();
        Rect r = rt->rect();
        // Each rect is relative to its own pivot, so adding the child's local position brings its
        // edges into the parent's space. The y is the parent's top edge minus the child's top
        // edge. This holds for children without rotation or scale.
        return {lp.x + r.x - pr.x, (pr.y + pr.height) - (lp.y + r.y + r.height)};
    }
    GameObject* box = nullptr;
    std::vector<GameObject*> kids;
    // Appends to kids and replaces box, so it is meant to be called once per test.
    void makeChildren(int n, Vec2 size) {
        box = rect("Box", nullptr, {50, -20}, {300, 400});
        box->rectTransform()->setPivot({0.2f, 0.7f});  // placement must not depend on pivots
        for (int i = 0; i < n; ++i) {
            GameObject* k = rect("k", box, {0, 0}, size);
            // The horizontal pivot cycles through 0, 0.5 and 1 from child to child.
            k->rectTransform()->setPivot({0.5f * static_cast<float>(i % 3), 0.3f});
            kids.push_back(k);
        }
    }
};

TEST_F(LayoutTest, VerticalStacksWithPaddingSpacingAndAlignment) {
    makeChildren(3, {100, 50});
    auto& v = box->AddComponent<VerticalLayoutGroup>();
    // The first number is the left padding and the third the top, as the first child's corner at
    // 10, 20 shows. The next child follows at 20 + 50 + 5 = 75.
    v.padding = {10, 0, 20, 0};
    v.spacing = 5;
    v.layoutNow();
    EXPECT_VEC_NEAR(topLeft(kids[0]), (Vec2{10, 20}));
    EXPECT_VEC_NEAR(topLeft(kids[1]), (Vec2{10, 75}));
    EXPECT_VEC_NEAR(topLeft(kids[2]), (Vec2{10, 130}));
    v.childAlignment = TextAnchor::MiddleCenter;
    v.layoutNow();
    // Inner box 290 x 380, used height 160: offset (380 - 160) / 2 = 110; x (290 - 100) / 2 = 95.
    EXPECT_VEC_NEAR(topLeft(kids[0]), (Vec2{105, 130}));
    kids[1]->SetActive(false);
    v.layoutNow();
    // Used height 105 now: offset (380 - 105) / 2 = 137.5.
    EXPECT_NEAR(topLeft(kids[2]).y, 20 + 137.5f + 55, 1e-3);
    EXPECT_EQ(v.preferredSize(), (Vec2{110, 20 + 105}));
}

TEST_F(LayoutTest, HorizontalControlsAndExpandsChildSizes) {
    makeChildren(3, {50, 50});
    auto& h = box->AddComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.childControlWidth = h.childControlHeight = true;
    h.childForceExpandWidth = h.childForceExpandHeight = true;
    // The preferred width of 80 takes the place of this child's own 50 in the sum below.
    kids[0]->AddComponent<LayoutElement>().preferredWidth = 80;
    h.layoutNow();
    // Leftover 300 - (80 + 50 + 50 + 20) = 100, shared equally.
    EXPECT_NEAR(kids[0]->rectTransform()->size().x, 80 + 100.0f / 3, 1e-3);
    EXPECT_NEAR(kids[1]->rectTransform()->size().x, 50 + 100.0f / 3, 1e-3);
    EXPECT_NEAR(kids[2]->rectTransform()->size().y, 400, 1e-3);
    // The last child ends at the box's right edge, so its left edge is 300 minus its own width.
    EXPECT_NEAR(topLeft(kids[2]).x, 300 - (50 + 100.0f / 3), 1e-3);
}

TEST_F(LayoutTest, GridFillsRowsAndSizesItsContent) {
    makeChildren(5, {10, 10});
    auto& g = box->AddComponent<GridLayoutGroup>();
    g.cellSize = {90, 40};
    g.spacing = {10, 5};
    g.padding = {5, 5, 5, 5};
    g.layoutNow();  // flexible: 3 columns of 90 + 10 fit in 290
    EXPECT_EQ(g.gridShape(5), (std::pair<int, int>{3, 2}));
    // Child 4 sits in the second column of the second row: x = 5 + 90 + 10 and y = 5 + 40 + 5.
    EXPECT_VEC_NEAR(topLeft(kids[4]), (Vec2{105, 50}));
    EXPECT_EQ(kids[4]->rectTransform()->size(), (Vec2{90, 40}));
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 2;
    box->AddComponent<ContentSizeFitter>();
    g.layoutNow();
    // With two columns child 4 opens the third row: y = 5 + 2 * (40 + 5) = 95.
    EXPECT_VEC_NEAR(topLeft(kids[4]), (Vec2{5, 95}));
    // Three rows of 40, two gaps of 5 and 10 of padding make 140, so the fitter shrinks the box
    // from its height of 400.
    EXPECT_NEAR(box->rectTransform()->size().y, 3 * 40 + 2 * 5 + 10, 1e-3);
}

TEST_F(LayoutTest, LayoutFollowsChildrenEveryFrame) {
    makeChildren(2, {100, 50});
    box->AddComponent<VerticalLayoutGroup>();
    GameObject* extra = rect("extra", box, {0, 0}, {100, 50});
    // Made last but moved to the front, so the layout has to follow sibling order and not creation
    // order. That pushes kids[1] to third place, at 2 * 50 = 100.
    extra->setSiblingIndex(0);
    world.tick();
    EXPECT_VEC_NEAR(topLeft(extra), (Vec2{0, 0}));
    EXPECT_VEC_NEAR(topLeft(kids[1]), (Vec2{0, 100}));
}

}  // namespace
