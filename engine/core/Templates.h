#pragma once
// Object templates by resource path ("Prefabs/UIHintFetch"): the scene builders register a
// factory for each, and code instantiates them by path under a parent. The new object either
// keeps the local placement the template gives it (now relative to the parent) or starts at the
// parent's origin with rotation none and scale one, as the caller asks.
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;
    enum class Placement {
        KeepLocal,   // local position, rotation and scale as the template built them
        ResetLocal,  // local position 0, rotation none, scale 1
    };
    static void Register(const std::string& path, Factory factory);
    static bool Has(const std::string& path);
    // Builds a new object from the template under `parent` (a factory that left it elsewhere is
    // corrected, keeping its local placement); throws std::runtime_error for an unknown path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr,
                                   Placement placement = Placement::KeepLocal);
    static void Clear();
};

}  // namespace engine
