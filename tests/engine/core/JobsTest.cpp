/*
 * Starts jobs whose work runs on another thread and checks what reaches the main thread: a result,
 * an error message or a cancel. Work and callbacks are lambdas that capture the test's locals by
 * reference, so a job has to end before its test does. Delivery happens while the main thread
 * steps frames or sits in Jobs::WaitAll, and the callbacks note themselves in the fixture's trace,
 * which is then compared whole. Atomic flags hold the work at a chosen point, so that thread
 * timing does not decide the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Jobs.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

class JobsTest : public testsupport::EngineTest {
protected:
    // Frames until `handle` is delivered (each frame waits a little for the worker), at most `limit`.
    int FramesUntilDelivered(const JobHandle& handle, int limit = 2000) {
        // Reaching the limit is no failure in itself: the count is returned as for a delivered
        // job, and the caller's checks on state and trace tell the two apart. With the default
        // limit that takes 2000 frames and at least two seconds of sleep.
        int n = 0;
        while (!handle->finished() && n < limit) {
            Engine::Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++n;
        }
        return n;
    }
    // Filled by the callbacks without a lock, as they run on the thread that steps the frames.
    // GoogleTest makes a new fixture for each test, so it starts empty.
    std::vector<std::string> trace;
};

TEST_F(JobsTest, ResultArrivesOnTheMainThreadInTheFrameLoop) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    // Keeps the work from returning before the checks on a running job are done.
    std::atomic<bool> release{false};
    JobHandle job = Jobs::Run<int>(
        [&](JobProgress& p) {
            workThread = std::this_thread::get_id();
            p.Report(0.5f);
            while (!release) std::this_thread::yield();
            return 42;
        },
        [&](int& value) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            trace.push_back("done " + std::to_string(value));
        });
    // The work is held: frames go on, nothing is delivered.
    Frames(3);
    EXPECT_EQ(job->state(), Job::State::Running);
    EXPECT_TRUE(trace.empty());
    release = true;
    FramesUntilDelivered(job);
    EXPECT_EQ(job->state(), Job::State::Done);
    EXPECT_EQ(trace, (std::vector<std::string>{"done 42"}));
    EXPECT_NE(workThread, mainThread);
    // Finishing does not raise the progress to 1: the last reported value stays.
    EXPECT_FLOAT_EQ(job->progress(), 0.5f);
    EXPECT_EQ(Jobs::pending(), 0);
}

TEST_F(JobsTest, CancelStopsTheWorkAndDeliversOnlyTheCancel) {
    std::atomic<int> checks{0};
    JobHandle job = Jobs::Run<int>(
        [&](JobProgress& p) {
            for (;;) {  // a job that only ends by its cancel
                // The way out of the endless loop: once the job is cancelled, this call must leave
                // the lambda by itself.
                p.Check();
                ++checks;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            return 0;
        },
        [&](int&) { trace.push_back("done"); }, [&](const std::string& e) { trace.push_back("error " + e); },
        [&] { trace.push_back("cancelled"); });
    while (checks == 0) std::this_thread::yield();
    // A check has passed by now, so the cancel meets work that is already running, not a job still
    // waiting to start.
    job->Cancel();
    FramesUntilDelivered(job);
    EXPECT_EQ(job->state(), Job::State::Cancelled);
    EXPECT_EQ(trace, (std::vector<std::string>{"cancelled"}));
}

TEST_F(JobsTest, ResultOfAWorkThatIgnoresTheCancelIsDropped) {
    std::atomic<bool> cancelled{false};
    JobHandle job = Jobs::Run<std::string>(
        [&](JobProgress&) {
            while (!cancelled) std::this_thread::yield();
            return std::string("late");
        },
        [&](std::string& s) { trace.push_back(s); }, {}, [&] { trace.push_back("cancelled"); });
    // The cancel goes before the flag. The other way round, the work could return "late" before
    // its job was cancelled.
    job->Cancel();
    cancelled = true;
    FramesUntilDelivered(job);
    EXPECT_EQ(trace, (std::vector<std::string>{"cancelled"}));
}

TEST_F(JobsTest, FailureBringsItsMessageAndOtherJobsStillDeliver) {
    // The return type is spelled out because a body that just throws would be deduced as void.
    JobHandle bad = Jobs::Run<int>([](JobProgress&) -> int { throw std::runtime_error("no such photo"); },
                                   [&](int&) { trace.push_back("bad done"); },
                                   [&](const std::string& e) { trace.push_back("error: " + e); });
    JobHandle good = Jobs::Run<int>([](JobProgress&) { return 7; },
                                    [&](int& v) { trace.push_back("good " + std::to_string(v)); });
    Jobs::WaitAll();
    EXPECT_EQ(bad->state(), Job::State::Failed);
    EXPECT_EQ(bad->error(), "no such photo");
    EXPECT_EQ(good->state(), Job::State::Done);
    // The two jobs may finish in either order, so the trace is searched for each entry and not
    // compared as a sequence.
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "error: no such photo"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "good 7"), trace.end());
}

TEST_F(JobsTest, ProgressIsClampedAndNeverGoesBack) {
    JobHandle job = Jobs::Run<int>(
        [](JobProgress& p) {
            p.Report(0.7f);
            p.Report(0.2f);
            // Above the range, so it ends as 1.0.
            p.Report(3.0f);
            return 0;
        },
        {});
    Jobs::WaitAll();
    EXPECT_FLOAT_EQ(job->progress(), 1.0f);
}

TEST_F(JobsTest, CallbackMayStartTheNextJob) {
    // Declared outside the callback so that the handle of the inner job outlives the delivery that
    // starts it.
    JobHandle second;
    JobHandle first = Jobs::Run<int>([](JobProgress&) { return 1; },
                                     [&](int&) {
                                         second = Jobs::Run<int>([](JobProgress&) { return 2; },
                                                                 [&](int& v) { trace.push_back(std::to_string(v)); });
                                     });
    Jobs::WaitAll();
    // Stops the test here if the first callback never ran, before the empty handle is used.
    ASSERT_TRUE(second);
    // Running lasts until delivery, so this holds even when the worker has already returned 2.
    EXPECT_EQ(second->state(), Job::State::Running);  // started during delivery: a later poll
    Jobs::WaitAll();
    EXPECT_EQ(trace, (std::vector<std::string>{"2"}));
}

}  // namespace

// A work that must wait for something the main thread brings runs again from its start until it
// has it; cancelled while it waits, only the cancel is delivered.
TEST_F(JobsTest, AWorkThatWaitsRunsAgainUntilReady) {
    std::atomic<int> runs{0};
    std::atomic<bool> ready{false};
    JobHandle job = Jobs::Run<int>(
        [&](JobProgress&) {
            // Counts starts, not results: a count of 3 means that two earlier runs ended in
            // JobNotReady without ending the job.
            ++runs;
            if (!ready) throw JobNotReady{};
            return 5;
        },
        [&](int& v) { trace.push_back("done " + std::to_string(v)); },
        [&](const std::string& e) { trace.push_back("error " + e); });
    while (runs < 3) {
        Engine::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(job->state(), Job::State::Running);
    ready = true;
    FramesUntilDelivered(job);
    EXPECT_EQ(trace, (std::vector<std::string>{"done 5"}));

    trace.clear();
    // Never becomes ready, so the cancel is its one way to end. The error callback is given to
    // show that JobNotReady does not arrive as a failure.
    JobHandle waiting = Jobs::Run<int>([](JobProgress&) -> int { throw JobNotReady{}; },
                                       [&](int&) { trace.push_back("done"); },
                                       [&](const std::string& e) { trace.push_back("error " + e); },
                                       [&] { trace.push_back("cancelled"); });
    Frames(3);
    waiting->Cancel();
    FramesUntilDelivered(waiting);
    EXPECT_EQ(trace, (std::vector<std::string>{"cancelled"}));
}
