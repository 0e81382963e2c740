/*
 * Starts, suspends, resumes and ends coroutines that span frames. A co_await reaches an awaiter,
 * which either puts the routine's state in one of four wait lists or makes it a waiter of another
 * routine. The Run methods empty those lists and pass each state to Resume, which runs the body to
 * its next wait. Every ending goes through Finish, which stops the nested child, destroys the
 * coroutine frame and resumes the waiters.
 */
#include "engine/core/Routine.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// A routine suspended in a wait still counts as running; an empty handle does not.
bool RoutineHandle::IsRunning() const { return state_ && !state_->done; }

void RoutineHandle::Stop() {
    if (state_) World::Get().routines().Stop(state_);
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    World::Get().routines().Wait(h.promise().state, kind, seconds);
}

Routine::JoinAwaiter Routine::promise_type::await_transform(Routine&& child) {
    // The nested routine is created here and started in await_suspend, with this routine's owner.
    auto handle = child.Release();
    // The label is copied down before the child first runs, so a failure inside an unlabelled
    // child is logged under its parent's label.
    if (handle && handle.promise().label.empty()) handle.promise().label = label;
    auto state = World::Get().routines().Create(this->state->owner, handle);
    return {state, true};
}

bool Routine::JoinAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    auto& scheduler = World::Get().routines();
    RoutineState* self = h.promise().state;
    if (!target) return false;
    if (startIt) {
        // Set before the child runs, so that a Stop reaching this routine during the child's first
        // stretch is passed on to the child.
        self->child = target;
        scheduler.Resume(target);
    }
    if (target->done) {
        if (self->child == target) self->child.reset();
        return false;  // finished without waiting: carry on at once
    }
    target->waiters.push_back(self->shared_from_this());
    return true;
}

std::shared_ptr<RoutineState> RoutineScheduler::Create(std::weak_ptr<Object> owner, Routine::Handle handle) {
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = std::move(owner);
    if (handle) handle.promise().state = state.get();
    return state;
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(const std::shared_ptr<Object>& owner, Routine routine,
                                                      const std::string& ownerLabel) {
    auto handle = routine.Release();
    if (handle && handle.promise().label.empty()) handle.promise().label = ownerLabel;
    auto state = Create(owner, handle);
    // An empty Routine has nothing to resume, so its state is returned already done.
    if (!state->handle) {
        state->done = true;
        return state;
    }
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    // A coroutine may only be resumed while suspended, so a state that is on the stack or finished
    // is left alone. This also makes stale wait list entries harmless.
    if (state->done || state->running) return;
    if (state->owner.expired()) {
        Finish(state);
        return;
    }
    state->running = true;
    state->handle.resume();
    // Cleared before Finish, which would otherwise only record a stop request and return.
    state->running = false;
    if (state->handle.done() || state->stopRequested) Finish(state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    if (state->running) {
        // It is on the stack right now: it ends as soon as it next waits.
        state->stopRequested = true;
        if (state->child) Stop(state->child);
        return;
    }
    Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    if (state->running) {
        state->stopRequested = true;
        return;
    }
    // Set first because stopping the child resumes its waiters, this state among them; Resume then
    // returns at once.
    state->done = true;
    if (state->child) {
        auto child = std::move(state->child);
        Stop(child);
    }
    if (state->handle) {
        if (auto error = state->handle.promise().error) {
            const std::string& label = state->handle.promise().label;
            const std::string what = label.empty() ? std::string() : " (" + label + ")";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("routine failed" + what + ": " + e.what());
            } catch (...) {
                Log::Error("routine failed" + what + " with an unknown exception");
            }
        }
        state->handle.destroy();
        state->handle = nullptr;
    }
    // Waiters carry on within this call, whether the routine returned, was stopped or threw; its
    // exception is logged, not passed on to them.
    auto waiters = std::move(state->waiters);
    for (auto& w : waiters) {
        if (w->child == state) w->child.reset();
        Resume(w);
    }
}

void RoutineScheduler::Wait(RoutineState* state, int kind, float seconds) {
    auto shared = state->shared_from_this();
    switch (kind) {
        case kNextFrame: nextFrame_.push_back(shared); break;
        case kEndOfFrame: endOfFrame_.push_back(shared); break;
        case kFixed: fixed_.push_back(shared); break;
        // Kind 3, timed waits. At time 10, a wait of 2 seconds gets wake time 11.999999.
        default:
            // A tiny tolerance so that 60 frames of 1/60 s count as one second.
            shared->wakeTime = Time::time() + seconds - 1e-6;
            timed_.push_back(shared);
            break;
    }
}

void RoutineScheduler::RunList(std::vector<std::shared_ptr<RoutineState>>& list) {
    // Moved out first, so a routine that waits for the same phase again lands in the emptied list
    // and runs next time, not in this pass.
    auto batch = std::move(list);
    list.clear();
    for (auto& s : batch) Resume(s);
}

void RoutineScheduler::RunNextFrame() {
    std::vector<std::shared_ptr<RoutineState>> due;
    std::vector<std::shared_ptr<RoutineState>> later;
    for (auto& s : timed_) {
        if (s->done) continue;
        (Time::time() >= s->wakeTime ? due : later).push_back(s);
    }
    // Both lists are settled before anything resumes, so waits queued by the resumed routines are
    // kept for a later call.
    timed_ = std::move(later);
    auto batch = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& s : batch) Resume(s);
    for (auto& s : due) Resume(s);
}

void RoutineScheduler::RunEndOfFrame() { RunList(endOfFrame_); }
void RoutineScheduler::RunFixed() { RunList(fixed_); }

void RoutineScheduler::Clear() {
    for (auto* list : {&nextFrame_, &endOfFrame_, &fixed_, &timed_}) {
        // Stopping a routine can resume its waiters, and these may queue new waits, so the walk
        // uses a detached list.
        auto batch = std::move(*list);
        list->clear();
        for (auto& s : batch) Stop(s);
    }
}

}  // namespace engine
