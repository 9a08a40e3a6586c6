#pragma once
// Layout groups place the active children of their rectangle: in a column (Vertical), a row
// (Horizontal) or a grid (Grid), inside the padding, with `spacing` between children, the block of
// children aligned by childAlignment. Children get top-left anchors and are positioned by their
// pivot, so the result does not depend on the pivots.
//
// A child's size along an axis is its LayoutElement's preferred size when it has one (>= 0),
// else its current size. With childControlWidth/Height the group sets that size on the child, and
// with childForceExpandWidth/Height as well the leftover space of the main axis is shared equally
// (and the cross axis filled). Children with LayoutElement::ignoreLayout are left alone.
//
// Layout runs when the group is enabled, every LateUpdate, and on layoutNow(). A ContentSizeFitter
// on the same object resizes the rectangle to the group's preferred size first.
#include "platform/scene/world.h"
#include "platform/ui/text_layout.h"

namespace wex {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
    WEX_COMPONENT(LayoutElement)
public:
    float preferredWidth = -1;   // < 0: not set
    float preferredHeight = -1;
    bool ignoreLayout = false;

protected:
    bool wantsUpdate() const override { return false; }
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    void layoutNow();
    // Width and height the children need, padding included.
    virtual Vec2 preferredSize() const = 0;

protected:
    void OnEnable() override { layoutNow(); }
    void LateUpdate() override { layoutNow(); }
    virtual void arrange() = 0;

    std::vector<RectTransform*> layoutChildren() const;
    static Vec2 childSize(RectTransform& child);
    // Sets the child's size and puts its top-left corner at `topLeft` (offset right/down from the
    // rectangle's top-left corner).
    static void place(RectTransform& child, Vec2 topLeft, Vec2 size);
    Rect selfRect() const;
    // Offset of a block of `used` inside `available` by the alignment along one axis (0 x, 1 y).
    float alignOffset(int axisIndex, float available, float used) const;
};

// Shared by the vertical and horizontal groups; `axis_` 1 lays out downwards, 0 rightwards.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    Vec2 preferredSize() const override;

protected:
    explicit LinearLayoutGroup(int axisIndex) : axis_(axisIndex) {}
    void arrange() override;

private:
    int axis_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
    WEX_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
    WEX_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

// Cells of cellSize filled row by row (startAxis Horizontal) or column by column, from the top-left.
// The column count comes from the constraint: a fixed column count, a fixed row count, or
// (Flexible) as many columns as fit in the width.
class GridLayoutGroup : public LayoutGroup {
    WEX_COMPONENT(GridLayoutGroup)
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vec2 preferredSize() const override;
    // Columns and rows for `count` children.
    std::pair<int, int> gridShape(int count) const;

protected:
    void arrange() override;
};

// Resizes its rectangle to the preferred size of the layout group on the same object.
class ContentSizeFitter : public Component {
    WEX_COMPONENT(ContentSizeFitter)
public:
    bool fitWidth = false;
    bool fitHeight = true;

protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace wex
