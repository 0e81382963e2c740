/*
 * Opens a picture in two halves joined by a message: Start sets up hints and asks UIControl for
 * the level, and OnPolyReady runs once the pieces exist, switching on the drawing, resetting the
 * view and starting the first hint.
 */
#include "app/scenes/PuzzlePlayStarter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/DataLevel.h"
#include "puzzle/GLLineRenderer.h"
#include "puzzle/HintConfig.h"
#include "puzzle/ItemsManager.h"
#include "puzzle/Messenger.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "puzzle/UIPoly.h"
#include "screens/UIControl.h"

namespace polypuzzle {

void PuzzlePlayStarter::Start() {
    if (!gUIControl) return;
    HintConfig hints;
    hints.defaultNum = UIControl::DEFAULT_HINT_COUNT;
    UIBoard* board = gUIControl->uiBoard;
    hints.runHint = [board](UIPoly* poly) { board->TryHint(poly); };
    ItemsManager::Instance()->InitHint(hints);

    // Registered before PreStartGame, so the message cannot go out before anyone listens.
    Messenger::AddListener(UIControl::GAME_POLY_READY, Callback<>(this, &PuzzlePlayStarter::OnPolyReady));
    gUIControl->SetCurrentLevel(picture, Define::LevelType::normal);
    gUIControl->PreStartGame(nullptr, Define::GameMode::normal);
}

void PuzzlePlayStarter::OnDestroy() {
    // Names the same object and method as Start did, so no callback to a destroyed component stays
    // behind.
    Messenger::RemoveListener(UIControl::GAME_POLY_READY, Callback<>(this, &PuzzlePlayStarter::OnPolyReady));
}

void PuzzlePlayStarter::OnPolyReady() {
    UIControl* c = gUIControl;
    c->beginRenderLine = true;
    if (c->uiBoard->glLineRenderer) c->uiBoard->glLineRenderer->isDraw = true;
    c->ResetCamera();
    UIGame* game = c->uiGame;
    game->isHintOn = false;
    game->isNumberOn = !c->IsNoNumberGameMode();
    game->SetZoom(false);
    if (game->mScrollRect) game->mScrollRect->SetNormalizedPosition({0, 0.5f});
    ready_ = true;
    // A finished picture has no piece left to point at.
    if (!c->IsLevelFinished()) StartRoutine(FirstHint());
}

engine::Routine PuzzlePlayStarter::FirstHint() {
    co_await engine::WaitSeconds{0.2f};
    UIBoard* board = gUIControl->uiBoard;
    // Takes the first unpainted piece in list order, and if all are painted no hint starts.
    for (UIPoly* poly : board->polyList)
        if (!board->polySaver->isPainted(poly->index)) {
            board->StartRoutine(board->StartGameHint(poly, true));
            break;
        }
}

}  // namespace polypuzzle
