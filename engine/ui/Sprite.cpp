/*
 * Builds sprites from whole textures or pixel rectangles, and converts the rectangle to texture
 * coordinates on request.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f, texture ? static_cast<float>(texture->height()) : 0.0f};
    // The size and name must be read before the texture is moved away in the call below.
    if (name.empty() && texture) name = texture->name();
    return FromTexture(std::move(texture), r, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Rect rect, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->name = std::move(name);
    return s;
}

glm::vec4 Sprite::uv() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // In a 256 by 128 texture, a 64 by 64 cell at (64, 0) gives 0.25, 0, 0.5, 0.5.
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

}  // namespace engine
