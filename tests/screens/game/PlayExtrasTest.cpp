// What the game screen tells and shows a player besides the board: the picture's name and the
// pieces placed of all in the top bar, the peek at the painted picture, the confetti and the summary
// of a picture just finished, and the photo of the finished picture drawn off-screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <glm/glm.hpp>

#include "common/GameEvents.h"
#include "common/PictureList.h"
#include "engine/render/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "puzzle/PicturePhoto.h"
#include "puzzle/PiecesPlaced.h"
#include "puzzle/PlayTime.h"
#include "puzzle/UIConfetti.h"
#include "puzzle/UIPeekButton.h"
#include "screens/UIGuide.h"
#include "screens/game/GameFixture.h"
#include "support/SceneControl.h"

namespace {

using gametest::GameTest;
using gametest::GridPicture;

bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }

class PlayExtrasTest : public GameTest {
protected:
    void OpenPlaying(const std::string& name, int pieces) {
        WritePicture(name, GridPicture(pieces));
        Build();
        Open(name);
        ASSERT_TRUE(RunUntil([&] { return !Events("picture_enter").empty(); }, 120));
        if (testsupport::Control()->uiGuide) testsupport::Control()->uiGuide->Close(false);
        // The game shows the whole picture.
        Frames(20);
    }
    // Places a piece the way the tray's drop does.
    void Place(int index) {
        Messenger::Broadcast(GameEvent::GAME_PAINT_POLY, board()->GetPolyByIndex(index));
        Frames(1);
    }
    engine::GameObject* PeekButton() const {
        return game()->mBottomNormal->transform()->Find("PeekButton")->gameObject();
    }
};

TEST(PictureTitleTest, AFileNameReadsAsTheWordsOfThePicture) {
    const struct {
        const char* file;
        const char* title;
    } cases[] = {
        {"coffee", "Coffee"},
        {"two_wings", "Two Wings"},
        {"daily_altai_a2", "Altai"},                  // the daily prefix and the variant go
        {"daily_aqua_a", "Aqua"},
        {"level1_03_greenmeadow", "Greenmeadow"},     // the group and its position go
        {"photo-3f2a91c07d", "Photo"},                // an own picture's generated id goes
        {"daily", "Daily"},                           // a name is never read away to nothing
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PictureList::ReadableName(c.file), c.title) << c.file;
}

TEST_F(PlayExtrasTest, TheTopBarNamesThePictureAndCountsThePiecesPlaced) {
    OpenPlaying("two_wings", 5);
    EXPECT_EQ(game()->mTitle->text(), "Two Wings");
    EXPECT_EQ(game()->mProgress->text(), "0 / 5");
    Place(2);
    Place(4);
    EXPECT_EQ(game()->mProgress->text(), "2 / 5");
}

// A notch of the wheel over the tray moves its row by a good part of a piece, and leaves the
// board's zoom alone.
TEST_F(PlayExtrasTest, TheWheelOverTheTrayScrollsTheTray) {
    OpenPlaying("grid", 64);
    const float zoom = board()->cameraViewScale;
    const float start = game()->mBar->anchoredPosition().x;
    engine::Input::SetMousePosition(CenterOf(game()->mScrollRect->gameObject()));
    Feed([] { engine::Input::AddScroll({0, 1}); });
    Frames(2);
    const float once = game()->mBar->anchoredPosition().x;
    EXPECT_LT(once, start - 40) << "one notch moved the tray " << start - once << " px";
    Feed([] { engine::Input::AddScroll({0, -1}); });
    Frames(2);
    EXPECT_NEAR(game()->mBar->anchoredPosition().x, start, 1) << "the notch back returns it";
    EXPECT_FLOAT_EQ(board()->cameraViewScale, zoom);
}

