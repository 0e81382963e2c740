#pragma once
// Triangle geometry in an object's local space: positions, optional per-vertex colours and
// texture coordinates, and triangle indices. Empty colours mean white, empty uvs mean (0, 0).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Mesh {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    void Clear();
    // Throws std::logic_error when the arrays disagree or an index is out of range.
    void Validate() const;
    // Local bounds (min, max) of the positions; zero for an empty mesh. Worked out once and kept
    // while the positions keep their storage and count (the interface culls with it every
    // frame); after changing any of the arrays in place, call MarkChanged.
    std::pair<glm::vec3, glm::vec3> Bounds() const;
    void MarkChanged() {
        bounds_.data = nullptr;
        ++version_;
    }
    // Moves on every MarkChanged (drawing that keeps a mesh's geometry looks at it).
    uint64_t version() const { return version_; }

    // A filled polygon in the xy plane (z = 0), triangulated; uvs span the bounding box.
    static std::shared_ptr<Mesh> FromPolygon(std::span<const glm::vec2> outline, const glm::vec4& color = glm::vec4(1.0f));
    // A filled polygon from path text of straight segments ("M0,0 L10,0 L0,10 Z"; M, L, H, V, Z
    // absolute or relative); several closed sub-paths fill separately. Curves are not supported
    // and throw std::invalid_argument, as does any other malformed text.
    static std::shared_ptr<Mesh> FromPath(std::string_view path, const glm::vec4& color = glm::vec4(1.0f));
    // The outlines of such path text.
    static std::vector<std::vector<glm::vec2>> ParsePath(std::string_view path);

private:
    struct KeptBounds {
        const glm::vec3* data = nullptr;  // the positions they were taken from
        size_t size = 0;
        glm::vec3 lo{0}, hi{0};
    };
    mutable KeptBounds bounds_;
    uint64_t version_ = 0;
};

}  // namespace engine
