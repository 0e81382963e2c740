/*
 * Owns one state for each clip name and moves the enabled states forward each frame, posing the
 * object through the clip's SampleAt. The Play overloads meet in PlayState, which leaves a single
 * state enabled, though states enabled by hand can run side by side. Advance works out the new
 * time, maps it to a sample time by wrap mode, fires the events passed, applies the pose, and only
 * then switches off a finished clip.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// Replacing a state destroys the old one, so pointers handed out earlier for that name must not be
// used afterwards. The default clip is set only while there is none, so later clips do not change
// it.
AnimationState* Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    std::string n = name.empty() && clip ? clip->name() : name;
    auto state = std::make_unique<AnimationState>(n, clip);
    // Taken before the move, since the unique_ptr is empty once the list owns the state.
    AnimationState* raw = state.get();
    bool replaced = false;
    for (auto& s : states_)
        if (s->name() == n) {
            s = std::move(state);
            replaced = true;
            break;
        }
    if (!replaced) states_.push_back(std::move(state));
    if (!defaultClip_) defaultClip_ = clip;
    return raw;
}

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> out;
    for (auto& s : states_) out.push_back(s.get());
    return out;
}

AnimationState* Animation::GetState(const std::string& name) const {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

bool Animation::Play() {
    if (!defaultClip_) return false;
    for (auto& s : states_)
        if (s->clip() == defaultClip_) return Play(s->name());
    // Reached when no state holds the default clip any more, for example after its name was given
    // to another clip; it is added again under its own name.
    return Play(AddClip(defaultClip_)->name());
}

bool Animation::Play(const std::string& name) {
    AnimationState* s = GetState(name);
    if (!s) return false;
    // Undoes any SetTime or SetSpeed; call PlayState directly to keep such values.
    s->time_ = 0;
    s->speed_ = 1;
    PlayState(*s);
    return true;
}

void Animation::PlayState(AnimationState& state) {
    for (auto& s : states_)
        if (s.get() != &state) s->enabled_ = false;
    state.enabled_ = true;
    if (state.clip_ && gameObject()) state.clip_->SampleAt(*gameObject(), state.time_);
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled_ = false;
        s->time_ = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled_ = false;
        s->time_ = 0;
    }
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s->enabled_) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    AnimationState* s = GetState(name);
    return s && s->enabled_;
}

void Animation::Sample() {
    if (!gameObject()) return;
    // Enabled states apply in list order, so where two drive the same property the later one wins.
    for (auto& s : states_)
        if (s->enabled_ && s->clip_) s->clip_->SampleAt(*gameObject(), s->time_);
}

void Animation::Start() {
    // A clip already started by hand before the first frame is left running.
    if (playAutomatically && defaultClip_ && !isPlaying()) Play();
}

void Animation::Update() { Advance(Time::deltaTime()); }

void Animation::Advance(float dt) {
    if (!gameObject()) return;
    // Copy: an event or an active-state curve may add clips or stop this animation.
    std::vector<AnimationState*> playing;
    for (auto& s : states_)
        if (s->enabled_) playing.push_back(s.get());
    for (AnimationState* s : playing) {
        // Checked again because an event of an earlier state in this pass may have stopped this
        // one.
        if (!s->enabled_ || !s->clip_) continue;
        const AnimationClip& clip = *s->clip_;
        float len = clip.length();
        float before = s->time_;
        s->time_ += dt * s->speed_;
        float sampleTime = s->time_;
        bool finished = false;
        bool wrapped = false;
        switch (s->wrap_) {
            case WrapMode::Once:
                // With length 1, time 0.9 and a step of 0.2, the time becomes 1.1, the pose is
                // taken at 1 and the clip ends. Backward play ends at 0, so it needs a start time
                // above 0.
                if ((s->speed_ >= 0 && s->time_ >= len) || (s->speed_ < 0 && s->time_ <= 0)) {
                    sampleTime = s->speed_ >= 0 ? len : 0.0f;
                    finished = true;
                }
                break;
            case WrapMode::Loop:
                if (len > 0 && s->time_ >= len) {
                    // With length 2, going from 1.9 by 0.3 gives 2.2, which wraps to 0.2.
                    s->time_ = std::fmod(s->time_, len);
                    wrapped = true;
                }
                sampleTime = len > 0 ? s->time_ : 0.0f;
                break;
            case WrapMode::PingPong:
                if (len > 0) {
                    // One round trip is twice the length: with length 2, time 3 samples at 4 - 3 =
                    // 1, and time 5 gives a remainder of 1 and samples at 1. The stored time
                    // itself keeps growing.
                    float m = std::fmod(std::abs(s->time_), 2 * len);
                    sampleTime = m <= len ? m : 2 * len - m;
                }
                break;
            case WrapMode::ClampForever:
                sampleTime = std::min(std::max(s->time_, 0.0f), len);
                break;
        }
        // Events passed during this step, forward play only (the first step includes time 0).
        if (dt * s->speed_ > 0 && !clip.events().empty()) {
            // The window excludes its start unless includeFrom is set, so an event exactly where
            // the last step ended is not fired again by the next.
            auto fire = [&](float from, float to, bool includeFrom) {
                for (const auto& e : clip.events())
                    if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to && e.fn) e.fn();
            };
            if (wrapped) {
                // A wrapped step has two windows: from 1.9 to 0.2 in a clip of length 2, events in
                // (1.9, 2] fire first, then those in [0, 0.2].
                fire(before, len, before == 0);
                fire(0, sampleTime, true);
            } else if (s->wrap_ != WrapMode::PingPong) {
                // Capping at the length leaves the window empty once a ClampForever clip has run
                // past its end. PingPong clips fire no events.
                fire(before, std::min(s->time_, len), before == 0);
            }
        }
        clip.SampleAt(*gameObject(), sampleTime);
        if (finished) {
            s->enabled_ = false;
            s->time_ = 0;
        }
    }
}

}  // namespace engine
