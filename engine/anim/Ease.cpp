/*
 * Maps linear progress from 0 to 1 onto an eased curve chosen by name, with no state kept between
 * calls.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

float Evaluate(Ease ease, float t) {
    // Progress outside the range is held at the nearest end, so 1.2 counts as 1.
    t = std::clamp(t, 0.0f, 1.0f);
    const float pi = glm::pi<float>();
    const float back = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // Two halves meet at 0.5; for example 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        // Dips below 0 before rising: 0.5 gives about -0.09, so callers must accept values outside
        // 0 to 1.
        case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack: return 1 + (back + 1) * std::pow(t - 1, 3.0f) + back * std::pow(t - 1, 2.0f);
    }
    return t;
}

}  // namespace engine
