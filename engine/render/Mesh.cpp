/*
 * Turns outlines and path text into triangle meshes, and checks and measures the result. Path text
 * is read into lists of points, one per sub-path, and each list is then triangulated and appended
 * to a single mesh. Measured bounds are kept in the mesh under the address and count of its
 * positions, so they are worked out again when either differs.
 */
#include "engine/render/Mesh.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/render/Triangulate.h"

namespace engine {

void Mesh::Clear() {
    // Clearing a vector keeps its storage, so refilling with as many points could give the same
    // address and count; without this, Bounds would then return the old box.
    MarkChanged();
    positions.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
}

// Colours and uvs may be empty, but once filled they need one entry per position. With 4 positions
// the highest index accepted is 3.
void Mesh::Validate() const {
    if (!colors.empty() && colors.size() != positions.size()) throw std::logic_error("Mesh: colours do not match positions");
    if (!uvs.empty() && uvs.size() != positions.size()) throw std::logic_error("Mesh: uvs do not match positions");
    if (indices.size() % 3) throw std::logic_error("Mesh: index count is not a multiple of 3");
    for (uint32_t i : indices)
        if (i >= positions.size()) throw std::logic_error("Mesh: index out of range");
}

std::pair<glm::vec3, glm::vec3> Mesh::Bounds() const {
    if (positions.empty()) return {glm::vec3(0), glm::vec3(0)};
    if (bounds_.data == positions.data() && bounds_.size == positions.size()) return {bounds_.lo, bounds_.hi};
    glm::vec3 lo = positions[0], hi = positions[0];
    for (auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = {positions.data(), positions.size(), lo, hi};
    return {lo, hi};
}

namespace {
// Appends one outline to m. MarkChanged is not called, as both callers pass a mesh they have just
// made, which has no kept bounds yet.
void AppendPolygon(Mesh& m, std::span<const glm::vec2> outline, const glm::vec4& color) {
    if (outline.empty()) return;
    glm::vec2 lo = outline[0], hi = outline[0];
    for (auto& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The floor keeps the uv division below from dividing by zero when the outline has no width or
    // height. With x running from 2 to 6, a point at x = 3 gets u = 0.25.
    const glm::vec2 size = glm::max(hi - lo, glm::vec2(1e-12f));
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (auto& p : outline) {
        m.positions.emplace_back(p, 0.0f);
        m.colors.push_back(color);
        m.uvs.push_back((p - lo) / size);
    }
    // Triangulate counts from the outline's own first point, so base shifts its indices: after a
    // first outline of 4 points, index 2 of the next becomes 6.
    for (uint32_t i : Triangulate(outline)) m.indices.push_back(base + i);
}
}  // namespace

std::shared_ptr<Mesh> Mesh::FromPolygon(std::span<const glm::vec2> outline, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    AppendPolygon(*m, outline, color);
    return m;
}

// The command letter stays in force until another replaces it, so numbers may follow without
// repeating it. Text with no commands gives an empty list.
std::vector<std::vector<glm::vec2>> Mesh::ParsePath(std::string_view text) {
    std::vector<std::vector<glm::vec2>> paths;
    std::vector<glm::vec2> current;
    glm::vec2 pen(0), start(0);
    char cmd = 0;
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ',')) ++i;
    };
    // Reads one number at i and moves i past it. A sign is taken only at the front, so "10-5"
    // reads as 10 and then -5.
    auto number = [&]() -> float {
        skip();
        std::string buf;
        size_t j = i;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        bool digits = false;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) {
            digits = true;
            ++j;
        }
        // The exponent is taken only when a digit follows it; otherwise the letter stays in the
        // text and is read as a command.
        if (digits && j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
            size_t k = j + 1;
            if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
            if (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
                j = k;
                while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            }
        }
        if (!digits) throw std::invalid_argument("path: number expected at " + std::to_string(i));
        buf.assign(text.substr(i, j - i));
        i = j;
        return std::strtof(buf.c_str(), nullptr);
    };
    // Ends the current sub-path, whether at Z, at the next M or at the end of the text. Fewer than
    // 3 points enclose no area and are dropped.
    auto close = [&] {
        if (current.size() >= 3) paths.push_back(current);
        current.clear();
    };
    while (true) {
        skip();
        if (i >= text.size()) break;
        char c = text[i];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            cmd = c;
            ++i;
            if (cmd == 'Z' || cmd == 'z') {
                close();
                // A relative command after Z counts from here: in "M10,10 l5,0 l0,5 z m1,1" the
                // second sub-path starts at (11, 11).
                pen = start;
                continue;
            }
        } else if (!cmd) {
            throw std::invalid_argument("path: command expected");
        }
        const bool rel = std::islower(static_cast<unsigned char>(cmd));
        switch (std::toupper(static_cast<unsigned char>(cmd))) {
            case 'M': {
                close();
                float x = number(), y = number();
                pen = rel ? pen + glm::vec2(x, y) : glm::vec2(x, y);
                start = pen;
                current.push_back(pen);
                cmd = rel ? 'l' : 'L';  // further pairs are lines
                break;
            }
            case 'L': {
                float x = number(), y = number();
                pen = rel ? pen + glm::vec2(x, y) : glm::vec2(x, y);
                if (current.empty()) start = pen;
                current.push_back(pen);
                break;
            }
            case 'H': {
                float x = number();
                pen.x = rel ? pen.x + x : x;
                current.push_back(pen);
                break;
            }
            case 'V': {
                float y = number();
                pen.y = rel ? pen.y + y : y;
                current.push_back(pen);
                break;
            }
            default:
                // Numbers straight after Z also end here, since Z is still the command in force
                // and takes none.
                throw std::invalid_argument(std::string("path: unsupported command ") + cmd);
        }
    }
    close();
    return paths;
}

std::shared_ptr<Mesh> Mesh::FromPath(std::string_view path, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    for (auto& outline : ParsePath(path)) AppendPolygon(*m, outline, color);
    return m;
}

}  // namespace engine
