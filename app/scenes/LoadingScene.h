#pragma once
// The first scene: a logo, the progress bar and its percentage, and the loader that prepares the
// data and brings in the main scene ("MainScene", registered by the caller).
namespace polypuzzle {

inline constexpr const char* kLoadingSceneName = "LoadingScene";

// Registers the loading scene under kLoadingSceneName.
void RegisterLoadingScene();
// Builds its objects now (what the registered scene does when it is activated).
void BuildLoadingScene();

}  // namespace polypuzzle
