#pragma once
// Interface templates placed the way pop-ups are: made from "Prefabs/<name>"-style paths under a
// parent, at its origin with scale one and a size delta of zero, so a template anchored to stretch
// fills the parent.
#include <string>

namespace engine {

class GameObject;
class Transform;

// Throws std::runtime_error for an unknown template path.
GameObject* InstantiateUi(const std::string& path, Transform* parent);

}  // namespace engine
