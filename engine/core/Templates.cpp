#include "engine/core/Templates.h"

#include <map>
#include <stdexcept>

namespace engine {
namespace {
std::map<std::string, Templates::Factory>& Table() {
    static std::map<std::string, Templates::Factory> table;
    return table;
}
}  // namespace

void Templates::Register(const std::string& path, Factory factory) { Table()[path] = std::move(factory); }
bool Templates::Has(const std::string& path) { return Table().count(path) > 0; }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    auto it = Table().find(path);
    if (it == Table().end()) throw std::runtime_error("no template at " + path);
    return it->second(parent);
}

void Templates::Clear() { Table().clear(); }

}  // namespace engine
