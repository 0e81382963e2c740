#include "app/Scenes.h"

#include <stdexcept>

#include "app/demos/UiDemo.h"
#include "catalog/CatalogInstaller.h"
#include "engine/core/SceneManager.h"

namespace polypuzzle {
namespace {
int gExitCode = 0;
}

void StartGame(const CommandLine& cl) {
    if (!cl.demo.empty()) {
        if (cl.demo != "ui") throw std::invalid_argument("unknown demo " + cl.demo + " (known: ui)");
        demos::BuildUiDemoScene();
        return;
    }
    // The main scene fills in as the screens arrive. Until the loading scene opens the catalogue,
    // it is opened (and new CSV files imported) as the main scene loads.
    engine::SceneManager::Register("Main", engine::SceneDefinition{{[] { CatalogInstaller::Start(); }}, [] {}});
    engine::SceneManager::LoadScene("Main");
}

int ExitCode() { return gExitCode; }

}  // namespace polypuzzle
