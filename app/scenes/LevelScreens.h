#pragma once
// The level menu, the level map and the topic library of the main scene, with the templates they
// make objects from (the level thumbnail, the menu card and the library's banner).
#include "screens/UILibrary.h"

namespace engine {
class RectTransform;
}
class UIControl;
class UILevel;
class UIMenu;
class UITopicLibrary;

namespace polypuzzle {

struct LevelScreens {
    UIMenu* menu = nullptr;
    UILevel* level = nullptr;
    UITopicLibrary* topic = nullptr;
};

// Registers "Prefabs/UILevelImageItem", "Prefabs/UIMenuItem" and "Prefabs/UIBannerItem".
void RegisterLevelTemplates();
// The library's banner maker: a daily UIBannerItem from its template for one banner row, opening
// the topic library or the level map of `screens`.
UILibrary::BannerFactory BannerMaker(const ScreenSet* screens);
// Builds the three screens under `canvas`, each with `control`'s context, and puts them in its
// screens. The catalogue must be open: the menu makes its cards when it is created.
LevelScreens BuildLevelScreens(engine::RectTransform* canvas, UIControl& control);

}  // namespace polypuzzle
