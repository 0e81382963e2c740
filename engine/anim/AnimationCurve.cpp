/*
 * Keeps keyframes sorted by time and blends between the two keys around the requested time.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation mode) : keys_(std::move(keys)), mode_(mode) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) { return AnimationCurve({{t0, v0}, {t1, v1}}); }

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above leave a time strictly between the first and last key, so hi is neither
    // begin nor end and hi - 1 is valid.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    auto lo = hi - 1;
    if (mode_ == Interpolation::Step) return lo->value;
    float span = hi->time - lo->time;
    // For keys (1, 10) and (3, 20), time 1.5 gives f = 0.25 and a linear result of 12.5; Smooth
    // turns f into 0.15625, giving 11.5625.
    float f = span > 0 ? (time - lo->time) / span : 1.0f;
    if (mode_ == Interpolation::Smooth) f = f * f * (3.0f - 2.0f * f);
    return lo->value + (hi->value - lo->value) * f;
}

}  // namespace engine
