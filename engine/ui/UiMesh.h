#pragma once
// Geometry a graphic hands to the canvas drawer: triangles in the graphic's local space, one
// texture, and how to shade it (plain texture x colour, or signed-distance glyph coverage).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class Texture;

struct UiVertex {
    glm::vec3 position{0};
    glm::vec2 uv{0};
    glm::vec4 color{1};
};

struct UiMesh {
    enum class Shading { Textured, Text };

    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::shared_ptr<Texture> texture;  // null: untextured (white)
    Shading shading = Shading::Textured;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // A quad from corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const glm::vec2 pos[4], const glm::vec2 uv[4], glm::vec4 color) {
        auto base = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({glm::vec3(pos[i], 0.0f), uv[i], color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
        const glm::vec2 p[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
        const glm::vec2 t[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
        AddQuad(p, t, color);
    }
};

}  // namespace engine
