/*
 * Loads the interface sprites on the first call of All and serves later calls from a cache. The
 * cache registers its own reset with StaticResets, after which the next call loads the folder
 * again.
 */
#include "screens/UISprites.h"

#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/io/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace {

std::optional<UISprites::List>& Cache() {
    static std::optional<UISprites::List> cache;
    static const bool resetAdded = [] {
        // Registered once, on first use. A reset ends the list that All returned by reference, so
        // callers should keep the sprite pointers, not the list.
        engine::StaticResets::Add([] { cache.reset(); });
        return true;
    }();
    (void)resetAdded;
    return cache;
}

}  // namespace

const UISprites::List& UISprites::All() {
    auto& cache = Cache();
    if (cache) return *cache;
    // Created before loading, so an empty folder also counts as loaded and is not searched again.
    cache.emplace();
    for (const std::string& name : engine::Assets::ListFolder("UI", engine::Assets::ImageExtensions())) {
        const std::string path = engine::Assets::ResolvePath("UI/" + name, engine::Assets::ImageExtensions());
        if (path.empty()) continue;
        try {
            cache->push_back(engine::Sprite::FromTexture(engine::Texture::LoadFile(path), name));
        } catch (const std::exception& e) {
            engine::Log::Warning("mosalo: sprite " + name + " skipped: " + e.what());
        }
    }
    return *cache;
}

std::shared_ptr<engine::Sprite> UISprites::FirstContaining(const List& sprites, const std::string& text) {
    // List order decides between several matches: "bg1" is also found in "bg10".
    for (const auto& sprite : sprites)
        if (sprite && sprite->name.find(text) != std::string::npos) return sprite;
    return nullptr;
}
