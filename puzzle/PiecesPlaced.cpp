#include "puzzle/PiecesPlaced.h"

#include <algorithm>

#include "engine/io/Prefs.h"

namespace PiecesPlaced {
namespace {

std::string Key(const std::string& fileName) { return "piecesPlaced." + fileName; }

}  // namespace

int Percent(const std::string& fileName) {
    return fileName.empty() ? 0 : std::clamp(engine::Prefs::GetInt(Key(fileName), 0), 0, 100);
}

void Record(const std::string& fileName, int placed, int total) {
    if (fileName.empty() || total <= 0) return;
    // Rounded down: a picture shows 100 only once every piece is in.
    engine::Prefs::SetInt(Key(fileName), std::clamp(placed * 100 / total, 0, 100));
}

}  // namespace PiecesPlaced
