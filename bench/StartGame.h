#pragma once
// The benches' start of the real game, as the program starts it: the loading scene, which hands
// over to the main scene, which shows the library (or opens `picture` at once, as --autoplay does).
#include <string>

#include "app/scenes/LoadingScene.h"
#include "app/scenes/MainScene.h"
#include "common/UIDialog.h"
#include "engine/core/SceneManager.h"
#include "screens/UIControl.h"
#include "screens/UILoadingScene.h"

namespace benchgame {

inline void StartTheGame(const std::string& picture = "") {
    engine::SceneManager::Register(UILoadingScene::MAIN_SCENE, {{}, [picture] { polypuzzle::BuildMainScene(picture); }});
    polypuzzle::RegisterLoadingScene();
    engine::SceneManager::LoadScene(polypuzzle::kLoadingSceneName);
}

inline bool LibraryIsUp() {
    return engine::SceneManager::activeSceneName() == UILoadingScene::MAIN_SCENE && gUIControl && gUIControl->uiLibrary &&
           gUIControl->uiLibrary->IsShow();
}

}  // namespace benchgame