TEST_F(PlayExtrasTest, HoldingThePeekShowsEveryPieceInColourUntilLetGo) {
    OpenPlaying("grid", 6);
    Place(1);
    auto* peek = PeekButton()->GetComponent<UIPeekButton>();
    ASSERT_NE(peek, nullptr);
    const glm::vec2 at = CenterOf(PeekButton());
    Feed([at] {
        engine::Input::SetMousePosition(at);
        engine::Input::PressMouse(0);
    });
    EXPECT_TRUE(peek->isPeeking());
    for (UIPoly* p : board()->polyList) {
        EXPECT_TRUE(p->isMeshShown()) << p->index;
        EXPECT_FALSE(p->isStrokeShown()) << p->index;
        EXPECT_FALSE(p->isNumberShown()) << p->index;
    }
    Seconds(0.5f);  // held: still peeking
    EXPECT_TRUE(board()->GetPolyByIndex(3)->isMeshShown());
    Feed([] { engine::Input::ReleaseMouse(0); });
    EXPECT_FALSE(peek->isPeeking());
    for (UIPoly* p : board()->polyList) {
        const bool placed = p->index == 1;
        EXPECT_EQ(p->isMeshShown(), placed) << p->index;
        EXPECT_EQ(p->isStrokeShown(), !placed) << p->index;
    }
}

TEST_F(PlayExtrasTest, TheLastPieceThrowsConfettiAndTheSummarySaysPiecesAndTimePlayed) {
    OpenPlaying("grid", 4);
    Seconds(3);
    Place(1);
    Place(2);
    Place(3);
    EXPECT_FALSE(game()->mConfetti->isPlaying());
    Place(4);
    EXPECT_TRUE(game()->mConfetti->isPlaying());
    EXPECT_TRUE(Shown(game()->mFinishEffect));  // its stars, with the fireworks sound
    const int seconds = PlayTime::Seconds("grid");
    EXPECT_GE(seconds, 3);
    EXPECT_LE(seconds, 5);
    EXPECT_EQ(game()->mSummary->text(), "4 pieces \u00b7 " + PlayTime::Describe(seconds));
    ASSERT_TRUE(RunUntil([&] { return Shown(game()->mSaveButton); }, 900));
    EXPECT_TRUE(Shown(game()->mSummary->gameObject()));
    Seconds(3);
    EXPECT_FALSE(game()->mConfetti->isPlaying()) << "the confetti is over in under three seconds";
    // The time stops with the last piece.
    EXPECT_EQ(PlayTime::Seconds("grid"), seconds);
}

TEST(PlayTimeTest, TimesReadInTheirLargestUnits) {
    EXPECT_EQ(PlayTime::Describe(0), "0 s");
    EXPECT_EQ(PlayTime::Describe(45), "45 s");
    EXPECT_EQ(PlayTime::Describe(60), "1 min 0 s");
    EXPECT_EQ(PlayTime::Describe(725), "12 min 5 s");
    EXPECT_EQ(PlayTime::Describe(3780), "1 h 3 min");
}

TEST_F(PlayExtrasTest, TimeAndPiecesLeftInAGameAddUpOverGames) {
    UseGL();  // leaving takes the thumbnail snapshot
    OpenPlaying("grid", 4);
    Seconds(2);
    Place(3);
    game()->ExitGame();
    ASSERT_TRUE(RunUntil([&] { return parts.pictures->IsShow() && !game()->IsShow(); }, 300));
    EXPECT_EQ(PiecesPlaced::Percent("grid"), 25);  // for the lists' thumbnails
    const int first = PlayTime::Seconds("grid");
    EXPECT_GE(first, 2);
    Seconds(2);  // on the list: not counted
    EXPECT_EQ(PlayTime::Seconds("grid"), first);
    Open("grid");
    Seconds(2);
    game()->ExitGame();
    ASSERT_TRUE(RunUntil([&] { return !game()->IsShow(); }, 300));
    EXPECT_GE(PlayTime::Seconds("grid"), first + 2);
}

