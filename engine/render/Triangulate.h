#pragma once
// Filling a simple polygon: ear clipping after cleaning the outline. Concave outlines and either
// winding are fine; repeated points (including a closing point equal to the first) and points on
// a straight run are dropped before clipping. A polygon with no area gives no triangles.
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
