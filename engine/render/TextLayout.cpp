/*
 * Turns UTF-8 text into positioned glyph quads in local units with y up. LayoutText decodes the
 * bytes, has BreakLines cut the text into lines, measures each line, places the block by its
 * anchor, then walks a pen along each baseline. Line breaking and measuring work at font size 1,
 * and results are multiplied by the requested size afterwards. LineWidth serves wrapping,
 * alignment and MeasureTextWidth alike, so its sums must stay in step with the pen's movement in
 * LayoutText.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/render/Font.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // One code point uses up at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Catches a stray continuation byte, an impossible lead byte and a sequence cut off by the
        // end of the text. The bounds test also makes the reads of s[i + k] below valid.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E2 82 AC, len is 3 and the mask 0x0F:
        // 0x2, then 0x82, then 0x20AC.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so a good character behind it
        // survives: E2 41 42 gives U+FFFD, 'A', 'B'.
        i += ok ? len : 1;
    }
    return out;
}

namespace {

float LineWidth(Font& font, const std::u32string& line) {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        w += font.GetGlyph(line[i]).advance;
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < line.size()) w += font.Kerning(line[i], line[i + 1]);
    }
    return w;
}

// Chinese and Japanese write without spaces: a line may break between two of their characters.
bool IsCjk(char32_t c) {
    // The range from 0xFF00 holds the full-width forms, so marks such as '，' count too. Hangul
    // syllables lie outside these ranges, so Korean text breaks at spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsAsciiAlnum(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Closing marks and small kana that may not start a line, opening marks that may not end one.
bool NoBreakBefore(char32_t c) {
    static const std::u32string_view kMarks = U"、。，．！？：；）」』】〕〉》ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々…・％!?,.:;)%";
    return kMarks.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    static const std::u32string_view kMarks = U"（「『【〔〈《(";
    return kMarks.find(c) != std::u32string_view::npos;
}
// One side must be Chinese or Japanese, and neither an ASCII letter or digit: "你好" may split, but
// "第3" and "好，" stay together.
bool BreakBetween(char32_t a, char32_t b) {
    if (!IsCjk(a) && !IsCjk(b)) return false;
    if (IsAsciiAlnum(a) || IsAsciiAlnum(b)) return false;
    return !NoBreakBefore(b) && !NoBreakAfter(a);
}

// Splits at '\n'; with a positive width limit, also at spaces and between the characters of
// Chinese and Japanese (a word longer than the limit stays whole on its own line).
std::vector<std::u32string> BreakLines(Font& font, const std::u32string& text, float limit) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    // With <= rather than <, empty text still gives one empty line, and a trailing '\n' gives an
    // empty last line.
    while (start <= text.size()) {
        size_t nl = text.find(U'\n', start);
        std::u32string para = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (limit <= 0) {
            lines.push_back(para);
        } else {
            // The pieces a line may break between, each with whether a space stood before it.
            std::vector<std::pair<std::u32string, bool>> pieces;
            std::u32string piece;
            bool spaceBefore = false;
            for (char32_t c : para) {
                if (c == U' ') {
                    if (!piece.empty()) pieces.emplace_back(std::move(piece), spaceBefore);
                    piece.clear();
                    // A run of spaces just sets the flag again, so with wrapping on it shrinks to
                    // a single space.
                    spaceBefore = true;
                    continue;
                }
                if (!piece.empty() && BreakBetween(piece.back(), c)) {
                    pieces.emplace_back(std::move(piece), spaceBefore);
                    piece.clear();
                    spaceBefore = false;
                }
                piece.push_back(c);
            }
            // A paragraph that is empty or all spaces still needs one piece, or its blank line
            // would vanish.
            if (!piece.empty() || pieces.empty()) pieces.emplace_back(std::move(piece), spaceBefore);
            std::u32string current;
            for (size_t k = 0; k < pieces.size(); ++k) {
                const auto& [p, space] = pieces[k];
                if (k == 0) {
                    current = p;
                    continue;
                }
                std::u32string candidate = current + (space ? U" " : U"") + p;
                if (LineWidth(font, candidate) > limit) {
                    lines.push_back(current);
                    // The space before the piece is dropped at a break, so a wrapped line never
                    // starts with one.
                    current = p;
                } else {
                    current = std::move(candidate);
                }
            }
            lines.push_back(current);
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

float MeasureTextWidth(Font& font, std::string_view utf8, float size) { return LineWidth(font, DecodeUtf8(utf8)) * size; }

TextLayout LayoutText(Font& font, std::string_view utf8, const TextLayoutSettings& s) {
    TextLayout out;
    const float size = s.size;
    const glm::vec2 boxSize = s.boxMax - s.boxMin;
    // The limit is converted to font size 1, the unit of LineWidth: a box 200 wide at size 20
    // gives 10. Zero means breaking at '\n' only.
    auto lines = BreakLines(font, DecodeUtf8(utf8), s.wrap && boxSize.x > 0 ? boxSize.x / size : 0.0f);
    out.lineCount = static_cast<int>(lines.size());

    // Relies on TextAnchor being declared row by row: MiddleRight is 5, so column 2 and row 1.
    // TextAlignment's first three values must match the column numbers.
    const int col = static_cast<int>(s.anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.anchor) / 3;  // 0 upper, 1 middle, 2 lower
    int align = col;
    if (s.alignment != TextAlignment::Auto) align = static_cast<int>(s.alignment);

    const float lineStep = font.lineHeight() * size * s.lineSpacing;
    // The first line counts its ascent and descent, and later lines add one step each. At size 20,
    // with ascent + descent 1, line height 1.2 and spacing 1, three lines take 20 + 2 * 24 = 68.
    const float blockH = (font.ascent() + font.descent()) * size + lineStep * (out.lineCount - 1);
    std::vector<float> widths;
    for (auto& l : lines) widths.push_back(LineWidth(font, l) * size);
    float blockW = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    out.preferredWidth = blockW;

    // Block position inside the box.
    float top = row == 0 ? s.boxMax.y : row == 1 ? (s.boxMin.y + s.boxMax.y) * 0.5f + blockH * 0.5f : s.boxMin.y + blockH;
    float left = col == 0 ? s.boxMin.x : col == 1 ? (s.boxMin.x + s.boxMax.x) * 0.5f - blockW * 0.5f : s.boxMax.x - blockW;
    out.blockMin = glm::vec2(left, top - blockH);
    out.blockMax = glm::vec2(left + blockW, top);

    float baseline = top - font.ascent() * size;
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        // Lines align within the block, as wide as its widest line, not within the box.
        float pen = align == 0 ? left : align == 1 ? left + (blockW - widths[li]) * 0.5f : left + blockW - widths[li];
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = font.GetGlyph(line[i]);
            // Glyphs with nothing to draw add no quad but still move the pen.
            if (g.drawable)
                out.quads.push_back({glm::vec2(pen, baseline) + g.min * size, glm::vec2(pen, baseline) + g.max * size, g.uv});
            pen += g.advance * size;
            if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1]) * size;
        }
        baseline -= lineStep;
    }
    return out;
}

}  // namespace engine
