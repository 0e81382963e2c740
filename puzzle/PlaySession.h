#pragma once
// The picture being played: its progress record, the mode and the way it was reached, and the
// times at which pictures last changed in this run. It opens a picture from a request, starts it
// on the board, and takes it off the board when the player leaves. It tells nobody about a
// picture that cannot be opened: the caller decides what the player sees.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "common/Define.h"
#include "puzzle/DataLevelSave.h"
#include "puzzle/PlayRequest.h"

class UIBoard;
class UIGame;

class PlaySession {
public:
    // The outcome of Open: the record now being played, or why there is none.
    struct Opened {
        DataLevelSavePtr record;
        std::string error;  // empty when `record` is set
        explicit operator bool() const { return record != nullptr; }
    };

    // Set once by the scene builder; a session without them opens records but builds nothing.
    UIBoard* board = nullptr;
    UIGame* game = nullptr;

    Define::GameType mGameType = Define::GameType::normal;
    Define::GameMode mGameMode = Define::GameMode::normal;
    // Picture file name -> Unix seconds of its last change in this run (never stored).
    std::map<std::string, int32_t> mLevelsTimeStamp;
    DataLevelSavePtr mCurrentDataLevel;  // empty when no game runs
    bool beginRenderLine = false;        // the board's outlines are drawn while set

    // Makes the request's picture the current game: its stored record, or a fresh one made from
    // its level file (a stored record whose picture is broken is set aside for a fresh one). A
    // picture that cannot be played leaves no current game and says why.
    Opened Open(const PlayRequest& request);
    bool SetCurrentLevel(const std::string& fileName, Define::LevelType levelType);
    // Sets the mode, activates board and game screen, and builds the current record on the board;
    // `finished` runs when the board is built.
    void PreStartGame(std::function<void()> finished, Define::GameMode mode);
    // The player leaves the picture: My Works entry and time stamp when a piece was placed,
    // "game_poly_update", tray and board cleared, no current picture.
    void ExitGame();
    void AddLevelTimeStamp();
    bool IsLevelFinished() const;
    bool IsNoNumberGameMode() const { return mGameMode == Define::GameMode::noNumber; }
    // The picture changed in a game of this run after `since` (Unix seconds, strictly later).
    bool ChangedSince(const std::string& fileName, int32_t since) const;
};
