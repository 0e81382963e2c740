#pragma once
// Work that would stall the frame (decoding a photo, building a picture) runs on a worker thread;
// its result comes back on the main thread, in the frame loop's polls, so the callbacks may touch
// game state. A job can be cancelled: the work sees the flag at its next check and stops, and the
// caller hears "cancelled" instead of a result. Progress is a fraction the work reports and the
// main thread reads (a progress bar).
//
// The browser build has no worker threads: there a job runs inside the poll of the frame after it
// was started, so callers see the same order of events, only the frame that runs it is long.
//
// Work that needs something the main thread's event loop brings (the browser decodes an image
// between frames) throws JobNotReady: the work runs again from its start a little later, on a
// later poll in the browser, after a short sleep on a worker thread. Such work keeps its side
// effects for after the wait.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown by JobProgress::Check when the job was cancelled; a job's work may also just return.
struct JobCancelled : std::exception {
    const char* what() const noexcept override { return "job cancelled"; }
};

// Thrown by a job's work that must wait: it runs again from the start later (see above).
struct JobNotReady : std::exception {
    const char* what() const noexcept override { return "job not ready"; }
};

// What the work sees of its job.
class JobProgress {
public:
    bool cancelled() const { return cancel_.load(std::memory_order_relaxed); }
    // Throws JobCancelled once the job was cancelled.
    void Check() const {
        if (cancelled()) throw JobCancelled{};
    }
    // A fraction 0..1; values outside are clamped, and progress never goes back.
    void Report(float fraction);

private:
    friend class Job;
    friend class Jobs;
    std::atomic<bool> cancel_{false};
    std::atomic<float> progress_{0.0f};
};

// The main thread's handle on one job.
class Job {
public:
    enum class State { Running, Done, Failed, Cancelled };

    // Asks the work to stop; its result, if it still comes, is thrown away. Nothing when it is over.
    void Cancel() { progress_.cancel_.store(true); }
    bool cancelRequested() const { return progress_.cancelled(); }
    float progress() const { return progress_.progress_.load(std::memory_order_relaxed); }
    // Running until the result (or the failure, or the cancel) has been delivered on the main thread.
    State state() const { return state_; }
    bool finished() const { return state_ != State::Running; }
    // The failure's message once Failed.
    const std::string& error() const { return error_; }

private:
    friend class Jobs;
    JobProgress progress_;
    State state_ = State::Running;
    std::string error_;
};
using JobHandle = std::shared_ptr<Job>;

class Jobs {
public:
    // Runs `work` off the main thread. On the main thread, in the polls of a later frame, exactly one
    // of these follows: `onDone` with the result; `onError` with the message of what the work threw;
    // `onCancelled` when the job was cancelled before its result was delivered (whatever the work
    // returned or threw then). Callbacks may be empty.
    template <class R>
    static JobHandle Run(std::function<R(JobProgress&)> work, std::function<void(R&)> onDone,
                         std::function<void(const std::string&)> onError = {},
                         std::function<void()> onCancelled = {}) {
        auto result = std::make_shared<std::optional<R>>();
        return Start(
            [work = std::move(work), result](JobProgress& p) { result->emplace(work(p)); },
            [onDone = std::move(onDone), result] {
                if (onDone && *result) onDone(**result);
            },
            std::move(onError), std::move(onCancelled));
    }

    // Jobs not yet delivered.
    static int pending();
    // Delivers every finished job (the frame loop calls it; a caller that must not go on without the
    // results, such as a command-line import, may too).
    static void Poll();
    // Blocks until every running job's work is over, then delivers them all.
    static void WaitAll();
    // Cancels every job, waits for their threads and forgets them without delivering (quit, tests).
    static void CancelAll();

private:
    static JobHandle Start(std::function<void(JobProgress&)> work, std::function<void()> deliver,
                           std::function<void(const std::string&)> onError, std::function<void()> onCancelled);
};

}  // namespace engine
