#pragma once
// How far the player got with each picture, as the share of its pieces placed when the game was
// last left (0 to 100, whole percent), for the thumbnails of the picture lists. Kept in the
// preference store under "piecesPlaced." + the picture's name, so a list does not read the whole
// progress record of every picture it shows.
#include <string>

namespace PiecesPlaced {

int Percent(const std::string& fileName);
// `placed` of `total` pieces; a picture with no pieces keeps what it had.
void Record(const std::string& fileName, int placed, int total);

}  // namespace PiecesPlaced
