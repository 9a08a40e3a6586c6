/*
 * Sizes and positions the child rectangles of row, column and grid groups. layoutNow first lets an
 * enabled ContentSizeFitter resize the group from preferredSize, then arrange measures the block
 * of children, aligns it inside the padding and hands each child to place. Offsets run right and
 * down from the top-left corner until place converts them. The linear groups share one algorithm
 * over a main and a cross axis, which comp and make map to x and y.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

namespace wex {

namespace {
float comp(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
// The inverse of comp: make(1, 5, 9) is {9, 5}, as the main axis of a column is y.
Vec2 make(int a, float main, float cross) { return a == 0 ? Vec2{main, cross} : Vec2{cross, main}; }
}  // namespace

void LayoutGroup::layoutNow() {
    RectTransform* rt = gameObject().rectTransform();
    if (!rt) return;
    if (auto* fit = gameObject().GetComponent<ContentSizeFitter>(); fit && fit->enabled()) {
        Vec2 want = preferredSize();
        Vec2 now = rt->size(), delta = rt->sizeDelta();
        if (fit->fitWidth) delta.x += want.x - now.x;
        if (fit->fitHeight) delta.y += want.y - now.y;
        rt->setSizeDelta(delta);
    }
    // Comes after the resize because arrange reads the group's rectangle to align and stretch the
    // children.
    arrange();
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    const GameObject& go = gameObject();
    for (int i = 0; i < go.childCount(); ++i) {
        GameObject* c = go.child(i);
        // Tests the child's own flag only, so a group under an inactive parent still counts its
        // children.
        if (!c->activeSelf() || !c->rectTransform()) continue;
        if (auto* le = c->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(c->rectTransform());
    }
    return out;
}

Vec2 LayoutGroup::childSize(RectTransform& child) {
    Vec2 s = child.size();
    if (auto* le = child.gameObject().GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

void LayoutGroup::place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta(size);
    Vec2 pv = child.pivot();
    // Anchored y grows upwards, hence the minus signs. A 100 x 40 child with pivot {0.5, 0.5} and
    // topLeft {10, 20} gets {60, -40}, which puts its top edge at -20.
    child.setAnchoredPosition({topLeft.x + pv.x * size.x, -topLeft.y - (1 - pv.y) * size.y});
}

Rect LayoutGroup::selfRect() const {
    RectTransform* rt = gameObject().rectTransform();
    return rt ? rt->rect() : Rect{};
}

float LayoutGroup::alignOffset(int a, float available, float used) const {
    // Needs TextAnchor to number its values row by row, three to a row: value 5 is column 2, row
    // 1.
    int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    int k = a == 0 ? col : row;  // 0 start (left / top), 1 middle, 2 end
    // With 100 available and 40 used the offset is 0, 30 or 60. It turns negative when the block
    // is too big, so a middle block sticks out equally on both sides.
    return (available - used) * 0.5f * static_cast<float>(k);
}

// ---- linear

Vec2 LinearLayoutGroup::preferredSize() const {
    auto kids = layoutChildren();
    float main = 0, cross = 0;
    for (auto* c : kids) {
        Vec2 s = childSize(*c);
        main += comp(s, axis_);
        cross = std::max(cross, comp(s, 1 - axis_));
    }
    // The count is unsigned, so without the check an empty group would wrap around to a huge
    // spacing.
    if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return make(axis_, main + comp(pad, axis_), cross + comp(pad, 1 - axis_));
}

void LinearLayoutGroup::arrange() {
    auto kids = layoutChildren();
    if (kids.empty()) return;
    Rect r = selfRect();
    Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    bool controlMain = axis_ == 0 ? childControlWidth : childControlHeight;
    bool controlCross = axis_ == 0 ? childControlHeight : childControlWidth;
    bool expandMain = axis_ == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = axis_ == 0 ? childForceExpandHeight : childForceExpandWidth;

    std::vector<Vec2> sizes;
    float used = spacing * static_cast<float>(kids.size() - 1);
    for (auto* c : kids) {
        Vec2 s = (controlMain || controlCross) ? childSize(*c) : c->size();
        // childSize may have replaced both axes; an axis the group does not control goes back to
        // the child's current size.
        if (!controlMain) s = make(axis_, comp(c->size(), axis_), comp(s, 1 - axis_));
        if (!controlCross) s = make(axis_, comp(s, axis_), comp(c->size(), 1 - axis_));
        if (controlCross && expandCross) s = make(axis_, comp(s, axis_), comp(inner, 1 - axis_));
        sizes.push_back(s);
        used += comp(s, axis_);
    }
    float leftover = comp(inner, axis_) - used;
    // Only a positive leftover is shared, so children that overflow are not shrunk. With 300
    // inside and 240 used, three children get 20 more each.
    if (controlMain && expandMain && leftover > 0) {
        float share = leftover / static_cast<float>(kids.size());
        for (auto& s : sizes) s = make(axis_, comp(s, axis_) + share, comp(s, 1 - axis_));
        // Now used equals the inner size, so alignOffset gives 0 on the main axis.
        used += leftover;
    }
    float pos = comp(Vec2{padding.left, padding.top}, axis_) + alignOffset(axis_, comp(inner, axis_), used);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = sizes[i];
        // Across the axis each child is aligned by its own size, not as part of the block.
        float cross = comp(Vec2{padding.left, padding.top}, 1 - axis_) +
                      alignOffset(1 - axis_, comp(inner, 1 - axis_), comp(s, 1 - axis_));
        place(*kids[i], make(axis_, pos, cross), s);
        pos += comp(s, axis_) + spacing;
    }
}

// ---- grid

std::pair<int, int> GridLayoutGroup::gridShape(int count) const {
    if (count <= 0) return {0, 0};
    int n = std::max(1, constraintCount);
    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::min(n, count);
        // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = (count + n - 1) / n;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::min(n, count);
        cols = (count + n - 1) / n;
    } else {
        Rect r = selfRect();
        float inner = r.width - padding.left - padding.right;
        // The last column has no gap after it, so one spacing is added to the width first: 320
        // inside with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small term
        // keeps a rounding error from losing a column that fits exactly, and at least one column
        // remains when the width is too small.
        int fit = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
        cols = std::min(fit, count);
        rows = (count + cols - 1) / cols;
    }
    return {cols, rows};
}

Vec2 GridLayoutGroup::preferredSize() const {
    auto [cols, rows] = gridShape(static_cast<int>(layoutChildren().size()));
    float w = static_cast<float>(cols) * cellSize.x + static_cast<float>(std::max(0, cols - 1)) * spacing.x;
    float h = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::arrange() {
    auto kids = layoutChildren();
    if (kids.empty()) return;
    auto [cols, rows] = gridShape(static_cast<int>(kids.size()));
    Rect r = selfRect();
    Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    float usedW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    float usedH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    float x0 = padding.left + alignOffset(0, inner.x, usedW);
    float y0 = padding.top + alignOffset(1, inner.y, usedH);
    for (size_t i = 0; i < kids.size(); ++i) {
        int k = static_cast<int>(i);
        // Child 1 goes to column 1, row 0 when rows fill first, and to column 0, row 1 when
        // columns do, given more than one of each.
        int col = startAxis == Axis::Horizontal ? k % cols : k / rows;
        int row = startAxis == Axis::Horizontal ? k / cols : k % rows;
        place(*kids[i], {x0 + static_cast<float>(col) * (cellSize.x + spacing.x), y0 + static_cast<float>(row) * (cellSize.y + spacing.y)},
              cellSize);
    }
}

}  // namespace wex
