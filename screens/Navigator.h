#pragma once
// The ways between the screens of the main scene: a tab to another list screen, and a picture from
// a list to the game and back. Opening a picture goes from the tapped thumbnail's request to the
// play session, the loading screen, the board and the thumbnail's flight onto it; leaving flies
// the picture back into the thumbnail that opened it.
#include <functional>

#include "common/Define.h"
#include "common/Messenger.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "puzzle/PlayRequest.h"
#include "screens/ScreenContext.h"

namespace engine {
class Image;
}  // namespace engine
class UILoadingPicture;
class UIPaintImageItem;

class Navigator {
public:
    // Set by the controller: the session, the pop-ups and the scene's screens.
    PlaySession* session = nullptr;
    Popups* popups = nullptr;
    const ScreenSet* screens = nullptr;

    // The thumbnail that started the current game, by the list it sits in (each list's thumbnail
    // is the library thumbnail or one of its twins); empty once it is gone.
    engine::Ref<UIPaintImageItem> loadingPicturePaintImageItem;
    engine::Ref<UIPaintImageItem> DailyloadingPicturePaintImageItem;
    engine::Ref<UIPaintImageItem> levelloadingPicturePaintImageItem;

    // Whether the daily feed has news for the tabs' dot (today neither won nor opened); set by
    // the daily screen's builder, empty without one.
    std::function<bool()> dailyHasNews;
    bool DailyHasNews() const { return dailyHasNews && dailyHasNews(); }

    // The screen of a tab (null when the scene has none).
    UIDialog* Screen(ScreenTab tab) const;
    // `from` (the screen whose tab was tapped) jumps to the tab's screen; the tab says how the
    // pictures opened there are reached. The level menu's tab is counted ("menu_click").
    void ShowTab(ScreenTab tab, UIDialog* from);

    // Opens the request's picture from `list`, the screen `origin` (the tapped thumbnail, may be
    // null) sits in: the session opens it (a picture that cannot be opened shows its notice and
    // false), the loading screen shows, the board builds it behind, and the thumbnail flies onto
    // the board before the list makes way for the game screen. Refused (false) while a game runs.
    bool Open(const PlayRequest& request, UIPaintImageItem* origin, UIDialog* list);
    // The loading and the flight of the current game from `list`, in `mode`; the level map lets
    // the loading screen fade out (`closeLoadingWithAnimation`).
    void StartGameFromList(UIDialog* list, Define::GameMode mode = Define::GameMode::normal,
                           bool closeLoadingWithAnimation = false);
    // The thumbnail that opened the current game, by how it was reached (the session's
    // mGameType). The loading picture flies from it and back into it.
    UIPaintImageItem* OpeningThumbnail() const;
    // Shows the loading screen with animation; `loading` runs once it has shown.
    void Loading(Callback<> loading);
    // The game screen's leaving: the session's ExitGame, then the picture's flight back into its
    // thumbnail with `snapshot` as its new look.
    void LeaveGame(const engine::Image& snapshot);
    // Fills the loading picture's flight from the opening thumbnail and the scene's cameras.
    void PrepareFlight(UILoadingPicture& flight) const;

    static engine::Routine DoWaitFor(float time, Callback<> cb);
};
