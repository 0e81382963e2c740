#pragma once
// A rectangle of a texture drawn by a sprite image: a whole texture, or one cell of an atlas.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"

namespace engine {

class Texture;

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;         // in texture pixels, origin bottom-left
    std::string name;

    // A sprite covering the whole texture (named after it unless `name` is given).
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Rect rect, std::string name);
    // Texture coordinates of the rectangle: u0, v0, u1, v1.
    glm::vec4 uv() const;
};

}  // namespace engine
