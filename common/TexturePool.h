#pragma once
// Every texture shipped under "Textures" (thumbnails, banners, group pictures), by file name
// without folder or extension. Loaded once while the first scene runs, so the lists find their
// thumbnails in memory; painted snapshots may be added later.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Singleton.h"

namespace engine {
class Texture;
}

class TexturePool : public Singleton<TexturePool> {
public:
    std::map<std::string, std::shared_ptr<engine::Texture>> mTextureDic;

    // Loads every image under "Textures", sub-folders included. A file that does not decode is
    // logged and skipped: one broken thumbnail must not stop the game from starting.
    void LoadAllTextures();
    // The texture stored under `fileName`, or null.
    std::shared_ptr<engine::Texture> GetTexture(const std::string& fileName) const;
    // Stores or replaces.
    void AddTexture(const std::string& fileName, std::shared_ptr<engine::Texture> texture2d);

    // The distinct colours of a texture, most frequent first; fully transparent pixels are skipped.
    static std::vector<glm::u8vec4> CollectTextureColors(const engine::Texture& texture);
    // Each colour as a grey of the same brightness, with nine tenths of its alpha.
    static std::vector<glm::u8vec4> CollectBlackAndWhite(const std::vector<glm::u8vec4>& colors);
};
