#pragma once
// Builds the objects a game needs: the play scene of puzzle/PlayScene.h (game camera, board,
// game screen, canvas, event system) and the screen controller over it, its hooks connected. The
// main scene and the stand-alone play scene both start from these parts.
namespace engine {
class Camera;
class Canvas;
}  // namespace engine
class UIBoard;
class UIControl;
class UIGame;

namespace polypuzzle {

struct GameSceneParts {
    UIControl* control = nullptr;
    engine::Camera* gameCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    UIBoard* board = nullptr;
    UIGame* game = nullptr;
};

GameSceneParts BuildGameSceneParts();

// The controller of the scene in play, for the drivers that outlive a scene (the autoplay, the
// screen and picture openers): looked up once per scene, null while none is up.
UIControl* SceneControl();

}  // namespace polypuzzle
