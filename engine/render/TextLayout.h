#pragma once
// Places the glyphs of a text: lines broken at '\n' (and, with wrapping, between words), each
// line aligned left, centre or right, the block placed by an anchor inside a box. Coordinates
// are local units with y up; the caller's matrix takes them to the world.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class TextAlignment { Left, Center, Right, Auto /* follow the anchor's column */ };

struct TextLayoutSettings {
    float size = 16.0f;  // font size in local units (ascent + descent)
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Auto;
    // The box the block is anchored in. A zero-size box anchors the text at that point
    // (text meshes); a rectangle aligns inside it (interface text).
    glm::vec2 boxMin{0}, boxMax{0};
    bool wrap = false;  // break lines at the box width
    float lineSpacing = 1.0f;
    bool operator==(const TextLayoutSettings&) const = default;
};

struct GlyphQuad {
    glm::vec2 min, max;  // bottom-left and top-right corners in local units
    glm::vec4 uv;        // u0, v0 (top), u1, v1 (bottom)
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 blockMin{0}, blockMax{0};  // the laid-out block (line boxes), local units
    int lineCount = 0;
    float preferredWidth = 0;  // widest line
};

TextLayout LayoutText(Font& font, std::string_view utf8, const TextLayoutSettings& settings);
// Width of a single line of text at `size` (no wrapping), local units.
float MeasureTextWidth(Font& font, std::string_view utf8, float size);
// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
