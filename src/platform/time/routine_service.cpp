/*
 * Steps the coroutines of one World. start() lists a task in tasks_ and runs it at once up to its
 * first wait; from then on the system registered in the constructor calls dispatch(), which ends
 * tasks whose owner or lifeline is gone, asks ready() about the others and passes those that may
 * go on to resume(). A task that ends is only marked finished and stays in tasks_ until dispatch()
 * erases it, so positions hold while running steps start and stop routines.
 */
#include "platform/time/routine_service.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/time/timer_service.h"

namespace wex {

// ---- handle

bool RoutineHandle::active() const {
    // The pointer is weak: it locks to null once the task has been erased, which also reads as
    // inactive. A stop still pending counts as ended although the frames exist.
    auto t = task_.lock();
    return t && !t->finished && !t->stopRequested;
}

void RoutineHandle::stop() {
    if (auto t = task_.lock()) t->service->stop(*this);
}

// ---- service

RoutineService::RoutineService(World& world) : world_(world) {
    systemId_ = world_.addSystem(FramePhase::Routines, "routines", [this] { dispatch(); });
}

RoutineService::~RoutineService() {
    // Coroutine handles do not own their frames, so dropping tasks_ alone would leak the frames
    // still suspended.
    for (auto& t : tasks_) end(*t);
    world_.removeSystem(systemId_);
}

RoutineHandle RoutineService::start(Component& owner, Routine routine) {
    return start(owner, {}, std::move(routine));
}

RoutineHandle RoutineService::start(Component& owner, std::string_view name, Routine routine) {
    return start(owner, name, std::move(routine), Lifeline{});
}

RoutineHandle RoutineService::start(Component& owner, std::string_view name, Routine routine, Lifeline life) {
    // release() empties the Routine, so its destructor no longer frees the frame and each early
    // return below has to destroy h itself.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!life.alive()) {
        h.destroy();  // what it belongs to has already ended
        return {};
    }
    if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
        log::warning("routine {} not started: {} is inactive", name, owner.gameObject().path());
        h.destroy();
        return {};
    }
    auto t = std::make_shared<detail::RoutineTask>();
    t->service = this;
    t->owner = Ref<Component>::pinned(&owner);
    t->life = std::move(life);
    t->name = std::string(name);
    t->leaf = h;
    // A nested routine copies this raw pointer from its parent's promise when it is awaited; that
    // is how it reaches the loop in resume().
    h.promise().task = t.get();
    // Listed before the first step, so code run inside that step can already find or stop the
    // routine by owner and name.
    tasks_.push_back(t);
    resume(t);
    return RoutineHandle(t);
}

void RoutineService::stop(const Component& owner, std::string_view name) {
    // Walk by index and hold a copy of the pointer: end() destroys frames, and a destructor in one
    // may start a routine and make tasks_ reallocate.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        TaskPtr t = tasks_[i];
        if (owns(*t, owner) && t->name == name) end(*t);
    }
}

void RoutineService::stopAll(const Component& owner) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        TaskPtr t = tasks_[i];
        if (owns(*t, owner)) end(*t);
    }
}

void RoutineService::stop(const RoutineHandle& handle) {
    if (auto t = handle.task_.lock()) end(*t);
}

std::size_t RoutineService::running() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                                  [](auto& t) { return !t->finished && !t->stopRequested; }));
}

std::size_t RoutineService::running(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [&](auto& t) {
        return !t->finished && !t->stopRequested && owns(*t, owner);
    }));
}

bool RoutineService::isRunning(const Component& owner, std::string_view name) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](auto& t) {
        return !t->finished && !t->stopRequested && owns(*t, owner) && t->name == name;
    });
}

bool RoutineService::owns(const detail::RoutineTask& t, const Component& owner) const {
    return t.owner.get() == &owner;
}

void RoutineService::dispatch() {
    const std::int64_t frame = world_.clock().frameCount();
    const Micros now = world_.clock().now();
    // Routines started during this pass are appended and wait for a later frame.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskPtr t = tasks_[i];
        if (t->finished) continue;
        Component* owner = t->owner.get();
        // Tested before ready(), so a wait condition that uses the owner is not called after the
        // owner is gone.
        if (!owner || !owner->gameObject().activeInHierarchy() || !t->life.alive()) {
            end(*t);
            continue;
        }
        bool go = false;
        if (!guarded("routine wait", [&] { go = ready(*t, frame, now); })) {
            end(*t);
            continue;
        }
        if (go) resume(t);
    }
    // Erased only after the loop, which relies on positions below count staying put.
    std::erase_if(tasks_, [](auto& t) { return t->finished; });
}

bool RoutineService::ready(detail::RoutineTask& t, std::int64_t frame, Micros now) {
    // A wait made in frame 10 sets readyFrame to 11, so even a wait of 0 seconds, already due by
    // time, holds until frame 11.
    if (frame < t.readyFrame) return false;
    switch (t.wait.kind) {
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::Seconds:
            return now + kDueSlack >= t.readyAt;
        case RoutineWait::Kind::Until:
            // An empty condition counts as met; calling an empty std::function would throw.
            return !t.wait.condition || t.wait.condition();
    }
    return true;
}

void RoutineService::resume(const TaskPtr& t) {
    t->running = true;
    // Awaiting a child sets next to the child, and a child that ends sets it to its parent; a wait
    // leaves it empty, which ends the loop. If A awaits B, the loop resumes A, B, then A again,
    // each from this same stack level.
    t->next = t->leaf;
    while (Routine::Handle h = std::exchange(t->next, {})) h.resume();
    t->running = false;
    // The outermost routine has already freed its own frame, so only its error is left to report,
    // and a stop requested during this last step has nothing to do.
    if (t->finished) {
        if (t->error) {
            std::string where = "routine " + (t->name.empty() ? std::string("(unnamed)") : t->name);
            guarded(where.c_str(), [&] { std::rethrow_exception(std::exchange(t->error, nullptr)); });
        }
        return;
    }
    // running is false by now, so end() destroys the frames instead of noting another request.
    if (t->stopRequested) {
        t->stopRequested = false;
        end(*t);
    }
}

void RoutineService::end(detail::RoutineTask& t) {
    if (t.finished) return;
    // Destroying a coroutine that is not suspended is undefined behaviour, so resume() carries out
    // the stop once control is back there.
    if (t.running) {
        t.stopRequested = true;  // it is on the stack now; it stops at its next wait
        return;
    }
    // Set before any frame is destroyed, so a destructor that stops the same routine returns at
    // the check above.
    t.finished = true;
    t.wait.condition = nullptr;
    // Leaf first: each frame is freed after the child it awaited, so no destructor recurses.
    Routine::Handle h = std::exchange(t.leaf, {});
    while (h) {
        // The promise lives inside the frame, so the parent must be read before destroy(). The
        // parent's Routine object gave up its handle when it was awaited and does not free the
        // child again.
        Routine::Handle up = h.promise().parent;
        h.destroy();
        h = up;
    }
}

}  // namespace wex
