/*
 * Holds the running tweens and advances them once per frame. Handles share the tween data with the
 * list, so a kill only marks the data done, and the entry is dropped at the end of the next Step.
 * Both ways of ending a tween set the done mark before calling its completion.
 */
#include "engine/anim/Tweener.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Ref<Tweener> gInstance;
}

bool TweenHandle::IsActive() const { return data_ && !data_->done; }

void TweenHandle::Kill(bool complete) {
    if (data_ && !data_->done) Tweener::Finish(*data_, complete);
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // Replaces an earlier callback; one set after the tween is done is not called.
    if (data_) data_->onComplete = std::move(fn);
    return *this;
}

// Takes the data by value, so the wait outlives the handle; it ends after a kill too.
Routine TweenHandle::WaitFor(std::shared_ptr<TweenData> data) {
    while (data && !data->done) co_await NextFrame{};
}

Tweener* Tweener::Instance() {
    if (Tweener* t = gInstance.Get(); t && !t->IsDestroyRequested()) return t;
    GameObject* go = GameObject::Create("Tweener");
    DontDestroyOnLoad(go);
    gInstance = go->AddComponent<Tweener>();
    return gInstance.Get();
}

TweenHandle Tweener::Add(std::shared_ptr<TweenData> tween) {
    tweens_.push_back(tween);
    return TweenHandle(std::move(tween));
}

void Tweener::Finish(TweenData& t, bool complete) {
    if (t.done) return;
    // Marked first, so a completion that kills the same tween again returns at the check above.
    t.done = true;
    bool alive = !t.hasTarget || !t.target.expired();
    if (complete && alive) {
        // A tween killed during its delay has not read its start value yet.
        if (!t.started && t.begin) t.begin();
        if (t.apply) t.apply(1.0f);
        if (t.onComplete) t.onComplete();
    }
}

int Tweener::Kill(const Object* target, bool complete) {
    int n = 0;
    // Completions may add tweens to the list during this loop; those are not killed.
    auto copy = tweens_;
    for (auto& t : copy)
        if (!t->done && t->hasTarget && t->target.lock().get() == target) {
            Finish(*t, complete);
            ++n;
        }
    return n;
}

int Tweener::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->done; }));
}

void Tweener::Update() { Step(Time::deltaTime()); }

void Tweener::Step(float dt) {
    auto copy = tweens_;  // completions may start new tweens
    for (auto& t : copy) {
        if (t->done) continue;
        // A tween whose target is gone ends without its completion.
        if (t->hasTarget && t->target.expired()) {
            t->done = true;
            continue;
        }
        float step = dt;
        if (t->delay > 0) {
            t->delay -= step;
            if (t->delay > 0) continue;
            // A delay of 0.1 and a step of 0.25 leave -0.15, so the tween itself advances by 0.15.
            step = -t->delay;  // the part of the step left after the delay
            t->delay = 0;
        }
        if (!t->started) {
            t->started = true;
            if (t->begin) t->begin();
        }
        t->elapsed += step;
        // A duration of 0 reaches the end on the first step.
        float progress = t->duration > 0 ? std::min(1.0f, t->elapsed / t->duration) : 1.0f;
        if (t->apply) t->apply(Evaluate(t->ease, progress));
        if (progress >= 1.0f) {
            t->done = true;
            if (t->onComplete) t->onComplete();
        }
    }
    // Tweens added by completions are in this list but not in the copy, so they stay and take
    // their first step next time.
    std::erase_if(tweens_, [](auto& t) { return t->done; });
}

}  // namespace engine
