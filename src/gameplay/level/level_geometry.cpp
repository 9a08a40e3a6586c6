/*
 * Composes node placements into world transforms and answers geometric questions on plain segments
 * and boxes. The two board checks flatten an Outline through segments() and then rest on small
 * primitives: findEnclosureGap measures joints with distanceToSegment and casts fans of rays with
 * rayHit, while findAreaCover uses segmentTouchesBox and insideLoop. Both return the first fault
 * as text, or nothing.
 */
#include "gameplay/level/level_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

namespace wex {

namespace {

// Chain ends closer than this to other terrain count as joined: narrower than any piece, so no
// piece slips through a joint the authoring tool left slightly open.
constexpr float kJoinTolerance = 0.05f;
// Rays this long that meet nothing have left the board.
constexpr float kRayReach = 1000.f;
constexpr int kRayDirections = 49;   // from pointing left, through down, to pointing right
constexpr int kSamplesAcross = 7;
constexpr int kSamplesUp = 3;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

std::string point(Vec2 p) { return fmt::format("({:.2f}, {:.2f})", p.x, p.y); }

}  // namespace

Affine2 placementMatrix(const TemplatePlacement& p) {
    return Affine2::trs(p.position.xy(), p.rotation, {p.scale.x, p.scale.y});
}

// An empty path gives the identity; a step that matches no child gives nothing. For "A/B" the
// result is A's matrix times B's, so a point goes through B first.
std::optional<Affine2> worldOf(const TemplateNode& root, std::string_view slashPath) {
    Affine2 m;
    const TemplateNode* node = &root;
    while (!slashPath.empty()) {
        const size_t cut = slashPath.find('/');
        node = node->findChild(slashPath.substr(0, cut));
        if (!node) return std::nullopt;
        m = m * placementMatrix(node->placement);
        slashPath = cut == std::string_view::npos ? std::string_view{} : slashPath.substr(cut + 1);
    }
    return m;
}

// Chains come first, in order, each giving size - 1 segments; findEnclosureGap counts on this to
// tell which indices belong to a chain. A loop of n points gives n segments, the last one closing
// it.
std::vector<Segment> Outline::segments() const {
    std::vector<Segment> out;
    for (const auto& c : chains)
        for (size_t i = 1; i < c.size(); ++i) out.push_back({c[i - 1], c[i]});
    for (const auto& l : loops)
        for (size_t i = 0; i < l.size() && l.size() > 1; ++i) out.push_back({l[i], l[(i + 1) % l.size()]});
    return out;
}

// Solves origin + along * dir = a + at * e with cross products. `at` is a fraction of the segment,
// ends included, while `along` is a length only when dir has unit length.
std::optional<float> rayHit(Vec2 origin, Vec2 dir, const Segment& s) {
    const Vec2 e = s.b - s.a;
    const float denom = cross(dir, e);
    if (std::fabs(denom) < 1e-9f) return std::nullopt;  // parallel: a grazing ray does not stop a piece
    const Vec2 w = s.a - origin;
    const float along = cross(w, e) / denom;
    const float at = cross(w, dir) / denom;
    if (along < 0 || at < 0 || at > 1) return std::nullopt;
    return along;
}

float distanceToSegment(Vec2 p, const Segment& s) {
    const Vec2 e = s.b - s.a;
    const float len2 = Vec2::dot(e, e);
    const float t = len2 > 0 ? std::clamp(Vec2::dot(p - s.a, e) / len2, 0.f, 1.f) : 0.f;
    return Vec2::distance(p, s.a + e * t);
}

bool segmentTouchesBox(const Segment& s, const Box2& box) {
    if (box.contains(s.a) || box.contains(s.b)) return true;
    const Vec2 c[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
    // With both ends outside, the segment can touch the box only by crossing an edge, so it is
    // cast as a ray and hits past its own length are dropped.
    for (int i = 0; i < 4; ++i) {
        const Segment edge{c[i], c[(i + 1) % 4]};
        const Vec2 d = s.b - s.a;
        const float len = d.length();
        if (len <= 0) continue;
        if (auto hit = rayHit(s.a, d / len, edge); hit && *hit <= len) return true;
    }
    return false;
}

bool insideLoop(Vec2 p, const std::vector<Vec2>& loop) {
    bool in = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Vec2 a = loop[i], b = loop[j];
        // Each edge that spans p's height and lies to its right flips the result, so an odd count
        // means inside. The height test also skips horizontal edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

std::optional<std::string> findEnclosureGap(const Outline& outline, const Box2& area) {
    const std::vector<Segment> segs = outline.segments();
    if (segs.empty()) return std::string("the terrain has no outline");

    // Loose chain ends: an end must touch another part of the terrain unless it rises above the
    // drop area, where the board is meant to be open.
    size_t first = 0;
    for (const auto& chain : outline.chains) {
        // First and last index of this chain's own segments: a first chain of 4 points owns 0 to
        // 2, and the next one starts at 3. front() and back() below need chains with at least one
        // point.
        const size_t last = first + (chain.size() > 1 ? chain.size() - 2 : 0);
        for (Vec2 end : {chain.front(), chain.back()}) {
            if (end.y >= area.max.y) continue;
            bool joined = false;
            for (size_t i = 0; i < segs.size() && !joined; ++i) {
                const bool own = chain.size() > 1 && i >= first && i <= last;
                if (own) {
                    // A chain closed on itself joins its own first segment.
                    if (chain.size() > 2 && Vec2::distance(chain.front(), chain.back()) <= kJoinTolerance) joined = true;
                    continue;
                }
                joined = distanceToSegment(end, segs[i]) <= kJoinTolerance;
            }
            if (!joined) return "the terrain is open at " + point(end) + ", below the top of the drop area";
        }
        first += chain.size() > 1 ? chain.size() - 1 : 0;
    }

    for (int sx = 0; sx < kSamplesAcross; ++sx) {
        for (int sy = 0; sy < kSamplesUp; ++sy) {
            // Columns are sampled at their middles and rows from bottom to top edge: an area 7
            // wide starts rays at 0.5 to 6.5 from its left, at zero, half and full height.
            const Vec2 from{area.min.x + (area.max.x - area.min.x) * (sx + 0.5f) / kSamplesAcross,
                            area.min.y + (area.max.y - area.min.y) * sy / (kSamplesUp - 1)};
            for (int k = 0; k < kRayDirections; ++k) {
                const float a = std::numbers::pi_v<float> * (1.f + static_cast<float>(k) / (kRayDirections - 1));
                const Vec2 dir{std::cos(a), std::sin(a)};
                bool met = false;
                for (const auto& s : segs) {
                    if (auto d = rayHit(from, dir, s); d && *d <= kRayReach) {
                        met = true;
                        break;
                    }
                }
                if (!met)
                    return fmt::format("a piece dropped at {} heading ({:.2f}, {:.2f}) leaves the board", point(from),
                                       dir.x, dir.y);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> findAreaCover(const Outline& outline, const Box2& area) {
    for (const auto& s : outline.segments())
        if (segmentTouchesBox(s, area)) return "terrain from " + point(s.a) + " to " + point(s.b) + " crosses it";
    // No segment touches the area by now, so it lies wholly inside or wholly outside each loop and
    // its centre can speak for all of it.
    const Vec2 centre = (area.min + area.max) * 0.5f;
    for (const auto& l : outline.loops)
        if (l.size() > 2 && insideLoop(centre, l)) return std::string("it lies inside a terrain shape");
    return std::nullopt;
}

}  // namespace wex
