#include "app/Scenes.h"

#include <cstdio>
#include <stdexcept>

#include "app/Autoplay.h"
#include "app/scenes/PuzzlePlayScene.h"

#include "app/demos/UiDemo.h"
#include "catalog/CatalogInstaller.h"
#include "engine/core/Engine.h"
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
    // Until the screens exist the main scene plays one picture (the --autoplay one, if given).
    const std::string picture = cl.autoplay.empty() ? DefaultPlayPicture() : cl.autoplay;
    engine::SceneManager::Register("Main", engine::SceneDefinition{{[] { CatalogInstaller::Start(); }}, [picture] {
                                       if (!picture.empty()) BuildPuzzlePlayScene(picture);
                                   }});
    engine::SceneManager::LoadScene("Main");
    if (!cl.autoplay.empty()) {
        gExitCode = 1;  // until the picture is finished
        Autoplay::Start(
            [](const std::string& line) {
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            },
            [](bool finished) {
                gExitCode = finished ? 0 : 1;
                engine::Engine::Quit();
            });
    }
}

int ExitCode() { return gExitCode; }

}  // namespace polypuzzle
