#pragma once
// Input steps handed to the frame loop one per frame, at the start of the frame, the way the platform
// delivers input (after the frame has cleared last frame's flags).
#include <deque>
#include <functional>

#include "engine/core/Engine.h"

namespace testsupport {

class FedInput {
public:
    void Install() {
        poll_ = engine::Engine::AddPoll([this] {
            if (pending_.empty()) return;
            auto step = std::move(pending_.front());
            pending_.pop_front();
            step();
        });
    }
    void Remove() {
        engine::Engine::RemoveHook(poll_);
        poll_ = 0;
        pending_.clear();
    }
    void Push(std::function<void()> step) { pending_.push_back(std::move(step)); }

private:
    std::deque<std::function<void()>> pending_;
    int poll_ = 0;
};

}  // namespace testsupport
