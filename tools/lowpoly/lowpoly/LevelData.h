#pragma once
// A picture in the level file's form: its size, the pieces in order (a colour
// key and an outline each) and the palette of colour keys. Written by the
// converter, read back by the content check and the thumbnail renderer with
// the same grammar the game reads: "key@M x,y L x,y L ...", closing implied.
#include <string>
#include <utility>
#include <vector>

#include "lowpoly/PolygonRaster.h"

namespace lowpoly {

struct LevelPiece {
    std::string colorKey;
    std::vector<DPoint> polygon;
};

class LevelData {
public:
    std::vector<int> size;
    std::vector<LevelPiece> pieces;
    std::vector<std::pair<std::string, std::string>> palette;  // key -> RRGGBB, in file order

    // Reads level JSON; throws std::runtime_error naming the faulty entry.
    static LevelData Parse(const std::string& jsonText);
    static LevelData Load(const std::string& path);

    // Level JSON with the keys size, path, color in that order. Whole
    // coordinates are written without a decimal point.
    std::string ToJson() const;
    void Save(const std::string& path) const;

    // The palette value of a key, or nullptr.
    const std::string* Colour(const std::string& key) const;

    // The outline text after the '@' for one piece.
    static std::string PathText(const std::vector<DPoint>& polygon);
    // Vertices of an outline text (the part after the '@').
    static std::vector<DPoint> ParsePath(const std::string& text);
};

}  // namespace lowpoly
