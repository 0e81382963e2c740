#pragma once
// The level menu and the level map of the main scene, with the templates they make objects from
// (the level thumbnail and the menu card).

namespace engine {
class RectTransform;
}
class UIControl;
class UILevel;
class UIMenu;

namespace polypuzzle {

struct LevelScreens {
    UIMenu* menu = nullptr;
    UILevel* level = nullptr;
};

// Registers "Prefabs/UILevelImageItem" and "Prefabs/UIMenuItem".
void RegisterLevelTemplates();
// Builds both screens under `canvas`, each with `control`'s context, and puts them in its
// screens. The catalogue must be open: the menu makes its cards when it is created.
LevelScreens BuildLevelScreens(engine::RectTransform* canvas, UIControl& control);

}  // namespace polypuzzle
