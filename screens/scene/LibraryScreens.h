#pragma once
// The picture list screens of the main scene: the library (banner strip, grid of thumbnails, tab
// bar) and My Works, with the templates they make objects from (the thumbnail and the flying
// picture). The daily and level-menu tabs show, greyed and locked, until those screens ship.
#include "screens/UILibrary.h"

namespace engine {
class RectTransform;
}
class UIControl;
class UIMyWorks;

namespace polypuzzle {

struct LibraryScreens {
    UILibrary* library = nullptr;
    UIMyWorks* myWorks = nullptr;
};

// Registers "Prefabs/UIPaintImageItem" and "Prefabs/UILoadingPicture".
void RegisterLibraryTemplates();
// Builds both screens under `canvas`, each with `control`'s context, and puts them in its screens.
// The catalogue must be open: the library lists it when it is created. `banners` makes the pages of
// the library's banner strip (none without it).
LibraryScreens BuildLibraryScreens(engine::RectTransform* canvas, UIControl& control,
                                   UILibrary::BannerFactory banners = {});

}  // namespace polypuzzle
