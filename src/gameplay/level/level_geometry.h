#pragma once
// Plane geometry for checking level templates without building them: node placements composed
// into world transforms, terrain outlines as segment lists, and the two board questions the
// validator asks of them (does the terrain hold the board, does it cover the drop area).
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/template.h"
#include "platform/core/math.h"
#include "platform/scene/transform.h"

namespace wex {

// The local matrix a node's placement gives its object (the same as Transform's).
Affine2 placementMatrix(const TemplatePlacement& p);

// The world transform of the node at `slashPath` below the root, composing the placements of
// every node on the way (the root's own placement moves everything alike and is left out).
std::optional<Affine2> worldOf(const TemplateNode& root, std::string_view slashPath);

struct Segment {
    Vec2 a, b;
};

struct Box2 {
    Vec2 min, max;
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The terrain as drawn by its colliders: open chains (edge colliders) and closed loops
// (polygons, boxes, circles as polygons), in world coordinates.
struct Outline {
    std::vector<std::vector<Vec2>> chains;
    std::vector<std::vector<Vec2>> loops;

    std::vector<Segment> segments() const;
    bool empty() const { return chains.empty() && loops.empty(); }
};

// Distance a ray from `origin` along unit `dir` travels before meeting the segment.
std::optional<float> rayHit(Vec2 origin, Vec2 dir, const Segment& s);
float distanceToSegment(Vec2 p, const Segment& s);
bool segmentTouchesBox(const Segment& s, const Box2& box);
bool insideLoop(Vec2 p, const std::vector<Vec2>& loop);

// Whether the outline holds pieces dropped into `area`: every chain end that is not joined to
// other terrain lies at or above the area's top (the board may only be open upward), and every
// ray from the area that points sideways or down meets terrain. Returns a description of the
// first gap found, or nothing when the board is held.
std::optional<std::string> findEnclosureGap(const Outline& outline, const Box2& area);

// Whether terrain lies over the area: a segment crossing it, or the area inside a loop.
std::optional<std::string> findAreaCover(const Outline& outline, const Box2& area);

}  // namespace wex
