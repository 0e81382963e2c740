/*
 * Turns palette text into RGBA and back, and converts between sRGB and L*a*b* to judge or remove
 * colour. RgbToLab is the base of the later helpers: Lightness takes its L, IsDarkColor compares
 * that L with 50, and ToGray sends it back through LabToRgb with a and b at zero. The functions
 * keep no state, so they can be called in any order.
 */
#include "puzzle/PolyColor.h"

#include <algorithm>
#include <cmath>

namespace {

// D65 reference white of the sRGB primaries.
constexpr float kWhiteX = 0.9505f;
// The three white values are the row sums of the matrix in RgbToLab (0.4124 + 0.3576 + 0.1805 =
// 0.9505), so RGB 1,1,1 comes out as L 100 with a and b at 0. Change the matrix and these
// together.
constexpr float kWhiteY = 1.0f;
constexpr float kWhiteZ = 1.089f;

// Returns -1 for a character that is no hexadecimal digit, which ParseHtml turns into nullopt.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

float ToLinear(float c) {
    return c > 0.04045f ? std::pow((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f;
}

float FromLinear(float c) {
    return c > 0.0031308f ? 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f : 12.92f * c;
}

// The straight line takes over near zero, where the cube root is too steep; LabFInverse switches
// at the same cube value, so the two undo each other.
float LabF(float t) {
    return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
}

float LabFInverse(float f) {
    const float cube = f * f * f;
    return cube > 0.008856f ? cube : (f - 16.0f / 116.0f) / 7.787f;
}

}  // namespace

std::optional<glm::vec4> PolyColor::ParseHtml(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int digits[8];
    for (size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (n <= 4) {
        // Short form: each digit stands for a doubled digit (f -> ff).
        for (size_t i = 0; i < n; ++i) channels[i] = static_cast<float>(digits[i] * 17) / 255.0f;
    } else {
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, about 0.502. With six digits the
        // fourth channel keeps its preset 1.
        for (size_t i = 0; i < n / 2; ++i)
            channels[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

std::string PolyColor::ToHtml(const glm::vec4& color) {
    static const char* hex = "0123456789abcdef";
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const int values[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    // Opacity is judged after rounding, so an alpha of 0.999 becomes byte 255 and is left out of
    // the text.
    const int count = values[3] == 255 ? 3 : 4;
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += hex[values[i] >> 4];
        out += hex[values[i] & 15];
    }
    return out;
}

glm::vec3 PolyColor::RgbToLab(const glm::vec3& rgb) {
    const float r = ToLinear(rgb.r), g = ToLinear(rgb.g), b = ToLinear(rgb.b);
    float x = r * 0.4124f + g * 0.3576f + b * 0.1805f;
    float y = r * 0.2126f + g * 0.7152f + b * 0.0722f;
    float z = r * 0.0193f + g * 0.1192f + b * 0.9505f;
    x = std::clamp(x, 0.0f, kWhiteX);
    y = std::clamp(y, 0.0f, kWhiteY);
    z = std::clamp(z, 0.0f, kWhiteZ);
    const float fx = LabF(x / kWhiteX), fy = LabF(y / kWhiteY), fz = LabF(z / kWhiteZ);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

glm::vec3 PolyColor::LabToRgb(const glm::vec3& lab) {
    const float fy = (lab.x + 16.0f) / 116.0f;
    const float fx = lab.y / 500.0f + fy;
    const float fz = fy - lab.z / 200.0f;
    const float x = LabFInverse(fx) * kWhiteX;
    const float y = LabFInverse(fy) * kWhiteY;
    const float z = LabFInverse(fz) * kWhiteZ;
    const float r = x * 3.2406f + y * -1.5372f + z * -0.4986f;
    const float g = x * -0.9689f + y * 1.8758f + z * 0.0415f;
    const float b = x * 0.0557f + y * -0.2040f + z * 1.0570f;
    // Lab can describe colours outside sRGB, hence the clamp.
    return {std::clamp(FromLinear(r), 0.0f, 1.0f), std::clamp(FromLinear(g), 0.0f, 1.0f),
            std::clamp(FromLinear(b), 0.0f, 1.0f)};
}

float PolyColor::Lightness(const glm::vec4& color) {
    return RgbToLab(glm::vec3(color)).x;
}

bool PolyColor::IsDarkColor(const glm::vec4& color) {
    return Lightness(color) < 50.0f;
}

glm::vec4 PolyColor::ToGray(const glm::vec4& color, float alpha) {
    const glm::vec3 neutral = LabToRgb(glm::vec3(Lightness(color), 0.0f, 0.0f));
    const float g = std::max({neutral.r, neutral.g, neutral.b});
    return {g, g, g, alpha};
}
