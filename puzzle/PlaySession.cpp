/*
 * Keeps the current record and carries a picture from opening to leaving. Open fills
 * mCurrentDataLevel, PreStartGame hands it to the board, and ExitGame notes the change, tells the
 * listeners and clears screen and board before dropping the record. The other methods read or
 * stamp that record and do nothing, or answer false, when there is none.
 */
#include "puzzle/PlaySession.h"

#include <algorithm>
#include <exception>

#include "common/GameEvents.h"
#include "common/Messenger.h"
#include "common/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/DataLevel.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"

PlaySession::Opened PlaySession::Open(const PlayRequest& request) {
    Opened opened;
    try {
        opened.record = DataLevel::Instance()->OpenLevel(request.picture, request.levelType);
    } catch (const std::exception& e) {
        // A missing or broken level file is the picture's fault, not the game's: the list stays.
        opened.error = e.what();
        engine::Log::Error("mosalo: picture " + request.picture + " cannot be opened: " + opened.error);
        // A failed open also ends the picture that was current before, while mode and game type
        // keep their old values.
        mCurrentDataLevel.reset();
        return opened;
    }
    mCurrentDataLevel = opened.record;
    mGameType = request.from;
    mGameMode = request.mode;
    return opened;
}

// Opens with the mode and game type already in force, so only the picture and its lock level
// change.
bool PlaySession::SetCurrentLevel(const std::string& fileName, Define::LevelType levelType) {
    PlayRequest request;
    request.picture = fileName;
    request.levelType = levelType;
    request.mode = mGameMode;
    request.from = mGameType;
    return static_cast<bool>(Open(request));
}

// Both objects are active before the board starts its building routine. Without a board `finished`
// is never called.
void PlaySession::PreStartGame(std::function<void()> finished, Define::GameMode mode) {
    mGameMode = mode;
    if (board) board->gameObject()->SetActive(true);
    if (game) game->gameObject()->SetActive(true);
    if (board) board->StartGame(mCurrentDataLevel, mode, std::move(finished));
}

void PlaySession::ExitGame() {
    if (!mCurrentDataLevel) return;  // the game screen leaves only while a game runs
    // A copy, so the name does not depend on the record while the game is being taken down.
    const std::string fileName = mCurrentDataLevel->fileName;
    const bool anyPlaced =
        std::any_of(mCurrentDataLevel->polys.begin(), mCurrentDataLevel->polys.end(),
                    [](const auto& p) { return p.second == DataLevelSave::polyStatus::RIGHT; });
    if (anyPlaced) {
        AddLevelTimeStamp();
        DataLevel::Instance()->SetMyWorkLevel(fileName, true);
    }
    // Sent before the teardown: listeners find the time stamp written and the record still
    // current.
    Messenger::Broadcast(GameEvent::GAME_POLY_UPDATE, fileName);
    if (game) game->Recycle();
    if (board) board->Reset();
    mCurrentDataLevel.reset();
    // Textures and meshes are reference counted: what nothing holds any more is already gone, so
    // there is nothing left to sweep here.
}

void PlaySession::AddLevelTimeStamp() {
    if (!mCurrentDataLevel) return;
    mLevelsTimeStamp[mCurrentDataLevel->fileName] = Kelmot::Utils::GetTimeStamp();
}

bool PlaySession::IsLevelFinished() const {
    if (!mCurrentDataLevel) return false;
    return DataLevel::Instance()->isFinishedLevel(mCurrentDataLevel->fileName);
}

bool PlaySession::ChangedSince(const std::string& fileName, int32_t since) const {
    auto it = mLevelsTimeStamp.find(fileName);
    return it != mLevelsTimeStamp.end() && it->second > since;
}
