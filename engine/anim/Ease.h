#pragma once
// Easing curves for tweens: f(0) = 0, f(1) = 1.
namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
