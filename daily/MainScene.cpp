#include "daily/MainScene.h"

#include <exception>
#include <string>
#include <vector>

#include "daily/DailyScreens.h"
#include "daily/PictureOpener.h"
#include "daily/TopicScreens.h"
#include "daily/UIDaily.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/UIGame.h"
#include "screens/MainScenePictureList.h"
#include "screens/UIControl.h"
#include "screens/scene/LevelScreens.h"
#include "screens/scene/LibraryScreens.h"
#include "screens/scene/ListScreenParts.h"
#include "screens/scene/MainSceneStyle.h"
#include "screens/scene/PhotoScreens.h"
#include "screens/scene/SdkDialogs.h"

namespace polypuzzle {
namespace {

using namespace style;
using engine::RectTransform;

// The background music on the controller's own object, looping.
void AddMusic(UIControl* control) {
    auto* music = control->gameObject()->AddComponent<engine::AudioSource>();
    music->loop = true;
    const std::string file =
        engine::Assets::ResolvePath(std::string("Sound/") + UIControl::BACKGROUND_MUSIC, {""});
    // In the browser the music comes after the first screen's files (it is not worth the wait).
    if (!file.empty()) music->SetClipFile(file);
    else engine::Log::Warning("mosalo: no background music");
    control->mMusic = music;
}

void ReadSettings(UIControl* control) {
    control->IS_DEBUG = engine::Settings::Get<bool>("IS_DEBUG", false);
    control->whiteList = engine::Settings::Get<std::vector<std::string>>("whiteList", {});
}

}  // namespace

MainSceneParts BuildMainScene(const std::string& openPicture, bool quitIfUnreachable) {
    MainSceneParts parts;
    static_cast<GameSceneParts&>(parts) = BuildGameSceneParts();
    RegisterMainSceneTemplates();
    RegisterSdkDialogTemplates();
    RegisterPromotionTemplates();
    BuildSdkCanvas();
    UIControl* control = parts.control;
    AddMusic(control);
    ReadSettings(control);
    parts.canvasRect = static_cast<RectTransform*>(parts.canvas->transform());

    CompleteGameScreen(parts.game);
    // The list screens are portrait layouts in the middle of the canvas; the game screen, the
    // loading screen and the pop-ups use the whole window.
    parts.screens = Column("Screens", parts.canvasRect);

    // The list screens, each one call; the one shown at the start is control->uiLibrary. The
    // thumbnail's flight serves every list. A picture to open that a screen lists is opened from
    // that screen; one that only has a level file, from a plain list of the level files.
    const PictureOpener::Route route =
        openPicture.empty() ? PictureOpener::Route::none : PictureOpener::RouteOf(openPicture);
    if (openPicture.empty() || route != PictureOpener::Route::none) {
        BuildLevelScreens(parts.screens, *control);  // the level menu and the level map
        BuildTopicLibrary(parts.screens, *control);
        // The library and My Works (registers their templates); the library's banners lead to the
        // topic library and the level maps.
        const LibraryScreens lists = BuildLibraryScreens(parts.screens, *control, BannerMaker(&control->screens));
        BuildDailyScreens(parts.screens, *control, [](RectTransform* screen, UIDaily* daily) {
            engine::Ref<UIDaily> d(daily);
            listparts::TabBar(screen, {{"Library", "icon_book", true, false, [d] { if (d) d->ShowLibrary(); }},
                                       {"My Works", "icon_works", true, false, [d] { if (d) d->ShowMyWorks(); }},
                                       {"Daily", "icon_star", true, true, nullptr},
                                       {"Levels", "icon_number", true, false, [d] { if (d) d->ShowMenu(); }}});
        });
        // The way from a photo to a picture, over every list screen; My Works has its card.
        BuildPhotoScreens(parts.canvasRect, lists.myWorks, *control);
    } else {
        RegisterLibraryTemplates();  // the plain list's thumbnails fly like the library's
        BuildPictureList(parts);     // --autoplay opens its picture from the plain list
    }
    if (route != PictureOpener::Route::none)
        PictureOpener::Start(openPicture, route, [quitIfUnreachable](const std::string&) {
            if (quitIfUnreachable) engine::Engine::Quit();
        });

    parts.loading = BuildLoadingScreen(parts.canvasRect);
    control->uiLoading = parts.loading;
    BuildDeveloperTools(parts);
    if (parts.pictures) parts.pictures->openOnShow = openPicture;
    // The game screen waits, closed, until a picture opens.
    parts.game->gameObject()->SetActive(false);
    return parts;
}

}  // namespace polypuzzle
