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
    MainScenePictureList* pictures = nullptr;  // the plain picture list (--autoplay), else empty
};

// Without `openPicture` the library and My Works are the list screens; with it (the --autoplay
// picture) the plain picture list is, and it opens that picture as soon as it shows.
MainSceneParts BuildMainScene(const std::string& openPicture = {});

// Parts of the builder, one file each.
void CompleteGameScreen(UIGame* game);
void RegisterMainSceneTemplates();
// The SDK's promotion dialogs ("Prefabs/UIAdsWindow", "Prefabs/UIAdQuit") in the game's look.
void RegisterPromotionTemplates();
UILoading* BuildLoadingScreen(engine::RectTransform* canvas);
MainScenePictureList* BuildPictureList(MainSceneParts& parts);
void BuildDeveloperTools(MainSceneParts& parts);

}  // namespace polypuzzle
