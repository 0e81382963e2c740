#pragma once
// A scene that plays one picture: the game parts of GameSceneBuilder, then the picture opened,
// the board and tray built, the outlines switched on and the first-piece hint flown to, as the
// game screen does when it shows. It is the main scene until the screens exist, and the scene of
// `--autoplay`.
#include <string>

#include "app/scenes/GameSceneBuilder.h"

namespace polypuzzle {

// Builds the scene objects now; the picture opens on the first frame.
GameSceneParts BuildPuzzlePlayScene(const std::string& picture);
// The first picture of "Level/json" by name, or empty when none ships.
std::string DefaultPlayPicture();

}  // namespace polypuzzle
