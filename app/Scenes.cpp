#include "app/Scenes.h"

#include <stdexcept>

#include "engine/core/SceneManager.h"

namespace polypuzzle {
namespace {
int gExitCode = 0;
}

void StartGame(const CommandLine& cl) {
    if (!cl.demo.empty()) throw std::invalid_argument("unknown demo " + cl.demo);
    // The main scene fills in as the screens arrive.
    engine::SceneManager::Register("Main", engine::SceneDefinition{{}, [] {}});
    engine::SceneManager::LoadScene("Main");
}

int ExitCode() { return gExitCode; }

}  // namespace polypuzzle
