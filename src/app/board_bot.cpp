#include "app/board_bot.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>

#include "gameplay/pieces/color_ball.h"
#include "gameplay/props/prop.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raycast_targets.h"

namespace wex::app {
namespace {

Vec2 positionOf(const Component& b) {
    return b.gameObject().transform().position().xy();
}

bool pieceIsStill(const Ball& b) {
    if (b.isEliminat) return false;
    const Rigidbody2D* body = b.body();
    return !body || !body->IsAwake() || body->velocity().length() < kRestSpeed;
}

// "Is the UI over this point?" for every piece one plan weighs: the plan changes nothing in the
// scene, so the UI's targets are taken once, at the first question (as EventSystem::isPointerOverUI
// would answer each).
class UiCover {
public:
    explicit UiCover(World& world) {
        if (world.findService<EventSystem>()) frozen_.emplace(world.service<RaycastTargets>());
    }
    bool covers(Vec2 screen) { return frozen_ && frozen_->anyAt(screen); }

private:
    std::optional<RaycastTargets::Frozen> frozen_;
};

// The tap at the piece's centre would reach this piece, as a player's finger there would.
bool tappable(World& world, UiCover& ui, const Component& b) {
    const Vec2 p = positionOf(b);
    Vec2 screen = p;
    if (const Camera* cam = Camera::main(world)) {
        if (!cam->worldRect().contains(p)) return false;
        screen = cam->worldToScreenPoint(Vec3{p, 0}).xy();
    }
    if (ui.covers(screen)) return false;
    const RaycastHit2D hit = PhysicsWorld::of(world).raycast(p, Vec2{}, GameManager::kPickDistance);
    return hit && &hit.collider->gameObject() == &b.gameObject();
}

struct Group {
    std::vector<Ref<Ball>> members;
    int wanted = 0;  // members still counted by a target
    int found = 0;   // discovery order
};

// The board's groups of two or more, found one at a time in discovery order: a flood fill from
// each colour piece not yet in a group, in the board's piece order. The fills change nothing in
// the scene, so stopping early and going on later finds the same groups.
class GroupFinder {
public:
    explicit GroupFinder(GameManager& gm) : gm_(gm), board_(gm.colorBalls) {}

    // The next group, or false once every piece has been visited.
    bool next(Group& out) {
        while (at_ < board_.size()) {
            ColorBall* b = board_[at_++].get();
            if (!b || b->isEliminat || grouped_.count(b)) continue;
            gm_.CanClickSameBall.clear();
            gm_.CanClickCollectSameRangBall(*b);
            Group g{gm_.CanClickSameBall, 0, found_};
            gm_.CanClickSameBall.clear();
            std::erase_if(g.members, [](const Ref<Ball>& m) { return !m; });
            for (const Ref<Ball>& m : g.members) grouped_.insert(m.get());
            if (g.members.size() < 2) continue;
            for (const Ref<Ball>& m : g.members)
                if (const Ball* piece = m.get();
                    piece && gm_.remainingOf(pieceKey(piece->ballType, piece->sort)) > 0)
                    ++g.wanted;
            ++found_;
            out = std::move(g);
            return true;
        }
        return false;
    }

    // Every group not yet found, added to `groups`, then all of them in the order the bot weighs
    // them: larger first, then more pieces wanted, then found first.
    void finish(std::vector<Group>& groups) {
        for (Group g; next(g);) groups.push_back(std::move(g));
        std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            if (a.members.size() != b.members.size()) return a.members.size() > b.members.size();
            if (a.wanted != b.wanted) return a.wanted > b.wanted;
            return a.found < b.found;
        });
    }

private:
    GameManager& gm_;
    const std::vector<Ref<ColorBall>> board_;
    std::size_t at_ = 0;
    std::unordered_set<const Ball*> grouped_;
    int found_ = 0;
};

std::vector<Group> findGroups(GameManager& gm) {
    std::vector<Group> groups;
    GroupFinder(gm).finish(groups);
    return groups;
}

