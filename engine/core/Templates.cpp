/*
 * A table of factories keyed by path, from which Instantiate builds an object, moves it under the
 * requested parent and can reset its local placement.
 */
#include "engine/core/Templates.h"

#include <map>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// The table is built on first use, so a static initialiser elsewhere can register before this
// file's own statics exist.
std::map<std::string, Templates::Factory>& Table() {
    static std::map<std::string, Templates::Factory> table;
    return table;
}
}  // namespace

// Registering a path again replaces its earlier factory.
void Templates::Register(const std::string& path, Factory factory) { Table()[path] = std::move(factory); }
bool Templates::Has(const std::string& path) { return Table().count(path) > 0; }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent, Placement placement) {
    auto it = Table().find(path);
    if (it == Table().end()) throw std::runtime_error("no template at " + path);
    GameObject* go = it->second(parent);
    if (!go) throw std::runtime_error("template at " + path + " built nothing");
    Transform* t = go->transform();
    if (t->parent() != parent) t->SetParent(parent, false);
    if (placement == Placement::ResetLocal) {
        t->SetLocalPosition(glm::vec3(0.0f));
        // glm::quat takes w first, so this is the identity rotation.
        t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t->SetLocalScale(glm::vec3(1.0f));
    }
    return go;
}

void Templates::Clear() { Table().clear(); }

}  // namespace engine
