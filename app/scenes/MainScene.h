#pragma once
// The main scene: the game parts (controller, camera, board, game screen's tray), then the rest of
// the game screen, the loading screen, the list screens, the developer tools and the pop-up
// templates. Every list screen is built by one call into `parts.screens` and puts itself into the
// controller (uiLibrary, uiMyWorks, ...); the controller's first frame then shows the library.
#include <string>

#include "app/scenes/GameSceneBuilder.h"

namespace engine {
class RectTransform;
}
class UILoading;
class UIGame;
class MainScenePictureList;

namespace polypuzzle {

struct MainSceneParts : GameSceneParts {
    engine::RectTransform* canvasRect = nullptr;
    engine::RectTransform* screens = nullptr;  // parent of the list screens, under the loading screen
    UILoading* loading = nullptr;
    MainScenePictureList* pictures = nullptr;  // the plain picture list (--autoplay of a picture no screen lists)
};

// The library, My Works, the daily feed and the level screens are the list screens. With
// `openPicture` (the --autoplay picture, or the photo --import-photo has just made) that picture
// opens from the screen that lists it, the way a tap opens it (PictureOpener); a picture no screen
// lists (only its level file is there) opens from a plain list of the level files instead, as soon
// as that list shows. With `quitIfUnreachable` a picture that cannot be reached ends the run (the
// autoplay run has nothing else to do); otherwise the game stays on the library.
MainSceneParts BuildMainScene(const std::string& openPicture = {}, bool quitIfUnreachable = true);

// Parts of the builder, one file each.
void CompleteGameScreen(UIGame* game);
void RegisterMainSceneTemplates();
// The SDK's promotion dialogs ("Prefabs/UIAdsWindow", "Prefabs/UIAdQuit") in the game's look.
void RegisterPromotionTemplates();
UILoading* BuildLoadingScreen(engine::RectTransform* canvas);
MainScenePictureList* BuildPictureList(MainSceneParts& parts);
void BuildDeveloperTools(MainSceneParts& parts);

}  // namespace polypuzzle