// Whether the UI lies over every piece in the camera's view, so that no plan can tap anything (a
// reward's input mask stays up for seconds while the board lies still, and the bot asks every
// frame). Answered without finding every group, yet with the same effects on the scene as the
// whole plan: the groups found on the way are kept in `found` for the plan to go on from, and
// the UI is asked only once a group is known that the plan would ask it about (a member not
// skipped inside the view), as asking refreshes the canvases. Every piece of every group has a
// collider the query over the view (with a margin) returns, so testing those covers them all.
bool uiCoversView(World& world, UiCover& ui, GroupFinder& finder, std::vector<Group>& found,
                  const std::vector<const Ball*>& skip) {
    const Camera* cam = Camera::main(world);
    if (!cam) return false;
    const Rect view = cam->worldRect();
    const auto weighed = [&](const Ref<Ball>& m) {
        const Ball* piece = m.get();
        return piece && std::find(skip.begin(), skip.end(), piece) == skip.end() && view.contains(positionOf(*piece));
    };
    for (Group g;;) {
        if (!finder.next(g)) return false;
        const bool asksUi = std::any_of(g.members.begin(), g.members.end(), weighed);
        found.push_back(std::move(g));
        if (asksUi) break;
    }
    const float margin = std::max(view.width, view.height);
    const Vec2 size{view.width + 2 * margin, view.height + 2 * margin};
    for (Collider2D* c : PhysicsWorld::of(world).overlapBox(view.center(), size, 0)) {
        const Ball* piece = c->gameObject().GetComponent<Ball>();
        if (!piece) continue;
        const Vec2 p = positionOf(*piece);
        if (view.contains(p) && !ui.covers(cam->worldToScreenPoint(Vec3{p, 0}).xy())) return false;
    }
    return true;
}

// The group's tappable piece nearest its centre, unless every one is skipped or out of reach.
std::optional<TapPlan> tapInGroup(World& world, UiCover& ui, const Group& g, const std::vector<const Ball*>& skip) {
    Vec2 centre{};
    for (const Ref<Ball>& m : g.members) centre = centre + positionOf(*m.get());
    centre = centre * (1.0f / static_cast<float>(g.members.size()));
    const auto distance = [centre](const Ref<Ball>& m) { return (positionOf(*m.get()) - centre).length(); };
    std::vector<Ref<Ball>> order = g.members;
    std::stable_sort(order.begin(), order.end(),
                     [&](const Ref<Ball>& a, const Ref<Ball>& b) { return distance(a) < distance(b); });
    for (const Ref<Ball>& m : order) {
        Ball* piece = m.get();
        if (!piece || std::find(skip.begin(), skip.end(), piece) != skip.end()) continue;
        if (tappable(world, ui, *piece))
            return TapPlan{positionOf(*piece), m, static_cast<int>(g.members.size()), g.wanted};
    }
    return std::nullopt;
}

}  // namespace

bool boardAtRest(World& world, const GameManager& gm) {
    if (gm.OverGame || !gm.level || !gm.batchDownList.empty()) return false;
    const Camera* cam = Camera::main(world);
    const float floor = cam ? cam->worldRect().y : -std::numeric_limits<float>::infinity();
    return std::all_of(gm.colorBalls.begin(), gm.colorBalls.end(), [floor](const Ref<ColorBall>& r) {
        const ColorBall* b = r.get();
        return !b || positionOf(*b).y < floor || pieceIsStill(*b);
    });
}

std::optional<TapPlan> planTap(World& world, GameManager& gm, const std::vector<const Ball*>& skip) {
    UiCover ui(world);
    GroupFinder finder(gm);
    std::vector<Group> groups;
    if (uiCoversView(world, ui, finder, groups, skip)) return std::nullopt;
    finder.finish(groups);
    for (const Group& g : groups)
        if (std::optional<TapPlan> tap = tapInGroup(world, ui, g, skip)) return tap;
    return std::nullopt;
}

std::vector<TapPlan> groupTaps(World& world, GameManager& gm, const std::vector<const Ball*>& skip) {
    std::vector<TapPlan> out;
    UiCover ui(world);
    for (const Group& g : findGroups(gm))
        if (std::optional<TapPlan> tap = tapInGroup(world, ui, g, skip)) out.push_back(std::move(*tap));
    return out;
}

std::vector<PropTap> propTaps(World& world, GameManager& gm) {
    std::vector<PropTap> out;
    Transform* board = gm.allBallParent.get();
    if (!board) return out;
    UiCover ui(world);
    for (Prop* prop : board->gameObject().GetComponentsInChildren<Prop>(false))
        if (prop->canTiggle && tappable(world, ui, *prop)) out.push_back(PropTap{positionOf(*prop), prop});
    return out;
}

}  // namespace wex::app
