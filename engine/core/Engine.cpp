/*
 * Runs the frame loop and holds its state in one object reached through S(). Run repeats Step,
 * which takes input and time from the backend, then drives polls, the world, its routines and the
 * drawing in a fixed order. Pause and quit reach the components first and the listeners outside
 * the scene after them. Hooks and listeners share one id counter, so a single number names any of
 * them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A backend for code that runs frames without choosing one (tests, tools): virtual clock, no display.
class NullBackend : public Backend {
public:
    void PollEvents() override {}
    void Present() override {}
    // Each call moves the clock on by one frame, so time depends on the number of calls and not on
    // real time: 60 calls at 60 fps make one second.
    double Now() override { return now_ += 1.0 / std::max(1, Engine::targetFrameRate()); }
    bool IsVirtualClock() const override { return true; }
    int Width() const override { return 720; }
    int Height() const override { return 1280; }

private:
    double now_ = 0;
};

struct HookList {
    std::map<int, Engine::Hook> hooks;
    void Run() {
        auto copy = hooks;  // hooks may add or remove hooks
        // Walks the copy in the order of adding but checks the live map: a hook removed by an
        // earlier one is skipped, and one added now waits for the next run.
        for (auto& [id, h] : copy)
            if (hooks.count(id)) h();
    }
};

struct State {
    std::unique_ptr<Backend> backend;
    HookList polls, renders, frameEnds;
    std::map<int, std::function<void(bool)>> pauseListeners;
    std::map<int, Engine::Hook> quitListeners;
    int nextId = 1;
    int targetFps = 60;
    bool quit = false;
    bool failed = false;
    bool paused = false;
    bool shutDown = false;
    // Negative means no frame has been timed yet on this clock.
    double lastNow = -1;
    double fixedAccumulator = 0;
};

State& S() {
    // Built on the first call, so hooks can be added before any set-up has run.
    static State s;
    return s;
}

}  // namespace

void Engine::SetBackend(std::unique_ptr<Backend> backend) {
    S().backend = std::move(backend);
    // The new backend counts from its own start, so a difference from the old clock's time would
    // mean nothing; the next frame takes the nominal step.
    S().lastNow = -1;
}

Backend* Engine::backend() {
    if (!S().backend) S().backend = std::make_unique<NullBackend>();
    return S().backend.get();
}

void Engine::Step() {
    auto& s = S();
    Backend* b = backend();
    World& world = World::Get();

    Input::BeginFrame();
    b->PollEvents();

    double now = b->Now();
    float dt;
    if (b->IsVirtualClock() || s.lastNow < 0) {
        dt = 1.0f / static_cast<float>(std::max(1, s.targetFps));
    } else {
        // A long stall (a breakpoint, a suspended laptop) counts as a third of a second at most.
        dt = static_cast<float>(std::clamp(now - s.lastNow, 0.0, 1.0 / 3.0));
    }
    s.lastNow = now;
    Time::Advance(dt, now);

    s.polls.Run();
    world.RunStarts();

    // Time left over carries to the next frame. With a delta of 1/60 s and steps of 0.02 s, the
    // first frame runs no step, and the second has 0.0333 s, runs one and keeps 0.0133 s. The 1e-6
    // lets a step run when rounding leaves the sum just short.
    s.fixedAccumulator += Time::deltaTime();
    for (int i = 0; i < 10 && s.fixedAccumulator >= Time::fixedDeltaTime() - 1e-6; ++i) {
        s.fixedAccumulator -= Time::fixedDeltaTime();
        Time::SetInFixedStep(true);
        world.RunFixedUpdate();
        world.routines().RunFixed();
        Time::SetInFixedStep(false);
    }
    // After ten steps the backlog is dropped, so slow frames cannot pile up ever more work: a
    // delta of 0.333 s runs 0.2 s of steps and forgets the remaining 0.133 s.
    if (s.fixedAccumulator > Time::fixedDeltaTime()) s.fixedAccumulator = 0;

    world.RunUpdate();
    world.routines().RunNextFrame();
    world.RunLateUpdate();

    s.renders.Run();
    b->Present();

    world.routines().RunEndOfFrame();
    // Comes after drawing and the end-of-frame routines, so objects waiting to be destroyed here
    // last through both.
    world.ProcessDestroys();
    s.frameEnds.Run();
    Time::NextFrameCount();
}

int Engine::Run(int64_t maxFrames, std::function<int()> finish) {
    auto& s = S();
    // The count is held by value inside the lambda, so a backend can keep calling a copy after Run
    // has returned. Quit is looked at between frames; a frame that asks for it still finishes.
    auto frame = [maxFrames, count = int64_t{0}]() mutable {
        if (S().quit || (maxFrames > 0 && count >= maxFrames)) return false;
        Step();
        ++count;
        return true;
    };
    if (backend()->DriveFrames(frame, finish)) return 0;
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    while (frame()) {
        if (!backend()->IsVirtualClock()) {
            // The deadline moves by a fixed period (16666 microseconds at 60 fps) and not from the
            // time of waking, so small oversleeps do not add up.
            next += std::chrono::microseconds(1000000 / std::max(1, s.targetFps));
            auto now = clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;  // behind: do not try to catch up
        }
    }
    return finish ? finish() : 0;
}

static int AddTo(std::map<int, Engine::Hook>& m, Engine::Hook hook) {
    int id = S().nextId++;
    m[id] = std::move(hook);
    return id;
}

int Engine::AddPoll(Hook hook) { return AddTo(S().polls.hooks, std::move(hook)); }
int Engine::AddRender(Hook hook) { return AddTo(S().renders.hooks, std::move(hook)); }
int Engine::AddFrameEnd(Hook hook) { return AddTo(S().frameEnds.hooks, std::move(hook)); }

// An id lives in just one of these maps, so erasing it from the others does nothing.
void Engine::RemoveHook(int id) {
    auto& s = S();
    s.polls.hooks.erase(id);
    s.renders.hooks.erase(id);
    s.frameEnds.hooks.erase(id);
    s.pauseListeners.erase(id);
    s.quitListeners.erase(id);
}

int Engine::targetFrameRate() { return S().targetFps; }
// Zero or a negative rate falls back to 60.
void Engine::SetTargetFrameRate(int fps) { S().targetFps = fps > 0 ? fps : 60; }

void Engine::Quit() { S().quit = true; }
bool Engine::quitRequested() { return S().quit; }
void Engine::QuitWithError() {
    S().failed = true;
    S().quit = true;
}
bool Engine::quitWithError() { return S().failed; }

void Engine::SetPaused(bool paused) {
    auto& s = S();
    // A repeated pause or resume is not announced again.
    if (s.paused == paused) return;
    s.paused = paused;
    World::Get().BroadcastPause(paused);
    auto listeners = s.pauseListeners;
    for (auto& [id, fn] : listeners) fn(paused);
}

bool Engine::paused() { return S().paused; }

int Engine::AddPauseListener(std::function<void(bool)> fn) {
    int id = S().nextId++;
    S().pauseListeners[id] = std::move(fn);
    return id;
}

int Engine::AddQuitListener(Hook fn) { return AddTo(S().quitListeners, std::move(fn)); }

void Engine::Shutdown() {
    auto& s = S();
    if (s.shutDown) return;
    // Set before the callbacks, so a Shutdown called from one of them returns at once.
    s.shutDown = true;
    World::Get().BroadcastQuit();
    World::Get().Clear();
    // Copied after the world is cleared, so listeners added during the clean-up run too, and
    // changes made by a listener do not disturb the loop.
    auto listeners = s.quitListeners;
    for (auto& [id, fn] : listeners) fn();
}

// The backend and the id counter carry over, so ids given out earlier are not reused.
void Engine::ResetForTests() {
    auto& s = S();
    World::Get().Clear();
    Time::Reset();
    Input::Reset();
    s.quit = false;
    s.failed = false;
    s.paused = false;
    s.shutDown = false;
    s.lastNow = -1;
    s.fixedAccumulator = 0;
    s.targetFps = 60;
}

}  // namespace engine
