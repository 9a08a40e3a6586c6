#pragma once
// Stepped routines: C++20 coroutines that the RoutineService advances frame by frame.
//
//   Routine Ball::flash(int times, double gap) {       // parameters by value
//       for (int i = 0; i < times; ++i) {
//           sprite->setVisible(i % 2 == 0);
//           co_await waitSeconds(gap);
//       }
//       co_await settle();                              // a nested routine runs to its end first
//   }
//   startRoutine(*this, "Flash", flash(6, 0.1));
//
// A routine is started on an owner component (routine_service.h); it runs at once up to its first
// wait, then one step per frame in FramePhase::Routines. It stops when the owner is destroyed or
// its object is deactivated, and its frames are then destroyed without running any further.
//
// Lifetimes: a coroutine keeps its parameters, but only what they are. Take every parameter by
// value (Ref<>, ints, strings): a reference or a string_view parameter dangles after the caller's
// statement. `this` in a member routine of the owner is safe, because the routine never resumes
// once its owner is gone. A lambda coroutine must not capture anything, since the captures live in
// the lambda object, which is gone when the routine resumes:
//
//   auto bad = [&panel]() -> Routine { co_await waitFrame(); panel.close(); };   // dangles
//   auto good = [](Ref<Panel> panel) -> Routine {                                // safe
//       co_await waitFrame();
//       if (panel) panel->close();
//   };
//   startRoutine(owner, good(Ref<Panel>(&panel)));
//
// An exception that leaves a step ends the routine that was started (with all its nested
// routines) and is logged; a parent may also catch an exception thrown by a child it awaits.
//
// Stack depth: entering and leaving a nested routine hands control back to the service, which
// resumes the next coroutine in a loop (a trampoline). Symmetric transfer alone is not enough:
// g++ drops the tail call under AddressSanitizer, and 100000 nested co_awaits would overflow.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace wex {

namespace detail {
struct RoutineTask;
}

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        Handle parent;                  // the routine awaiting this one
        std::exception_ptr error;       // what ended this routine, if anything
        std::exception_ptr childError;  // what ended the child this routine awaits

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // `co_await child` runs the child to its end before the parent goes on; the child's
    // exception comes out of the co_await.
    bool await_ready() const noexcept { return !h_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

    // Hands the coroutine over to whoever runs it.
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
    Handle parent_;
};

// What a routine waits for before its next step.
struct RoutineWait {
    enum class Kind { Frame, Seconds, Until };
    Kind kind = Kind::Frame;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
inline RoutineWait waitFrame() {
    return {};
}
// Resumes once `seconds` have passed on the World clock, and never in the same frame (0 s = one frame).
inline RoutineWait waitSeconds(double seconds) {
    return {RoutineWait::Kind::Seconds, seconds, {}};
}
// Tests the condition from the next frame on, once per frame, and resumes when it holds.
// The condition runs in the Routines phase; an exception from it ends the routine.
inline RoutineWait waitUntil(std::function<bool()> condition) {
    return {RoutineWait::Kind::Until, 0, std::move(condition)};
}
inline RoutineWait waitWhile(std::function<bool()> condition) {
    return waitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace wex
