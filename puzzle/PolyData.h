#pragma once
// One picture as read from its level resource "Level/json/<file name>": a palette and one path
// entry per piece. The JSON keys are the field names, written in this order.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

class PolyData {
public:
    // Palette in the order of the level file, so a stored record reads like the resource it came from.
    using Palette = nlohmann::ordered_map<std::string, std::string>;

    std::vector<int32_t> size;     // carried along; no play logic reads it
    std::vector<std::string> path;  // "<colour key>@M x,y L x,y ..." per piece, piece i at index i-1
    Palette color;                  // colour key -> hex colour without '#'

    int pieceCount() const { return static_cast<int>(path.size()); }

    // Parses a level resource. Throws PolyData::FormatError on text that is not a picture.
    static PolyData FromJson(const std::string& text);
    std::string ToJson() const;

    // Level text that breaks the picture grammar.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Corners must be finite and within this distance of the origin (pictures are a few hundred
    // units wide); anything else refuses the picture.
    static constexpr float kMaxCoordinate = 1e6f;

    // One path entry taken apart: the colour key and the polygon's vertices in picture space
    // (origin top left, y down). Throws FormatError on an entry without '@', a vertex without ','
    // or a number that does not parse, is not finite or lies beyond kMaxCoordinate.
    struct Piece {
        std::string colorKey;
        std::vector<glm::vec2> points;
    };
    static Piece ParsePath(const std::string& entry);
    // Throws FormatError unless the picture can be played: at least one piece, every path entry
    // readable.
    void CheckPlayable() const;

    // The palette value of a colour key, or null when the key is not in the palette.
    const std::string* FindColor(const std::string& key) const;
};

void to_json(nlohmann::ordered_json& j, const PolyData& d);
void from_json(const nlohmann::ordered_json& j, PolyData& d);
void to_json(nlohmann::json& j, const PolyData& d);
void from_json(const nlohmann::json& j, PolyData& d);
