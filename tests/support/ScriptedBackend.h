#pragma once
// A backend for interface tests: input queued by the test is delivered when the frame polls the
// platform (after the frame has cleared last frame's flags), on a virtual clock of 60 frames a second.
// Header-only: it needs the renderer's screen size, which the core harness does not link.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

namespace testsupport {

class ScriptedBackend : public engine::Backend {
public:
    std::vector<std::function<void()>> pending;
    void PollEvents() override {
        auto events = std::move(pending);
        pending.clear();
        for (auto& e : events) e();
    }
    void Present() override {}
    double Now() override { return now_ += 1.0 / 60.0; }
    bool IsVirtualClock() const override { return true; }
    int Width() const override { return engine::Screen::width(); }
    int Height() const override { return engine::Screen::height(); }

private:
    double now_ = 0;
};

}  // namespace testsupport
