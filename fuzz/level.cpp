// Level text -> picture -> pieces (colour and polygon) -> fill triangles.
#include <cmath>

#include "engine/render/Triangulate.h"
#include "FuzzInput.h"
#include "puzzle/PolyColor.h"
#include "puzzle/PolyData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    PolyData picture;
    // Only FormatError counts as a proper refusal; another exception leaves the function and ends
    // the run as a finding.
    try {
        picture = PolyData::FromJson(fuzz::Text(data, size));
    } catch (const PolyData::FormatError&) {
        return 0;
    }
    // What was read writes back and reads again as the same picture.
    const PolyData again = PolyData::FromJson(picture.ToJson());
    // The second FromJson stands outside the try, so text from ToJson that the reader refuses also
    // ends the run.
    fuzz::Expect(again.path == picture.path && again.size == picture.size && again.color == picture.color,
                 "a picture reads back as itself");

    for (const std::string& entry : picture.path) {
        PolyData::Piece piece;
        try {
            piece = PolyData::ParsePath(entry);
        } catch (const PolyData::FormatError&) {
            // One bad entry does not spoil the picture: the remaining pieces are still checked.
            continue;
        }
        for (const auto& p : piece.points) fuzz::Expect(std::isfinite(p.x) && std::isfinite(p.y), "corners are finite");
        if (const std::string* hex = picture.FindColor(piece.colorKey)) (void)PolyColor::ParseHtml("#" + *hex);
        const std::vector<uint32_t> indices = engine::Triangulate(piece.points);
        fuzz::Expect(indices.size() % 3 == 0, "whole triangles");
        // Four corners, for example, allow indices 0 to 3. An empty index list passes both checks.
        for (uint32_t i : indices) fuzz::Expect(i < piece.points.size(), "indices inside the outline");
    }
    return 0;
}
