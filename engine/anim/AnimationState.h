#pragma once
// One clip on an Animation: its name there, its play time and speed, whether it plays.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip) : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length() : 0.0f; }

    float time() const { return time_; }
    void SetTime(float t) { time_ = t; }
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    // Whether the state is playing.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    WrapMode wrapMode() const { return wrap_; }

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float time_ = 0;
    float speed_ = 1;
    bool enabled_ = false;
    // Starts as the clip's mode and can then differ from it. It reads clip_, so it must stay
    // declared after it.
    WrapMode wrap_ = clip_ ? clip_->wrapMode() : WrapMode::Once;
};

}  // namespace engine
