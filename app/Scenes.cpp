#include "app/Scenes.h"

#include <cstdio>
#include <stdexcept>

#include "app/demos/PromoDemo.h"
#include "app/demos/UiDemo.h"
#include "daily/LoadingScene.h"
#include "daily/MainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screenshot.h"
#include "screens/UIControl.h"
#include "screens/UILibrary.h"
#include "screens/UILoadingScene.h"
#include "screens/scene/Autoplay.h"
#include "screens/scene/GameSceneBuilder.h"

namespace polypuzzle {
namespace {
int gExitCode = 0;
bool gShotFailed = false;
bool gShotTaken = false;  // the autoplay run wrote its screenshot

// --screen: once the library has shown, goes to the asked screen through the library's own tab,
// the way a tap on the tab does; then it goes away.
class ScreenOpener : public engine::Component {
public:
    std::string screen;

protected:
    void Update() override {
        auto* library = SceneControl() ? dynamic_cast<UILibrary*>(SceneControl()->uiLibrary) : nullptr;
        if (!library || !library->IsShow()) return;
        if (++shownFrames_ < 3) return;  // the library's own show has run
        if (screen == "myworks") library->ShowMyWorks();
        else if (screen == "levels") library->ShowMenu();
        else if (screen == "daily") library->ShowDaily();
        engine::Destroy(gameObject());
    }

private:
    int shownFrames_ = 0;
};
}

void StartGame(const CommandLine& cl) {
    const bool promoDemo = demos::IsAdDemo(cl.demo);
    if (!cl.demo.empty() && !promoDemo) {
        if (cl.demo != "ui") throw std::invalid_argument("unknown demo " + cl.demo + " (known: ui, promo, promo-quit, ad-interstitial, ad-video)");
        demos::BuildUiDemoScene();
        return;
    }
    // The loading scene comes first: it opens the catalogue, fills the texture pool and brings in
    // the main scene, which opens on the picture list and at once on the --autoplay picture, or
    // on the picture --import-photo made (from My Works, which lists it), the same way: through
    // the screen that lists it, by a tap on its thumbnail.
    const bool autoplay = !cl.autoplay.empty();
    const std::string picture = autoplay ? cl.autoplay : cl.openPicture;
    const std::string demo = cl.demo;
    engine::SceneManager::Register(UILoadingScene::MAIN_SCENE, engine::SceneDefinition{{}, [picture, autoplay, promoDemo, demo] {
                                       BuildMainScene(picture, autoplay);
                                       if (promoDemo) demos::StartPromoDemo(demo);
                                   }});
    UILoadingScene::onStartFailed = [](const std::string&) {
        gExitCode = 1;
        engine::Engine::Quit();
    };
    RegisterLoadingScene();
    engine::SceneManager::LoadScene(kLoadingSceneName);
    // A picture to open takes the player to its own screen.
    if (!cl.screen.empty() && cl.screen != "library" && picture.empty()) {
        auto* go = engine::GameObject::Create("ScreenOpener");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<ScreenOpener>()->screen = cl.screen;
    }
    if (!cl.autoplay.empty()) {
        gExitCode = 1;  // until the picture is finished
        gShotTaken = false;
        const std::string shot = cl.screenshot;
        Autoplay* autoplay = Autoplay::Start(
            [](const std::string& line) {
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            },
            [shot](bool finished) {
                // A run that gave up shows where it got stuck.
                if (!finished && !shot.empty()) gShotTaken = engine::SaveScreenshot(shot) || gShotTaken;
                gExitCode = finished && !gShotFailed ? 0 : 1;
                engine::Engine::Quit();
            });
        // With --screenshot the shot is the finishing layout, not the list the game goes back to.
        if (!shot.empty()) {
            autoplay->atFinishingLayout = [shot] {
                if (!engine::SaveScreenshot(shot))
                    gShotFailed = true;
                else
                    gShotTaken = true;
            };
        }
    }
}

int ExitCode() { return gExitCode; }

bool AutoplayScreenshotTaken() { return gShotTaken; }

}  // namespace polypuzzle
