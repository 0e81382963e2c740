/*
 * Looks up interface sprites by name or as a whole folder and keeps the results. Both ways share
 * one cache, and All collects its list through Get, so they hand out the same sprite objects. A
 * failed lookup is kept as an empty pointer and not tried again until the cache is reset.
 */
#include "screens/UISprites.h"

#include <exception>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/io/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<engine::Sprite>> byName;  // none for a missing or bad file
    std::optional<UISprites::List> all;
};

// The reset is registered once, on the first call. It also destroys the list, so a reference from
// All must not be held across it.
Cache& TheCache() {
    static Cache cache;
    static const bool resetAdded = [] {
        engine::StaticResets::Add([] { cache = Cache{}; });
        return true;
    }();
    (void)resetAdded;
    return cache;
}

}  // namespace

std::shared_ptr<engine::Sprite> UISprites::Get(const std::string& name) {
    auto& byName = TheCache().byName;
    if (auto it = byName.find(name); it != byName.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite;
    const std::string path = engine::Assets::ResolvePath("UI/" + name, engine::Assets::ImageExtensions());
    if (!path.empty()) {
        try {
            sprite = engine::Sprite::FromTexture(engine::Texture::LoadFile(path), name);
        } catch (const std::exception& e) {
            engine::Log::Warning("mosalo: sprite " + name + " skipped: " + e.what());
        }
    }
    byName.emplace(name, sprite);
    return sprite;
}

const UISprites::List& UISprites::All() {
    auto& all = TheCache().all;
    if (all) return *all;
    // The list exists before it is filled, so an empty folder is not listed again.
    all.emplace();
    for (const std::string& name : engine::Assets::ListFolder("UI", engine::Assets::ImageExtensions()))
        if (auto sprite = Get(name)) all->push_back(std::move(sprite));
    return *all;
}

std::shared_ptr<engine::Sprite> UISprites::FirstContaining(const List& sprites, const std::string& text) {
    for (const auto& sprite : sprites)
        if (sprite && sprite->name.find(text) != std::string::npos) return sprite;
    return nullptr;
}
