#include "app/scenes/PuzzlePlayScene.h"

#include "app/scenes/PuzzlePlayStarter.h"
#include "engine/core/GameObject.h"

namespace polypuzzle {

GameSceneParts BuildPuzzlePlayScene(const std::string& picture) {
    GameSceneParts parts = BuildGameSceneParts();
    auto* starter = engine::GameObject::Create("PuzzlePlay")->AddComponent<PuzzlePlayStarter>();
    starter->picture = picture;
    return parts;
}

}  // namespace polypuzzle
