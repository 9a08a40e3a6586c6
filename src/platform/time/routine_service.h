#pragma once
// RoutineService runs the stepped routines of one World (see routine.h for writing them).
//
//   RoutineHandle h = startRoutine(*this, "StartFlyStep", flyStep());
//   stopRoutine(*this, "StartFlyStep");   // between steps: the routine never resumes
//   stopAllRoutines(*this);
//
// - start() runs the routine at once up to its first wait, like a direct call; a routine that
//   ends without waiting is never listed.
// - Each frame, in FramePhase::Routines, every waiting routine whose wait is over takes one step,
//   in the order the routines were started. A routine started during a step takes its first step
//   at once (inside start) and its next one on a later frame.
// - A routine stops when its owner component is destroyed, its object is inactive in the
//   hierarchy, or the object goes back to its pool (also when it is spawned again before the
//   routine's next step: a routine belongs to one spawn). Starting one on an inactive object logs
//   a warning and runs nothing.
// - A routine started with a lifeline also stops once that lifeline reads dead (say, the level it
//   belongs to has ended), checked before each step.
// - Stopping the routine that is running right now (a routine stopping itself or its caller)
//   takes effect at its next wait.
// - Stopping destroys the coroutine frames leaf first, so deep chains of nested routines do not
//   recurse on the stack.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/lifeline.h"
#include "platform/scene/world.h"
#include "platform/time/routine.h"

namespace wex {

class RoutineService;

namespace detail {
struct RoutineTask {
    RoutineService* service = nullptr;
    Ref<Component> owner;  // pinned to the owner's spawn
    Lifeline life;
    std::string name;
    Routine::Handle leaf;  // the innermost routine: the one that waits, and the one to resume
    Routine::Handle next;  // set while running: the coroutine the service's loop resumes next
    RoutineWait wait;
    std::int64_t readyFrame = 0;  // the first frame that may resume it
    Micros readyAt = 0;           // for a wait in seconds
    std::exception_ptr error;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};
}  // namespace detail

// A copyable handle to one started routine; reads inactive once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool active() const;
    void stop();

private:
    friend class RoutineService;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> t) : task_(std::move(t)) {}
    std::weak_ptr<detail::RoutineTask> task_;
};

class RoutineService : public Service {
public:
    explicit RoutineService(World& world);
    ~RoutineService() override;

    RoutineHandle start(Component& owner, Routine routine);
    RoutineHandle start(Component& owner, std::string_view name, Routine routine);
    // As start(), and the routine also stops once `life` reads dead.
    RoutineHandle start(Component& owner, std::string_view name, Routine routine, Lifeline life);

    // Stops the owner's routines started under `name` (all of them, if several are).
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    void stop(const RoutineHandle& handle);

    // Routines that are still going (for one owner, or in all).
    std::size_t running() const;
    std::size_t running(const Component& owner) const;
    bool isRunning(const Component& owner, std::string_view name) const;

    World& world() { return world_; }

private:
    friend struct RoutineWait;
    using TaskPtr = std::shared_ptr<detail::RoutineTask>;

    void dispatch();
    bool ready(detail::RoutineTask& t, std::int64_t frame, Micros now);
    void resume(const TaskPtr& t);
    void end(detail::RoutineTask& t);
    void kill(detail::RoutineTask& t);
    bool owns(const detail::RoutineTask& t, const Component& owner) const;

    World& world_;
    int systemId_ = 0;
    std::vector<TaskPtr> tasks_;
};

inline RoutineService& routines(World& world) {
    return world.service<RoutineService>();
}

// Short forms on the owner's World.
inline RoutineHandle startRoutine(Component& owner, Routine routine) {
    return routines(owner.world()).start(owner, std::move(routine));
}
inline RoutineHandle startRoutine(Component& owner, std::string_view name, Routine routine) {
    return routines(owner.world()).start(owner, name, std::move(routine));
}
inline RoutineHandle startRoutine(Component& owner, std::string_view name, Routine routine, Lifeline life) {
    return routines(owner.world()).start(owner, name, std::move(routine), std::move(life));
}
inline void stopRoutine(const Component& owner, std::string_view name) {
    routines(owner.world()).stop(owner, name);
}
inline void stopAllRoutines(const Component& owner) {
    routines(owner.world()).stopAll(owner);
}

}  // namespace wex
