#include "platform/time/routine.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/time/routine_service.h"
#include "platform/time/timer_service.h"

namespace wex {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    // Only a routine that never started is still owned here; a started one belongs to its runner.
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    parent_ = parent;
    Handle child = std::exchange(h_, {});
    auto& cp = child.promise();
    cp.parent = parent;
    cp.task = parent.promise().task;
    if (!cp.task) return child;  // not run by the service: plain symmetric transfer
    // The service's loop starts the child: the stack stays flat in every build (see routine.h).
    cp.task->leaf = child;
    cp.task->next = child;
    return std::noop_coroutine();
}

void Routine::await_resume() {
    if (!parent_) return;
    if (auto e = std::exchange(parent_.promise().childError, nullptr)) std::rethrow_exception(e);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // The finished routine frees its own frame here and hands control back to its parent through
    // the service's loop, so neither a long run of children nor a deep nesting grows the stack.
    auto& p = h.promise();
    detail::RoutineTask* task = p.task;
    Handle parent = p.parent;
    std::exception_ptr error = std::move(p.error);
    h.destroy();
    if (parent) {
        parent.promise().childError = std::move(error);
        if (!task) return parent;
        task->leaf = parent;
        task->next = parent;
        return std::noop_coroutine();
    }
    if (task) {
        task->error = std::move(error);
        task->leaf = {};
        task->finished = true;
    }
    return std::noop_coroutine();
}

void RoutineWait::await_suspend(Routine::Handle h) {
    detail::RoutineTask* task = h.promise().task;
    if (!task) throw GameError("a routine waited without being started on an owner");
    const Clock& clock = task->service->world().clock();
    task->leaf = h;
    task->readyFrame = clock.frameCount() + 1;
    task->readyAt = kind == Kind::Seconds ? clock.now() + secondsToMicros(std::max(0.0, seconds)) : 0;
    task->wait.kind = kind;
    task->wait.seconds = seconds;
    task->wait.condition = std::move(condition);
}

}  // namespace wex
