#pragma once
// The first scene: a logo with the game's name under it, the progress bar and its percentage, and the loader that prepares the
// data and brings in the main scene ("MainScene", registered by the caller).
namespace polypuzzle {

inline constexpr const char* kLoadingSceneName = "LoadingScene";
// The game's name, as the window title and the loading screen show it.
inline constexpr const char* kGameName = "Poly Puzzle";

// Registers the loading scene under kLoadingSceneName.
void RegisterLoadingScene();
// Builds its objects now (what the registered scene does when it is activated).
void BuildLoadingScene();

}  // namespace polypuzzle
