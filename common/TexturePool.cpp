#include "common/TexturePool.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/render/Texture.h"

namespace {

void LoadFolder(TexturePool& pool, const std::string& folder) {
    for (const std::string& name : engine::Assets::ListFolder(folder)) {
        const std::string path = engine::Assets::ResolvePath(folder + "/" + name, engine::Assets::ImageExtensions());
        if (path.empty()) continue;
        try {
            auto texture = engine::Texture::LoadFile(path);
            texture->SetName(name);
            pool.mTextureDic[name] = std::move(texture);
        } catch (const std::exception& e) {
            engine::Log::Warning("mosalo: texture " + folder + "/" + name + " skipped: " + e.what());
        }
    }
    for (const std::string& sub : engine::Assets::ListSubfolders(folder)) LoadFolder(pool, folder + "/" + sub);
}

uint32_t Pack(glm::u8vec4 c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24; }

}  // namespace

void TexturePool::LoadAllTextures() { LoadFolder(*this, "Textures"); }

std::shared_ptr<engine::Texture> TexturePool::GetTexture(const std::string& fileName) const {
    auto it = mTextureDic.find(fileName);
    return it == mTextureDic.end() ? nullptr : it->second;
}

void TexturePool::AddTexture(const std::string& fileName, std::shared_ptr<engine::Texture> texture2d) {
    engine::Log::Info("=================addTexture===================" + fileName);
    mTextureDic[fileName] = std::move(texture2d);
}

std::vector<glm::u8vec4> TexturePool::CollectTextureColors(const engine::Texture& texture) {
    const std::vector<uint8_t>& px = texture.image().pixels();
    std::unordered_map<uint32_t, size_t> counts;
    std::vector<glm::u8vec4> order;  // first appearance, so equal counts keep the pixel order
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        glm::u8vec4 c(px[i], px[i + 1], px[i + 2], px[i + 3]);
        if (c.a == 0) continue;
        if (counts[Pack(c)]++ == 0) order.push_back(c);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](glm::u8vec4 a, glm::u8vec4 b) { return counts[Pack(a)] > counts[Pack(b)]; });
    return order;
}

std::vector<glm::u8vec4> TexturePool::CollectBlackAndWhite(const std::vector<glm::u8vec4>& colors) {
    std::vector<glm::u8vec4> out;
    out.reserve(colors.size());
    for (glm::u8vec4 c : colors) {
        auto grey = static_cast<uint8_t>(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b);
        auto alpha = static_cast<uint8_t>(0.9 * c.a);
        out.emplace_back(grey, grey, grey, alpha);
    }
    return out;
}
