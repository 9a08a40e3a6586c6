/*
 * Turns a queue of injected events into state that stays fixed for one frame. The inject functions
 * only append; beginFrame() clears the one-frame flags, drains the queue through apply(), and then
 * derives the delta, the held flag and the touch list. A lifted pointer stays in the pointer list,
 * marked as ended, until the next beginFrame() removes it, and lookups skip it meanwhile. One
 * pointer at a time is primary and drives the pressed, released and position values.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace wex {

Input::Input(World& world) : world_(world) {
    systemId_ = world_.addSystem(FramePhase::Input, "Input", [this] { beginFrame(); });
}

Input::~Input() { world_.removeSystem(systemId_); }

const Touch& Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) throw GameError("touch index " + std::to_string(index) + " out of range");
    return touches_[static_cast<size_t>(index)];
}

void Input::injectPointerDown(Vec2 pos, int id) { queue_.push_back({Kind::Down, id, pos}); }
void Input::injectPointerMove(Vec2 pos, int id) { queue_.push_back({Kind::Move, id, pos}); }
void Input::injectPointerUp(Vec2 pos, int id) { queue_.push_back({Kind::Up, id, pos}); }
void Input::injectPointerUp(int id) { queue_.push_back({Kind::UpHere, id, {}}); }
void Input::injectKey(Key k, bool down) { queue_.push_back({down ? Kind::KeyDown : Kind::KeyUp, 0, {}, k}); }
void Input::injectText(std::string utf8) { queue_.push_back({Kind::Text, 0, {}, Key::None, std::move(utf8)}); }
void Input::injectReleaseAll() { queue_.push_back({Kind::ReleaseAll}); }

Input::Pointer* Input::findPointer(int id) {
    for (auto& p : pointers_)
        if (p.id == id && !p.endedThisFrame) return &p;
    return nullptr;
}

void Input::beginFrame() {
    pressed_ = released_ = false;
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    std::erase_if(pointers_, [](const Pointer& p) { return p.endedThisFrame; });
    // Must precede the events, so that each pointer's delta covers just this frame's movement.
    for (auto& p : pointers_) p.framePos = p.pos, p.began = false;
    frameStartPosition_ = position_;

    // Events apply in order; an "up" whose "down" came in this same batch waits for the next frame.
    std::unordered_set<int> downNow;
    std::unordered_set<Key> keysNow;
    while (!queue_.empty()) {
        const Event& e = queue_.front();
        bool isUp = e.kind == Kind::Up || e.kind == Kind::UpHere;
        // Stops the whole batch, not just this event, so the order holds. With Down, Up, Down
        // queued for one finger, this frame takes the first Down; the next takes the Up and the
        // second Down.
        if (isUp && downNow.count(e.id)) break;
        if (e.kind == Kind::KeyUp && keysNow.count(e.key)) break;
        if (e.kind == Kind::Down) downNow.insert(e.id);
        if (e.kind == Kind::KeyDown) keysNow.insert(e.key);
        apply(e);
        queue_.pop_front();
    }
    delta_ = position_ - frameStartPosition_;
    held_ = primaryId_ >= 0;
    rebuildTouches();
}

void Input::apply(const Event& e) {
    switch (e.kind) {
        case Kind::Down: pointerDown(e.id, e.pos); break;
        case Kind::Move:
            if (Pointer* p = findPointer(e.id)) p->pos = e.pos;
            // With no primary pointer, only the mouse moves the position (hover); a non-primary
            // finger changes just its own entry.
            if (e.id == primaryId_ || (primaryId_ < 0 && e.id == kMouse)) position_ = e.pos, present_ = true;
            break;
        case Kind::Up: pointerUp(e.id, e.pos); break;
        case Kind::UpHere:
            if (Pointer* p = findPointer(e.id)) pointerUp(e.id, p->pos);
            break;
        case Kind::KeyDown:
            // A repeated KeyDown for a held key is ignored, so keyDown() does not fire again until
            // the key has gone up.
            if (!keysHeld_.count(e.key)) keysDown_.insert(e.key), keysHeld_.insert(e.key);
            break;
        case Kind::KeyUp:
            if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
            break;
        case Kind::Text: text_ += e.text; break;
        case Kind::ReleaseAll: {
            // Ids are collected first because pointerUp() marks entries as ended, and
            // findPointer() then no longer returns them.
            std::vector<int> ids;
            for (auto& p : pointers_)
                if (!p.endedThisFrame) ids.push_back(p.id);
            for (int id : ids) pointerUp(id, findPointer(id)->pos);
            for (Key k : keysHeld_) keysUp_.insert(k);
            keysHeld_.clear();
            break;
        }
    }
}

void Input::pointerDown(int id, Vec2 pos) {
    if (findPointer(id)) return;  // already down
    bool anyHeld = std::any_of(pointers_.begin(), pointers_.end(), [](auto& p) { return !p.endedThisFrame; });
    if (!multiTouch_ && anyHeld) return;  // single-touch mode: one finger at a time
    pointers_.push_back({id, pos, pos, true, false});
    present_ = true;
    // A finger that goes down while another is held never becomes primary, even after the primary
    // lifts. The role is free again only once no pointer is held.
    if (primaryId_ < 0 && !anyHeld) {
        primaryId_ = id;
        pressed_ = true;
        position_ = pos;
    }
}

void Input::pointerUp(int id, Vec2 pos) {
    Pointer* p = findPointer(id);
    if (!p) return;
    p->pos = pos;
    p->endedThisFrame = true;
    if (id == primaryId_) {
        primaryId_ = -1;
        released_ = true;
        position_ = pos;
    }
}

void Input::rebuildTouches() {
    touches_.clear();
    for (auto& p : pointers_) {
        if (p.endedThisFrame) continue;  // a lifted finger no longer counts
        // Began wins over Moved: a finger that lands at (10, 10) and slides to (14, 10) in one
        // batch is Began with a delta of (4, 0).
        TouchPhase phase = p.began ? TouchPhase::Began
                           : (p.pos == p.framePos ? TouchPhase::Stationary : TouchPhase::Moved);
        touches_.push_back({p.id, p.pos, p.pos - p.framePos, phase});
    }
}

}  // namespace wex
