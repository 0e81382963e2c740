/*
 * Drives coroutine routines through the frame loop and checks when they resume, how they nest and
 * what ends them. A test starts a routine on a host component, steps the engine with Frames, then
 * reads what the body left behind: marks in the fixture's trace, a counter, a flag or log lines.
 * StartRoutine runs the body up to its first wait before it returns, so part of the result exists
 * before any frame. Lambda captures live in the closure and not in the coroutine, so each closure
 * is held in a local variable that outlasts the last resumption.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

struct Host : Component {};

class RoutineTest : public testsupport::EngineTest {
protected:
    Host* NewHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
    std::vector<std::string> trace;
    // The count reads 0 both before the first Frames call and during that first frame, so start@0
    // and second@0 are two separate resumptions.
    std::string Mark(const char* what) { return std::string(what) + "@" + std::to_string(Time::frameCount()); }
};

TEST_F(RoutineTest, RunsAtOnceUntilFirstWaitThenOncePerFrame) {
    auto* host = NewHost();
    auto body = [this]() -> Routine {
        trace.push_back(Mark("start"));
        co_await NextFrame{};
        trace.push_back(Mark("second"));
        co_await NextFrame{};
        trace.push_back(Mark("third"));
    };
    auto handle = host->StartRoutine(body());
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0"}));
    EXPECT_TRUE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0", "second@0", "third@1"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitsInFrameOrderFixedThenNextFrameThenEndOfFrame) {
    auto* host = NewHost();
    // kind picks the single wait: 0 next frame, 1 end of frame, 2 next fixed step. Parameters are
    // copied into the coroutine, so name is still readable after the wait.
    auto waitOn = [this](const char* name, int kind) -> Routine {
        if (kind == 0) co_await NextFrame{};
        if (kind == 1) co_await EndOfFrame{};
        if (kind == 2) co_await NextFixedStep{};
        trace.push_back(Mark(name));
    };
    // Started before "next" yet traced after it: the phase of the frame decides the order, not the
    // order of starting.
    host->StartRoutine(waitOn("end", 1));
    host->StartRoutine(waitOn("next", 0));
    host->StartRoutine(waitOn("fixed", 2));
    // The first frame (1/60 s) is shorter than a fixed step; the second one holds a step, which runs
    // before that frame's Update.
    Frames(1);
    host->StartRoutine(waitOn("next2", 0));
    host->StartRoutine(waitOn("fixed2", 2));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"next@0", "end@0", "fixed@1", "fixed2@1", "next2@1"}));
}

TEST_F(RoutineTest, WaitSecondsCountsFrameTime) {
    auto* host = NewHost();
    int resumedAt = -1;
    auto body = [&]() -> Routine {
        co_await WaitSeconds{0.5f};
        resumedAt = static_cast<int>(Time::frameCount());
    };
    host->StartRoutine(body());
    // 29 frames give 29/60 s, about 0.483, which is short of 0.5. The thirtieth reaches it, and
    // since frames count from 0 it reads 29.
    Frames(29);
    EXPECT_EQ(resumedAt, -1);
    Frames(1);  // 30 frames of 1/60 s
    EXPECT_EQ(resumedAt, 29);
}

TEST_F(RoutineTest, StopByHandleAndEndWithObject) {
    auto* host = NewHost();
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    auto a = host->StartRoutine(forever());
    // One tick at the start and one in each of the two frames make 3, the count that must stand
    // still after Stop.
    Frames(2);
    a.Stop();
    int afterStop = ticks;
    Frames(2);
    EXPECT_EQ(ticks, afterStop);
    EXPECT_FALSE(a.IsRunning());

    auto b = host->StartRoutine(forever());
    // Switching the object off has to end the routine at once, with no frame run before the check.
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(b.IsRunning());

    host->gameObject()->SetActive(true);
    auto c = host->StartRoutine(forever());
    Destroy(host->gameObject());
    Frames(1);  // destroyed at the end of this frame
    // Sampled after the frame, since the routine may still tick in the frame that destroys its
    // object. The handle outlives that object and must still answer.
    int atDestroy = ticks;
    Frames(2);
    EXPECT_EQ(ticks, atDestroy);
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, WaitsOnNestedAndOnOtherRoutines) {
    auto* host = NewHost();
    auto child = [this]() -> Routine {
        trace.push_back(Mark("child-start"));
        co_await NextFrame{};
        co_await NextFrame{};
        trace.push_back(Mark("child-end"));
    };
    auto parent = [&]() -> Routine {
        // The child runs to its first wait inside the parent's own start. It ends in frame 1, and
        // the parent goes on in that same frame, not one later.
        co_await child();
        trace.push_back(Mark("parent-after-child"));
    };
    host->StartRoutine(parent());
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"child-start@0", "child-end@1", "parent-after-child@1"}));

    trace.clear();
    auto other = host->StartRoutine(child());
    auto waiter = [&]() -> Routine {
        co_await other;
        trace.push_back("waiter");
    };
    // No frame runs between here and the check, so the waiter has to be resumed from within Stop.
    // Otherwise the last entry would be the child's start mark.
    host->StartRoutine(waiter());
    other.Stop();  // stopping the awaited routine lets the waiter go on
    EXPECT_EQ(trace.back(), "waiter");
}

TEST_F(RoutineTest, StoppingParentStopsNestedChild) {
    auto* host = NewHost();
    int childTicks = 0;
    auto child = [&]() -> Routine {
        for (;;) {
            ++childTicks;
            co_await NextFrame{};
        }
    };
    auto parent = [&]() -> Routine { co_await child(); };
    // The only handle is the parent's, so the child can end only by being stopped along with it.
    auto h = host->StartRoutine(parent());
    Frames(1);
    h.Stop();
    int at = childTicks;
    Frames(2);
    EXPECT_EQ(childTicks, at);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectEndsCleanly) {
    auto* host = NewHost();
    bool after = false;
    auto body = [&]() -> Routine {
        co_await NextFrame{};
        // The owner goes away while its routine is still executing, so the coroutine must last
        // until its next wait. host dangles from here on, and the rest of the body must not use
        // it.
        DestroyImmediate(host->gameObject());
        co_await NextFrame{};
        after = true;
    };
    host->StartRoutine(body());
    Frames(3);
    EXPECT_FALSE(after);
}

TEST_F(RoutineTest, ExceptionInRoutineIsLoggedAndEndsIt) {
    auto* host = NewHost();
    auto body = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    auto h = host->StartRoutine(body());
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.ContainsSubstring("boom"));
}

// Which label a failure line names: the routine's own, else that of the routine awaiting it, else
// that of the component that started it.
TEST_F(RoutineTest, FailureLineNamesWhatTheRoutineWorkedOn) {
    auto fail = [](const char* why) -> Routine {
        co_await NextFrame{};
        throw std::runtime_error(why);
    };
    // A null innerLabel leaves the inner routine without a label, so the name has to come from
    // further out.
    auto outer = [fail](const char* why, const char* innerLabel) -> Routine {
        if (innerLabel)
            co_await fail(why).Labelled(innerLabel);
        else
            co_await fail(why);
    };
    struct Case {
        const char* componentLabel;
        bool ownLabel;
        bool nested;
        const char* innerLabel;
        const char* expected;
    };
    const Case cases[] = {
        {"", false, false, nullptr, "routine failed: boom"},
        {"picture garden", false, false, nullptr, "routine failed (picture garden): boom"},
        {"picture garden", true, false, nullptr, "routine failed (thumbnail U_garden.png): boom"},
        {"picture garden", false, true, nullptr, "routine failed (picture garden): boom"},
        {"", true, true, nullptr, "routine failed (thumbnail U_garden.png): boom"},
        {"picture garden", true, true, "CSV file pictures_2.csv", "routine failed (CSV file pictures_2.csv): boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        log.Clear();
        // A new host and a cleared log keep the label and the failure lines of one case out of the
        // next.
        auto* host = NewHost();
        host->SetRoutineLabel(c.componentLabel);
        Routine body = c.nested ? outer("boom", c.innerLabel) : fail("boom");
        if (c.ownLabel) body = std::move(body).Labelled("thumbnail U_garden.png");
        host->StartRoutine(std::move(body));
        Frames(2);
        size_t failures = 0;
        for (const std::string& line : log.lines()) failures += line.find("routine failed") != std::string::npos;
        // A nested failure passes through two routines but may be logged only once.
        EXPECT_EQ(failures, 1u);
        EXPECT_TRUE(log.ContainsSubstring(c.expected));
    }
}

}  // namespace
