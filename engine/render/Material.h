#pragma once
// How a renderer's geometry is painted: a shader kind, a colour, an optional texture and named
// float parameters. The renderer bakes the colour (and "_Alpha", when set, which replaces the
// colour's alpha multiplier) into the vertices, so objects whose materials differ only in colour
// or alpha still draw in one batch.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

enum class ShaderKind {
    Color,     // vertex colour x material colour
    Textured,  // texture x vertex colour x material colour
    Text,      // glyph atlas coverage x colour (signed-distance glyphs)
};

enum class BlendMode { Alpha, Additive };

class Material {
public:
    explicit Material(ShaderKind kind = ShaderKind::Color, glm::vec4 color = glm::vec4(1.0f));
    static std::shared_ptr<Material> Create(ShaderKind kind = ShaderKind::Color, glm::vec4 color = glm::vec4(1.0f)) {
        return std::make_shared<Material>(kind, color);
    }
    // A copy that can be changed without touching the objects sharing this one.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind k) { shader_ = k; }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode b) { blend_ = b; }
    // Draw order among objects of the same sorting order and depth; lower draws first. Defaults:
    // 2000 for Color, 2500 for Textured, 3000 for Text, so labels sit on top of fills.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int q) { renderQueue_ = q; }

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

    // The colour the vertices are multiplied by: the material colour, with its alpha replaced by
    // "_Alpha" when that parameter is set (fades set "_Alpha" and leave the colour alone).
    glm::vec4 EffectiveColor() const;

private:
    ShaderKind shader_;
    glm::vec4 color_;
    std::shared_ptr<Texture> texture_;
    BlendMode blend_ = BlendMode::Alpha;
    int renderQueue_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
