#pragma once
// Runs tweens: values eased from where they are when the tween starts to a target over a
// duration of frame time. Tweens run on one kept object, whatever the state of the objects they
// move, and end by themselves when their target is destroyed. Build them with the Tween helpers.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

struct TweenData {
    std::weak_ptr<Object> target;          // the tween ends when this goes
    bool hasTarget = false;
    std::function<void()> begin;           // captures the start value
    std::function<void(float)> apply;      // eased progress 0 .. 1
    std::function<void()> onComplete;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool started = false;
    bool done = false;
};

// A handle to a tween; empty handles and finished tweens are inactive.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenData> d) : data_(std::move(d)) {}

    bool IsActive() const;
    // Ends the tween; with `complete` it jumps to the end value and runs its completion.
    void Kill(bool complete = false);
    TweenHandle& OnComplete(std::function<void()> fn);
    // A routine that waits until the tween has ended (finished or killed).
    Routine WaitForCompletion() const { return WaitFor(data_); }

private:
    // Static with the data by value: the routine outlives the handle it was asked from.
    static Routine WaitFor(std::shared_ptr<TweenData> data);

    std::shared_ptr<TweenData> data_;
};

class Tweener : public Component {
public:
    // The running instance (created and kept across scene changes on first use).
    static Tweener* Instance();

    TweenHandle Add(std::shared_ptr<TweenData> tween);
    // Kills every tween whose target is `target`; returns how many.
    int Kill(const Object* target, bool complete = false);
    int activeCount() const;

    // Advances every tween by `dt` seconds (the frame loop calls it from Update).
    void Step(float dt);
    static void Finish(TweenData& t, bool complete);

protected:
    void Update() override;

private:
    std::vector<std::shared_ptr<TweenData>> tweens_;
};

}  // namespace engine
