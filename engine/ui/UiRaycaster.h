#pragma once
// Finds the interface graphics under a screen point, topmost first: canvases by sorting order
// (highest first), then, inside a canvas, later siblings and children over earlier ones, the same
// order they are drawn in. Masks clip what lies outside them; canvas groups that block no
// raycasts hide their branch.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Graphic;
class Transform;

class UiRaycaster {
public:
    static Graphic* RaycastTop(glm::vec2 screenPoint);

private:
    static bool Walk(Transform* t, glm::vec2 p, std::vector<Graphic*>& out, bool all);
};

}  // namespace engine