// The photo is the picture itself, not the window: the same square image, at least 1024 pixels,
// with the whole picture centred in it and the mark in its lower right corner, whatever the
// window's shape and however the board was zoomed and moved.
struct PhotoCase {
    int w, h;
    float zoom;
    glm::vec2 pan;
};

class PhotoTest : public PlayExtrasTest, public ::testing::WithParamInterface<PhotoCase> {};

TEST_P(PhotoTest, ThePhotoIsTheWholePictureCentredWithItsMark) {
    const PhotoCase c = GetParam();
    UseGL(c.w, c.h);
    OpenPlaying("grid", 4);
    board()->AutoComplete();
    ASSERT_TRUE(RunUntil([&] { return Shown(game()->mSaveButton); }, 900));
    board()->boardCamera.Zoom(c.zoom);
    board()->boardCamera.Move({c.pan, 0});
    gallery->saved.clear();
    game()->SavePhoto();
    Frames(2);
    ASSERT_EQ(gallery->saved.size(), 1u);
    const engine::Image photo = engine::Image::DecodePng(gallery->saved[0].png);
    ASSERT_EQ(photo.width(), photo.height());
    EXPECT_EQ(photo.width(), PicturePhoto::SideFor(c.w));
    EXPECT_GE(photo.width(), 1024);

    const int n = photo.width();
    // The picture's edges in the photo: a margin of MARGIN of the picture's side on each side.
    const float edge = PicturePhoto::MARGIN / (1 + 2 * PicturePhoto::MARGIN);
    auto px = [&](float fx, float fy) {
        return glm::ivec4(photo.GetPixel(static_cast<int>(fx * (n - 1)), static_cast<int>(fy * (n - 1))));
    };
    auto near = [](glm::ivec4 a, glm::ivec4 b) {
        const glm::ivec4 d = glm::abs(a - b);
        return d.r + d.g + d.b < 40;
    };
    const glm::ivec4 paper = px(0.005f, 0.005f);
    // Just outside the picture all round: the board's paper.
    for (glm::vec2 p : {glm::vec2(edge * 0.5f, 0.5f), glm::vec2(1 - edge * 0.5f, 0.5f), glm::vec2(0.5f, edge * 0.5f),
                        glm::vec2(0.5f, 1 - edge * 0.5f)})
        EXPECT_TRUE(near(px(p.x, p.y), paper)) << p.x << "," << p.y;
    // Just inside it: the four pieces, one of each colour of the palette.
    const glm::ivec4 palette[] = {{0xe0, 0x40, 0x40, 255}, {0x30, 0x60, 0xc0, 255}, {0xf0, 0xd0, 0x50, 255},
                                  {0x20, 0x80, 0x40, 255}};
    int found = 0;
    const float in = edge * 1.5f;
    for (glm::vec2 p : {glm::vec2(in, in), glm::vec2(in, 1 - in), glm::vec2(1 - in, 1 - in), glm::vec2(1 - in, 0.5f - in)})
        for (const glm::ivec4& colour : palette) found += near(px(p.x, p.y), colour) ? 1 : 0;
    EXPECT_EQ(found, 4) << "each corner of the picture is a piece";
    // The mark: its pale pill covers much of a strip along the bottom right of the picture.
    int pale = 0, all = 0;
    for (float fx = 0.70f; fx < 0.90f; fx += 0.01f)
        for (float fy = edge + 0.04f; fy < edge + 0.07f; fy += 0.005f, ++all) {
            const glm::ivec4 p = px(fx, fy);
            pale += std::min({p.r, p.g, p.b}) > 180 ? 1 : 0;
        }
    EXPECT_GT(pale, all / 3) << "the watermark is in the photo";
    if (const char* shots = std::getenv("POLY_SHOT_DIR"))
        photo.SavePng(std::string(shots) + "/photo_" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Windows, PhotoTest,
                         ::testing::Values(PhotoCase{720, 1280, 1, {0, 0}}, PhotoCase{1280, 720, 2.5f, {120, -80}},
                                           PhotoCase{1440, 2960, 1.6f, {-60, 40}}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
