#pragma once
// Textures made outside the game's texture pool that still share its memory cap: the SDK's
// promotion and placement pictures, which come from a server and may be large. Each one counted
// here weighs on the cap for as long as it lives, and the pool makes room for it by unloading its
// own least recently drawn pictures.
#include <cstddef>
#include <memory>

namespace engine {

class Texture;

class SharedTextureBudget {
public:
    static void Count(const std::shared_ptr<Texture>& texture);
    // Bytes of the counted textures still alive (pixels and GPU copies).
    static size_t Bytes();
};

}  // namespace engine
