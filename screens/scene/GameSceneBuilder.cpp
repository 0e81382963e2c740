#include "screens/scene/GameSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "puzzle/PlayScene.h"
#include "puzzle/Speaker.h"
#include "screens/UIControl.h"

namespace polypuzzle {

GameSceneParts BuildGameSceneParts() {
    GameSceneParts parts;
    // The controller comes first, so its first frame comes before the screens'.
    auto* controlObject = engine::GameObject::Create("UIControl");
    parts.control = controlObject->AddComponent<UIControl>();
    // The scene's speaker applies the music setting as it is made (music off mutes the ad SDK).
    engine::GameObject::Create("Speaker")->AddComponent<Speaker>();

    const PlaySceneParts play = BuildPlaySceneParts();
    parts.gameCamera = play.gameCamera;
    parts.canvas = play.canvas;
    parts.board = play.board;
    parts.game = play.game;

    UIControl* c = parts.control;
    c->gameCamera = play.gameCamera;
    c->uiCamera = play.uiCamera;
    c->canvas = play.canvas;
    c->uiBoard = play.board;
    c->uiGame = play.game;
    c->ConnectGame();
    c->InitCamera();
    return parts;
}

UIControl* SceneControl() {
    static engine::Ref<UIControl> found;
    if (!found) found = engine::World::Get().FindObjectOfType<UIControl>();
    return found.Get();
}

}  // namespace polypuzzle
