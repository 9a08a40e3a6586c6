#pragma once
// The Input service: pointer, touches, keys and typed text, sampled once per frame.
//
// The backend (and tests) inject events at any time; they take effect at the next Input phase of
// the frame, in the order they were injected. What a frame reads is then fixed for that frame:
// pressed/released are true for exactly one frame. A press and its release injected before the
// same Input phase are spread over two frames (the release is held back one frame), so even the
// shortest tap is seen down in one frame and up in the next.
//
// Positions are logical screen pixels (see Screen), bottom-left origin.
// Pointer id 0 is the mouse; ids 1 and up are fingers. The primary pointer is the mouse's left
// button or the first finger down. touchCount() counts every pointer held down (the held mouse
// button counts as one touch, so desktop play behaves like a single-finger phone). In single-touch
// mode (multi-touch off) a second finger is ignored until the first lifts.
#include <array>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/keys.h"
#include "platform/scene/world.h"

namespace wex {

// A lifted finger leaves the touch list in the frame it lifts.
enum class TouchPhase { Began, Moved, Stationary };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input : public Service {
public:
    static constexpr int kMouse = 0;

    explicit Input(World& world);
    ~Input() override;
    static Input& get() { return World::current().service<Input>(); }

    // ---- what this frame sees
    // Primary pointer (left mouse button / first finger).
    bool pointerPressed() const { return pressed_; }    // went down this frame
    bool pointerHeld() const { return held_; }          // down now (also in the frame it went down)
    bool pointerReleased() const { return released_; }  // went up this frame
    // Last known position of the primary pointer; moves also without a press (mouse hover).
    Vec2 pointerPosition() const { return position_; }
    Vec2 pointerDelta() const { return delta_; }
    // True once any pointer event has been seen (before that the position means nothing).
    bool pointerPresent() const { return present_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const;  // GameError when out of range
    const std::vector<Touch>& touches() const { return touches_; }

    bool keyDown(Key k) const { return keysDown_.count(k) != 0; }  // went down this frame
    bool key(Key k) const { return keysHeld_.count(k) != 0; }      // held
    bool keyUp(Key k) const { return keysUp_.count(k) != 0; }      // went up this frame
    bool backPressed() const { return keyDown(Key::Escape); }
    // UTF-8 text typed this frame (for input fields).
    const std::string& textTyped() const { return text_; }

    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // ---- injection (backend and tests); applied at the next Input phase
    void injectPointerDown(Vec2 pos, int pointerId = kMouse);
    void injectPointerMove(Vec2 pos, int pointerId = kMouse);
    void injectPointerUp(Vec2 pos, int pointerId = kMouse);
    void injectPointerUp(int pointerId = kMouse);  // at the pointer's last position
    void injectKey(Key k, bool down);
    void injectKeyPress(Key k) { injectKey(k, true), injectKey(k, false); }
    void injectText(std::string utf8);
    // Forgets every held pointer and key (focus lost); applied at the next Input phase.
    void injectReleaseAll();

    // Applies the queued events; the Input phase calls it once per frame.
    void beginFrame();

private:
    enum class Kind { Down, Move, Up, UpHere, KeyDown, KeyUp, Text, ReleaseAll };
    struct Event {
        Kind kind;
        int id = 0;
        Vec2 pos;
        Key key = Key::None;
        std::string text;
    };
    struct Pointer {
        int id;
        Vec2 pos;
        Vec2 framePos;  // position at the start of the frame, for deltas
        bool began = false;
        bool endedThisFrame = false;
    };

    void apply(const Event& e);
    Pointer* findPointer(int id);
    void pointerDown(int id, Vec2 pos);
    void pointerUp(int id, Vec2 pos);
    void rebuildTouches();

    World& world_;
    int systemId_ = 0;
    std::deque<Event> queue_;
    std::vector<Pointer> pointers_;  // held pointers, in the order they went down
    std::vector<Touch> touches_;
    int primaryId_ = -1;
    bool pressed_ = false, held_ = false, released_ = false, present_ = false;
    Vec2 position_, delta_, frameStartPosition_;
    std::unordered_set<Key> keysDown_, keysHeld_, keysUp_;
    std::string text_;
    bool multiTouch_ = true;
};

}  // namespace wex
