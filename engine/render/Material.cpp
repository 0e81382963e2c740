/*
 * Picks a material's default draw order from its shader kind and resolves the colour its vertices
 * are multiplied by.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
int DefaultQueue(ShaderKind k) {
    switch (k) {
        case ShaderKind::Color: return 2000;
        case ShaderKind::Textured: return 2500;
        case ShaderKind::Text: return 3000;
    }
    return 2000;
}
}  // namespace

// The kind sets the queue only at construction; SetShader leaves renderQueue_ alone, so a later
// change of kind needs SetRenderQueue too.
Material::Material(ShaderKind kind, glm::vec4 color) : shader_(kind), color_(color), renderQueue_(DefaultQueue(kind)) {}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

glm::vec4 Material::EffectiveColor() const {
    glm::vec4 c = color_;
    auto it = floats_.find("_Alpha");
    if (it != floats_.end()) c.a = it->second;
    return c;
}

}  // namespace engine
