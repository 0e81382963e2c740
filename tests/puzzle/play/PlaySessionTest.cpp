// The play session: a request opens its picture (or says why not), the board builds the record the
// session holds, and leaving records what was done.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayFixture.h"
#include "common/GameEvents.h"
#include "common/Messenger.h"
#include "puzzle/DataLevel.h"
#include "puzzle/PlaySession.h"

namespace playtest {
namespace {

// Runs a PlaySession against the fixture's real board and game screen, without a screen
// controller. Each test writes its pictures into the asset overlay, hands the session a request,
// and then checks the session, the board and the progress store against each other. The order is
// fixed: parts built and wired, request opened, game started, frames run until the ready callback
// fires.
class PlaySessionTest : public PlayTest {
protected:
    PlaySession session;

    void BuildSession() {
        Build();
        session.board = board();
        session.game = game();
    }
    // Opens `name` and waits for the board to be ready.
    void OpenAndStart(const PlayRequest& request) {
        // A failed ASSERT in this helper ends only the helper, not the test that called it.
        BuildSession();
        ASSERT_TRUE(session.Open(request));
        bool ready = false;
        session.PreStartGame([&ready] { ready = true; }, request.mode);
        // The board gets ready over several frames; the cap of 200 turns one that never does into
        // a failure instead of a hang.
        for (int i = 0; i < 200 && !ready; ++i) Frames(1);
        ASSERT_TRUE(ready);
    }
};

TEST_F(PlaySessionTest, ARequestOpensItsPictureInItsModeAndTheBoardBuildsThatRecord) {
    WritePicture("tiles", GridPicture(4));
    PlayRequest request;
    request.picture = "tiles";
    request.mode = Define::GameMode::noNumber;
    request.from = Define::GameType::daily;
    OpenAndStart(request);
    ASSERT_NE(session.mCurrentDataLevel, nullptr);
    EXPECT_EQ(session.mCurrentDataLevel->fileName, "tiles");
    EXPECT_EQ(session.mGameType, Define::GameType::daily);
    EXPECT_TRUE(session.IsNoNumberGameMode());
    EXPECT_EQ(board()->polyList.size(), 4u);
    // Board and session must share one record, so that a piece placed on the board shows in the
    // session's progress.
    EXPECT_EQ(record(), session.mCurrentDataLevel);
    EXPECT_FALSE(session.IsLevelFinished());
}

TEST_F(PlaySessionTest, APictureThatCannotBeOpenedSaysWhyAndLeavesNoCurrentGame) {
    WritePicture("tiles", GridPicture(4));
    // The text breaks off after "path", so this file exists but cannot be parsed, while "missing"
    // is never written at all.
    WritePicture("broken", "{\"size\": [512, 512], \"path\": ");
    BuildSession();
    for (const char* name : {"missing", "broken"}) {
        SCOPED_TRACE(name);
        PlayRequest good;
        good.picture = "tiles";
        // Without this, the null check below would also pass if a failed open left the old record
        // in place.
        ASSERT_TRUE(session.Open(good));  // a picture was current before
        PlayRequest bad;
        bad.picture = name;
        bad.from = Define::GameType::level;
        const PlaySession::Opened opened = session.Open(bad);
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.record, nullptr);
        EXPECT_FALSE(opened.error.empty());
        EXPECT_EQ(session.mCurrentDataLevel, nullptr);
        EXPECT_FALSE(session.IsLevelFinished());
    }
}

TEST_F(PlaySessionTest, LeavingStampsAndListsThePictureOnlyWhenAPieceWasPlaced) {
    for (const bool placeOne : {false, true}) {
        SCOPED_TRACE(placeOne ? "one piece placed" : "nothing placed");
        // A name of its own per pass keeps the stamps and lists of one from counting in the other.
        const std::string name = placeOne ? "placed" : "untouched";
        WritePicture(name, GridPicture(4));
        PlayRequest request;
        request.picture = name;
        OpenAndStart(request);
        if (placeOne) Messenger::Broadcast(GameEvent::GAME_PAINT_POLY, board()->GetPolyByIndex(1));
        std::vector<std::string> updated;
        Callback<std::string> onUpdate([&updated](std::string n) { updated.push_back(n); });
        // Added after the placement, so only what leaving broadcasts is collected.
        Messenger::AddListener(GameEvent::GAME_POLY_UPDATE, onUpdate);
        session.ExitGame();
        Messenger::RemoveListener(GameEvent::GAME_POLY_UPDATE, onUpdate);
        // The update goes out once in both passes; just the stamp and the My Works entry depend on
        // a placed piece.
        EXPECT_EQ(updated, std::vector<std::string>{name});
        EXPECT_EQ(session.mCurrentDataLevel, nullptr);
        EXPECT_EQ(session.mLevelsTimeStamp.count(name), placeOne ? 1u : 0u);
        EXPECT_EQ(DataLevel::Instance()->InMyWorks(name), placeOne);
        EXPECT_TRUE(board()->polyList.empty());
    }
}

}  // namespace
}  // namespace playtest
