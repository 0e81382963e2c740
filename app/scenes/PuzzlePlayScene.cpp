/*
 * Builds the game parts before the starter object, whose first frame opens the picture through the
 * UIControl that belongs to those parts.
 */
#include "app/scenes/PuzzlePlayScene.h"

#include "app/scenes/PuzzlePlayStarter.h"
#include "engine/core/GameObject.h"
#include "engine/io/Assets.h"

namespace polypuzzle {

GameSceneParts BuildPuzzlePlayScene(const std::string& picture) {
    GameSceneParts parts = BuildGameSceneParts();
    auto* starter = engine::GameObject::Create("PuzzlePlay")->AddComponent<PuzzlePlayStarter>();
    // Setting this after AddComponent is early enough, since the starter reads it in Start.
    starter->picture = picture;
    return parts;
}

}  // namespace polypuzzle

namespace polypuzzle {

std::string DefaultPlayPicture() {
    const auto names = engine::Assets::ListFolder("Level/json", {".json"});
    return names.empty() ? std::string() : names.front();
}

}  // namespace polypuzzle
