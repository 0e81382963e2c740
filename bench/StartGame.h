#pragma once
// What the game benches share: a clean engine, a headless 720 x 1280 game on its own data folder,
// the start of the real game as the program starts it (the loading scene, which hands over to the
// main scene, which shows the library, or opens `picture` at once, as --autoplay does), and the
// frame figures they print.
#include <time.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/UIDialog.h"
#include "daily/LoadingScene.h"
#include "daily/MainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Templates.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/render/Renderer.h"
#include "screens/UIControl.h"
#include "screens/UILoadingScene.h"
#include "screens/scene/GameSceneBuilder.h"

namespace benchgame {

// Everything a run left behind goes: the world, the statics, the templates and the scenes.
inline void ResetEngine() {
    engine::Engine::ResetForTests();
    engine::StaticResets::RunAll();
    engine::Templates::Clear();
    engine::SceneManager::Clear();
}

// A headless 720 x 1280 window with the renderer, the player's data in `data` (nothing lands in
// the user's folder).
inline void OpenHeadless(const std::string& data) {
    engine::Paths::SetPersistentDataPath(data);
    engine::Prefs::Open(data);
    engine::Engine::SetBackend(engine::CreateHeadlessBackend(720, 1280));
    engine::Renderer::Install();
}

// Time this thread has spent on a processor, in milliseconds.
inline double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// A memory figure of this process from /proc/self/status ("VmRSS:", "VmHWM:"), in MB.
inline double RssMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

// Starts the peak resident memory again from the current figure.
inline void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline void StartTheGame(const std::string& picture = "") {
    engine::SceneManager::Register(UILoadingScene::MAIN_SCENE, {{}, [picture] { polypuzzle::BuildMainScene(picture); }});
    polypuzzle::RegisterLoadingScene();
    engine::SceneManager::LoadScene(polypuzzle::kLoadingSceneName);
}

inline bool LibraryIsUp() {
    return engine::SceneManager::activeSceneName() == UILoadingScene::MAIN_SCENE && polypuzzle::SceneControl() && polypuzzle::SceneControl()->uiLibrary &&
           polypuzzle::SceneControl()->uiLibrary->IsShow();
}

}  // namespace benchgame
