#pragma once
// A value over time given by keyframes: linear between keys, held before the first and after the
// last key. Step curves (active flags) hold each key's value until the next key.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
};

class AnimationCurve {
public:
    enum class Interpolation { Linear, Step, Smooth };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, Interpolation mode = Interpolation::Linear);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetInterpolation(Interpolation m) { mode_ = m; }
    // Time of the last key (0 without keys).
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
    Interpolation mode_ = Interpolation::Linear;
};

}  // namespace engine
