#pragma once
// The parts the main scene is made of (daily/MainScene.h puts them together): the game parts
// (controller, camera, board, game screen's tray), then the rest of the game screen, the loading
// screen, the plain picture list, the developer tools and the pop-up templates.
#include "screens/scene/GameSceneBuilder.h"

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

// Parts of the builder, one file each.
void CompleteGameScreen(UIGame* game);
void RegisterMainSceneTemplates();
// The SDK's promotion dialogs ("Prefabs/UIAdsWindow", "Prefabs/UIAdQuit") in the game's look.
void RegisterPromotionTemplates();
UILoading* BuildLoadingScreen(engine::RectTransform* canvas);
MainScenePictureList* BuildPictureList(MainSceneParts& parts);
void BuildDeveloperTools(MainSceneParts& parts);

}  // namespace polypuzzle
