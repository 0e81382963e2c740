#pragma once
// A polyline drawn as a strip of quads with mitred corners, its colour and width going from the
// start values to the end values along its length. Points are in world space by default, or in
// the object's local space with SetUseWorldSpace(false). The strip faces the camera that draws
// it (for lines in the xy plane seen along z, it lies in that plane).
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderable.h"

namespace engine {

class LineRenderer : public Renderable {
public:
    LineRenderer();

    const std::vector<glm::vec3>& positions() const { return points_; }
    void SetPositions(std::vector<glm::vec3> points) { points_ = std::move(points); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int n) { points_.resize(n > 0 ? n : 0, glm::vec3(0)); }
    void SetPosition(int index, const glm::vec3& p) { points_.at(index) = p; }

    const glm::vec4& startColor() const { return startColor_; }
    const glm::vec4& endColor() const { return endColor_; }
    void SetStartColor(const glm::vec4& c) { startColor_ = c; }
    void SetEndColor(const glm::vec4& c) { endColor_ = c; }
    void SetColor(const glm::vec4& c) { startColor_ = endColor_ = c; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    void SetEndWidth(float w) { endWidth_ = w; }
    void SetWidth(float w) { startWidth_ = endWidth_ = w; }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool w) { worldSpace_ = w; }

    // Multiplies the vertex colours; its "_Alpha" fades the line. Never null.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = m ? std::move(m) : Material::Create(); }

    void Emit(SpriteBatch& batch) override;
    int renderQueue() const override { return material_->renderQueue(); }
    glm::vec3 sortPosition() const override;

private:
    std::vector<glm::vec3> points_;
    glm::vec4 startColor_{1.0f}, endColor_{1.0f};
    float startWidth_ = 1.0f, endWidth_ = 1.0f;
    bool loop_ = false;
    bool worldSpace_ = true;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
