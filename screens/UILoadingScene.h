#pragma once
// The first scene of the app: opens the catalogue, fills the texture pool and loads the main scene
// in the background, with a progress bar that moves in steps of 0.2 s. The main scene is activated
// only once the bar has shown 100 %.
#include <functional>
#include <memory>
#include <string>

#include "catalog/CatalogDb.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class SpriteImage;
class Text;
}  // namespace engine

class UILoadingScene : public engine::Component {
public:
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr float STEP_SECONDS = 0.2f;

    // The catalogue handed to DataManager; opened from the shipped file when the scene sets none.
    std::unique_ptr<CatalogDb> dbManager;
    engine::GameObject* adsObject = nullptr;  // carries the ad components into the main scene
    engine::GameObject* mLoadingBar = nullptr;
    engine::SpriteImage* mLoadingProgress = nullptr;  // filled from 0 to 1
    engine::Text* mLoadingText = nullptr;
    float lastProgress = 0;
    // The first step, before the bar moves: the scene builder hands in the daily challenge's
    // "add the months since the last start".
    std::function<void()> firstStep;

    // Runs when the start fails for good (the catalogue cannot be installed); the app quits with
    // an error code.
    static inline std::function<void(const std::string& why)> onStartFailed;

    // The percentage shown for progress `v`: rounded up, so the bar never claims less than is done.
    static std::string ProgressText(float v);

protected:
    void Start() override;

private:
    engine::Routine LoadRoutine();
    void FailLoading(const std::string& step, const std::string& why);
    // Moves the bar from lastProgress to `p` over STEP_SECONDS, then waits one frame.
    engine::Routine ShowProgress(float p);
};
