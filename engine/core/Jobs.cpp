#include "engine/core/Jobs.h"

#include <algorithm>
#include <chrono>
#include <list>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define POLY_JOBS_INLINE 1
#endif

namespace engine {

void JobProgress::Report(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    float current = progress_.load(std::memory_order_relaxed);
    while (fraction > current && !progress_.compare_exchange_weak(current, fraction, std::memory_order_relaxed)) {
    }
}

namespace {

struct Entry {
    JobHandle job;
    JobProgress* progress = nullptr;
    std::function<void(JobProgress&)> work;
    std::function<void()> deliver;
    std::function<void(const std::string&)> onError;
    std::function<void()> onCancelled;
    std::exception_ptr failure;
    std::atomic<bool> over{false};
    std::thread thread;

    // Runs on the worker; whatever the work throws is kept for the main thread. False when the
    // work waits for something (JobNotReady) and must run again later.
    bool Execute() {
        try {
            work(*progress);
        } catch (const JobNotReady&) {
            if (!progress->cancelled()) return false;
        } catch (...) {
            failure = std::current_exception();
        }
        over.store(true, std::memory_order_release);
        return true;
    }

    // A worker thread's run: a work that waits is tried again after a short sleep.
    void ExecuteUntilOver() {
        while (!Execute()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
};

struct State {
    std::list<std::unique_ptr<Entry>> entries;
    int pollId = 0;
};

State& S() {
    static State s;
    return s;
}

std::string Message(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

void Join(Entry& e) {
    if (e.thread.joinable()) e.thread.join();
}

const bool kRegistered = (StaticResets::Add([] { Jobs::CancelAll(); }), true);

}  // namespace

// Jobs is a friend of Job and JobProgress; the entry reaches them through these.
JobHandle Jobs::Start(std::function<void(JobProgress&)> work, std::function<void()> deliver,
                      std::function<void(const std::string&)> onError, std::function<void()> onCancelled) {
    State& s = S();
    if (s.pollId == 0) {
        s.pollId = Engine::AddPoll([] { Jobs::Poll(); });
        Engine::AddQuitListener([] { Jobs::CancelAll(); });
    }
    auto entry = std::make_unique<Entry>();
    entry->job = std::make_shared<Job>();
    entry->progress = &entry->job->progress_;
    entry->work = std::move(work);
    entry->deliver = std::move(deliver);
    entry->onError = std::move(onError);
    entry->onCancelled = std::move(onCancelled);
    JobHandle handle = entry->job;
#ifndef POLY_JOBS_INLINE
    Entry* raw = entry.get();
    entry->thread = std::thread([raw] {
#if defined(__linux__)
        // The frame comes first: a worker yields its core to the main thread and the renderer
        // (the software renderer's own threads among them), at the lowest priority a thread may
        // take: on a loaded machine the frames while a photo is converted came out a few per cent
        // slower than those without, somewhat less than at the middle priority, and the photo was
        // converted as fast.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
        raw->ExecuteUntilOver();
    });
#endif
    s.entries.push_back(std::move(entry));
    return handle;
}

int Jobs::pending() { return static_cast<int>(S().entries.size()); }

void Jobs::Poll() {
    State& s = S();
    // Callbacks may start new jobs: those wait for a later poll.
    std::vector<std::unique_ptr<Entry>> ready;
    for (auto it = s.entries.begin(); it != s.entries.end();) {
#ifdef POLY_JOBS_INLINE
        if (!(*it)->over.load()) (*it)->Execute();
#endif
        if ((*it)->over.load(std::memory_order_acquire)) {
            Join(**it);
            ready.push_back(std::move(*it));
            it = s.entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& e : ready) {
        Job& job = *e->job;
        try {
            if (job.cancelRequested()) {
                job.state_ = Job::State::Cancelled;
                if (e->onCancelled) e->onCancelled();
            } else if (e->failure) {
                job.state_ = Job::State::Failed;
                job.error_ = Message(e->failure);
                if (e->onError) e->onError(job.error_);
            } else {
                job.state_ = Job::State::Done;
                e->deliver();
            }
        } catch (const std::exception& ex) {
            // A callback's fault is the caller's, but it must not keep the other jobs from delivery.
            Log::Error(std::string("job callback failed: ") + ex.what());
        }
    }
}

void Jobs::WaitAll() {
    for (auto& e : S().entries) {
#ifdef POLY_JOBS_INLINE
        if (!e->over.load()) e->Execute();
#endif
        Join(*e);
    }
    Poll();
}

void Jobs::CancelAll() {
    State& s = S();
    for (auto& e : s.entries) e->job->Cancel();
    for (auto& e : s.entries) {
        Join(*e);
        e->job->state_ = Job::State::Cancelled;
    }
    s.entries.clear();
}

}  // namespace engine
