#pragma once
// Builds the objects a game is played with: the game camera, the board (pieces' parent, outline
// renderer, grey image and its pointer area), the interface canvas with the game screen's tray and
// hint drop target, and the event system, the board and the game screen knowing each other. Also
// registers the puzzle templates. The scene builders of the game add the screen controller; a
// board test plays on these parts alone.
namespace engine {
class Camera;
class Canvas;
}  // namespace engine
class UIBoard;
class UIGame;

struct PlaySceneParts {
    engine::Camera* gameCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    UIBoard* board = nullptr;
    UIGame* game = nullptr;
};

PlaySceneParts BuildPlaySceneParts();
