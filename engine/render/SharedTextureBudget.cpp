/*
 * Keeps weak references to counted textures, so being counted does not keep a texture alive, and
 * sums the memory of those still living.
 */
#include "engine/render/SharedTextureBudget.h"

#include <algorithm>
#include <vector>

#include "engine/core/StaticResets.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::vector<std::weak_ptr<Texture>>& Counted() {
    static std::vector<std::weak_ptr<Texture>> counted;
    return counted;
}

const bool kRegistered = (StaticResets::Add([] { Counted().clear(); }), true);

}  // namespace

void SharedTextureBudget::Count(const std::shared_ptr<Texture>& texture) {
    if (texture) Counted().push_back(texture);
}

// Expired entries are erased here, not when a texture dies, so the list shrinks on a call to this.
size_t SharedTextureBudget::Bytes() {
    auto& counted = Counted();
    std::erase_if(counted, [](const std::weak_ptr<Texture>& t) { return t.expired(); });
    size_t total = 0;
    for (const auto& weak : counted)
        if (auto t = weak.lock()) total += t->memoryBytes();
    return total;
}

}  // namespace engine
