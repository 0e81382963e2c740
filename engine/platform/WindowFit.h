#pragma once
// The size a desktop window opens at: the size asked for, shrunk evenly (keeping its shape) when it
// would not fit a share of the screen's usable area. A landscape window stays landscape.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

inline glm::ivec2 FitWindowToScreen(glm::ivec2 asked, glm::ivec2 usable, double share = 0.92) {
    if (asked.x <= 0 || asked.y <= 0 || usable.x <= 0 || usable.y <= 0) return asked;
    const double scale = std::min({1.0, usable.x * share / asked.x, usable.y * share / asked.y});
    if (scale >= 1.0) return asked;
    return {std::max(1, static_cast<int>(std::floor(asked.x * scale))),
            std::max(1, static_cast<int>(std::floor(asked.y * scale)))};
}

}  // namespace engine
