#pragma once
// Colour helpers shared by the pieces, the content tools and the tests.
// Pure functions: no scene objects, no engine state, so a command-line tool
// can colour a picture exactly as the board will.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>

class PolyColor {
public:
    // A palette value: hexadecimal digits without the leading '#', read as an
    // HTML colour (RGB, RGBA, RRGGBB or RRGGBBAA; no alpha means opaque).
    // Blanks around the digits are tolerated; anything else gives nullopt.
    static std::optional<glm::vec4> ParseHtml(std::string_view text);

    // The palette text for a colour: RRGGBB, or RRGGBBAA when not opaque.
    // Channels are rounded to the nearest byte.
    static std::string ToHtml(const glm::vec4& color);

    // sRGB (0..1) to CIE 1976 L*a*b* (L in 0..100) under D65, and back.
    static glm::vec3 RgbToLab(const glm::vec3& rgb);
    static glm::vec3 LabToRgb(const glm::vec3& lab);

    // L* of the colour.
    static float Lightness(const glm::vec4& color);

    // A dark colour wants a white number label: L* below 50.
    static bool IsDarkColor(const glm::vec4& color);

    // The neutral grey of the colour's own lightness: a and b dropped, back to
    // RGB, and the brightest channel taken for all three.
    static glm::vec4 ToGray(const glm::vec4& color, float alpha);
};
