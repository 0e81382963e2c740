#pragma once
// The main scene: the parts of screens/scene/MainSceneParts.h, then the list screens. Every list screen
// is built by one call into `parts.screens` and puts itself into the controller (uiLibrary,
// uiMyWorks, ...); the controller's first frame then shows the library.
#include <string>

#include "screens/scene/MainSceneParts.h"

namespace polypuzzle {

// The library, My Works, the daily feed and the level screens are the list screens. With
// `openPicture` (the --autoplay picture, or the photo --import-photo has just made) that picture
// opens from the screen that lists it, the way a tap opens it (PictureOpener); a picture no screen
// lists (only its level file is there) opens from a plain list of the level files instead, as soon
// as that list shows. With `quitIfUnreachable` a picture that cannot be reached ends the run (the
// autoplay run has nothing else to do); otherwise the game stays on the library.
MainSceneParts BuildMainScene(const std::string& openPicture = {}, bool quitIfUnreachable = true);

}  // namespace polypuzzle
