#pragma once
// Object templates by resource path ("Prefabs/UIHintFetch"): the scene builders register a
// factory for each, and code instantiates them by path.
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;
    static void Register(const std::string& path, Factory factory);
    static bool Has(const std::string& path);
    // Builds a new object from the template under `parent`; throws std::runtime_error for an
    // unknown path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static void Clear();
};

}  // namespace engine
