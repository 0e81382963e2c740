/*
 * Moves the player between list screens and carries a picture into the game and back out. Opening
 * first lets the session accept the request and notes the tapped thumbnail, then runs through
 * callbacks: loading screen, board preparation, a short wait, the flight, and the game screen in
 * place of the list. Leaving looks up that same thumbnail to fly back into it. The session's
 * mGameType ties the two directions together, since it selects which noted thumbnail is used.
 */
#include "screens/Navigator.h"

#include <memory>

#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "common/TexturePool.h"
#include "common/UIDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "puzzle/DataLevel.h"
#include "puzzle/PlaySession.h"
#include "puzzle/UIGame.h"
#include "screens/Popups.h"
#include "screens/UILoading.h"
#include "screens/UILoadingPicture.h"
#include "screens/UIPaintImageItem.h"

UIDialog* Navigator::Screen(ScreenTab tab) const {
    if (!screens) return nullptr;
    switch (tab) {
        case ScreenTab::library:
            return screens->uiLibrary;
        case ScreenTab::myWorks:
            return screens->uiMyWorks;
        case ScreenTab::daily:
            return screens->uiDaily;
        case ScreenTab::levels:
            return screens->uiMenu;
    }
    return nullptr;
}

void Navigator::ShowTab(ScreenTab tab, UIDialog* from) {
    UIDialog* target = Screen(tab);
    if (!target || !from) return;
    from->JumpTo(target);
    if (tab == ScreenTab::levels) UmengEvent::Instance()->UmengOnEvent(UmengConst::MENU_CLICK);
    if (!session) return;
    switch (tab) {
        // Both tabs count as normal play, so they also share one thumbnail slot in
        // OpeningThumbnail.
        case ScreenTab::library:
        case ScreenTab::myWorks:
            session->mGameType = Define::GameType::normal;
            break;
        case ScreenTab::daily:
            session->mGameType = Define::GameType::daily;
            break;
        case ScreenTab::levels:
            session->mGameType = Define::GameType::level;
            break;
    }
}

bool Navigator::Open(const PlayRequest& request, UIPaintImageItem* origin, UIDialog* list) {
    if (!session || session->mCurrentDataLevel) return false;  // one game at a time
    if (!session->Open(request)) {
        if (popups) popups->ShowTipBrokenPicture();
        return false;
    }
    // The slot is overwritten even when origin is null, so a thumbnail left from an earlier game
    // in the same kind of list cannot be taken for this one's.
    switch (request.from) {
        case Define::GameType::daily:
            DailyloadingPicturePaintImageItem = origin;
            break;
        case Define::GameType::level:
            levelloadingPicturePaintImageItem = origin;
            break;
        default:
            loadingPicturePaintImageItem = origin;
            break;
    }
    // Without a list the session is open and the thumbnail noted, but no loading starts; the
    // result is still true.
    if (list) StartGameFromList(list, request.mode, request.from == Define::GameType::level);
    return true;
}

// The loading screen, the game prepared behind it, then the thumbnail flies into the board and
// the list makes way.
void Navigator::StartGameFromList(UIDialog* list, Define::GameMode mode, bool closeLoadingWithAnimation) {
    // The list may be destroyed while loading, waiting or flying, so the callbacks hold this
    // reference rather than the raw pointer, and each tests it again before using the list.
    engine::Ref<UIDialog> self(list);
    Loading([this, self, mode, closeLoadingWithAnimation] {
        if (!self || !session) return;
        session->PreStartGame(
            [this, self, closeLoadingWithAnimation] {
                if (!self) return;
                if (screens && screens->uiLoading) screens->uiLoading->Close(closeLoadingWithAnimation);
                self->StartRoutine(DoWaitFor(0.1f, [this, self] {
                    if (!self) return;
                    UIPaintImageItem* item = OpeningThumbnail();
                    const glm::vec3 pos = item ? item->transform()->position() : glm::vec3(0);
                    // The picture grows to the board's size on its way: the pool's full-size copy
                    // rather than the card's small one, the same texture the board shows next.
                    std::shared_ptr<engine::Texture> picture = item ? item->mLevelPaintedTexture : nullptr;
                    // When the pool has no texture of that name, the card's own copy flies
                    // instead.
                    if (picture)
                        if (auto full = TexturePool::Instance()->GetTexture(picture->name())) picture = std::move(full);
                    auto landed = [this, self] {
                        if (!self) return;
                        self->SetSonDialog(session ? session->game : nullptr);
                        self->Close(true);
                    };
                    // The landing step is what brings up the game screen, so it must also run when
                    // there are no pop-ups to show a flight.
                    if (popups)
                        popups->ShowLoadingPicture(pos, std::move(picture), false, landed);
                    else
                        landed();
                }));
            },
            mode);
    });
}

// Open files the thumbnail under the request's from, while this reads by the session's mGameType;
// the two must agree for the flight to find it. Without a session the normal slot is used.
UIPaintImageItem* Navigator::OpeningThumbnail() const {
    switch (session ? session->mGameType : Define::GameType::normal) {
        case Define::GameType::normal:
            return loadingPicturePaintImageItem.Get();
        case Define::GameType::level:
            return levelloadingPicturePaintImageItem.Get();
        case Define::GameType::daily:
            return DailyloadingPicturePaintImageItem.Get();
    }
    return nullptr;
}

void Navigator::Loading(Callback<> loading) {
    UILoading* screen = screens ? screens->uiLoading : nullptr;
    // A scene without a loading screen still gets its callback, immediately, so the opening goes
    // on.
    if (!screen) {
        if (loading) loading();
        return;
    }
    screen->afterShowCallback = std::move(loading);
    screen->Show(true);
}

void Navigator::LeaveGame(const engine::Image& snapshot) {
    if (!session) return;
    session->beginRenderLine = false;
    // Copied before ExitGame ends the current game, because the isPlayed test further down still
    // needs the name.
    const std::string fileName = session->mCurrentDataLevel ? session->mCurrentDataLevel->fileName : std::string();
    session->ExitGame();
    // The thumbnail that opened the game takes the new snapshot and the picture flies back into
    // it; a game opened from a list without such a thumbnail simply closes.
    UIPaintImageItem* item = OpeningThumbnail();
    if (!item) return;
    // An unplayed picture or an empty snapshot leaves the thumbnail's texture as it was, and that
    // one flies back.
    if (DataLevel::Instance()->isPlayed(fileName) && !snapshot.empty())
        item->mLevelPaintedTexture = engine::Texture::FromImage(snapshot);
    if (popups) popups->ShowLoadingPicture(item->transform()->position(), item->mLevelPaintedTexture, true, {});
}

void Navigator::PrepareFlight(UILoadingPicture& flight) const {
    flight.gameCamera = screens ? screens->gameCamera : nullptr;
    flight.uiCamera = screens ? screens->uiCamera : nullptr;
    flight.board = session ? session->board : nullptr;
    // Every source may be absent: the flight then gets null pointers, and dailyThumbnail is false
    // without a session.
    UIPaintImageItem* thumbnail = OpeningThumbnail();
    flight.thumbnailImage = thumbnail ? thumbnail->mImage : nullptr;
    flight.dailyThumbnail = session && session->mGameType == Define::GameType::daily;
}

// The callback is taken by value so that the coroutine keeps its own copy during the wait; a
// reference to the caller's temporary would dangle by the time it is called.
engine::Routine Navigator::DoWaitFor(float time, Callback<> cb) {
    co_await engine::WaitSeconds{time};
    if (cb) cb();
}
