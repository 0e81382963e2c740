#pragma once
// What a screen, a thumbnail or a pop-up of the main scene is handed when the scene builder makes
// it: the navigator (opening pictures, the tabs), the pop-ups, the play session, the developer
// settings and the scene's screens. Nothing here is reached for through a global: what a class
// may change is what its context holds.
#include <string>
#include <vector>

namespace engine {
class Camera;
class Canvas;
}  // namespace engine
class Navigator;
class PlaySession;
class Popups;
class UIDialog;
class UILoading;

// The developer switches read from the settings.
struct DeveloperSettings {
    // With no rewarded video ready, rewards that need one are granted without it ("IS_DEBUG").
    bool IS_DEBUG = false;
    // Developer device identifiers ("whiteList").
    std::vector<std::string> whiteList;
    bool IsWhiteList(const std::string& id) const;
};

// The scene's cameras and screens, set once by the scene builder. The list screens are held by
// their dialog base: each screen's builder puts its own class in.
struct ScreenSet {
    engine::Camera* gameCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    UILoading* uiLoading = nullptr;
    UIDialog* uiLibrary = nullptr;
    UIDialog* uiMyWorks = nullptr;
    UIDialog* uiTopicLibrary = nullptr;
    UIDialog* uiDaily = nullptr;
    UIDialog* uiDailyChallenge = nullptr;
    UIDialog* uiMenu = nullptr;
    UIDialog* uiLevel = nullptr;
};

// The tabs at the bottom of the list screens.
enum class ScreenTab { library, myWorks, daily, levels };

struct ScreenContext {
    Navigator* navigator = nullptr;
    Popups* popups = nullptr;
    PlaySession* session = nullptr;
    const DeveloperSettings* settings = nullptr;
    const ScreenSet* screens = nullptr;

    bool IsDebug() const { return settings && settings->IS_DEBUG; }
};
