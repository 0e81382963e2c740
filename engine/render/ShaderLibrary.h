#pragma once
// The three programs every batch is drawn with, compiled once per GL context.
#include <cstdint>

#include "engine/render/Material.h"

namespace engine {

class ShaderLibrary {
public:
    struct Program {
        uint32_t id = 0;
        int viewProj = -1;
        int texture = -1;
    };
    // Compiles on first use in the current context; throws with the compiler's log on failure.
    static const Program& Get(ShaderKind kind);

private:
    static void Release();
};

}  // namespace engine
