#pragma once
// Filling a simple polygon: ear clipping after cleaning the outline. Concave outlines and either
// winding are fine; repeated points (including a closing point equal to the first) and points on
// a straight run are dropped before clipping. A polygon with no area, or with a corner that is not
// a finite number, gives no triangles. Large outlines look up the corners near each ear through a
// z-order list, so the time grows about as n log n for a simple outline (one that crosses itself
// can still cost up to n squared).
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

// Triangle indices into `polygon` (three per triangle, counter-clockwise in the xy plane).
std::vector<uint32_t> Triangulate(std::span<const glm::vec2> polygon);
// Signed area: positive for counter-clockwise outlines.
float SignedArea(std::span<const glm::vec2> polygon);

}  // namespace engine
