#pragma once
// Builds the objects a game needs: the screen controller, the game camera, the board (pieces'
// parent, outline renderer, grey image and its pointer area), the interface canvas with the game
// screen's tray and hint drop target, and the event system. The main scene and the stand-alone
// play scene both start from these parts.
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

// Also registers the puzzle templates.
GameSceneParts BuildGameSceneParts();

}  // namespace polypuzzle
