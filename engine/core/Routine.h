#pragma once
// Routines: work that runs across frames, written as C++20 coroutines.
//
//   engine::Routine FadeOut(Image* img) {
//       for (float t = 0; t < 1; t += Time::deltaTime()) { ...; co_await engine::NextFrame{}; }
//   }
//   auto handle = component->StartRoutine(FadeOut(img));
//
// A started routine runs at once until its first wait. It ends when its body returns, when its
// handle stops it, or when the object of the component that started it is destroyed or deactivated.
//
// A routine that throws is ended and logged as "routine failed"; the line names what the routine
// worked on when it has a label: its own (`FadeOut(img).Labelled("picture " + name)`), else the
// label of the routine that awaits it, else that of the component that started it
// (Component::SetRoutineLabel).
#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct RoutineState;
class RoutineScheduler;

// What a routine can wait for.
struct NextFrame {};      // resumes after the Update of the next frame
struct EndOfFrame {};     // resumes after this frame has been drawn
struct NextFixedStep {};  // resumes after the next fixed step
struct WaitSeconds {      // resumes once this many seconds of frame time have passed
    float seconds;
};

// A handle to a started routine. Copies refer to the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Names what this routine works on (a picture, a file) for its failure line.
    Routine&& Labelled(std::string label) && {
        if (handle_) handle_.promise().label = std::move(label);
        return std::move(*this);
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

    struct WaitAwaiter {
        int kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> h);
        void await_resume() const noexcept {}
    };
    struct JoinAwaiter {
        std::shared_ptr<RoutineState> target;
        bool startIt;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<promise_type> h);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;  // set when the scheduler takes the routine
        std::exception_ptr error;
        std::string label;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {0, 0}; }
        WaitAwaiter await_transform(EndOfFrame) { return {1, 0}; }
        WaitAwaiter await_transform(NextFixedStep) { return {2, 0}; }
        WaitAwaiter await_transform(WaitSeconds w) { return {3, w.seconds}; }
        JoinAwaiter await_transform(Routine&& child);
        JoinAwaiter await_transform(RoutineHandle other) { return {other.State(), false}; }
    };

private:
    Handle handle_;
};

}  // namespace engine
