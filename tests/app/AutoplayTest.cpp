// End to end: the main scene opened on a picture, as `--autoplay` opens it, solved by the autoplay
// driver, which only presses, drags and releases the pointer the way a player does, then leaves.
#include <algorithm>
#include <functional>
#include <sstream>

#include "daily/MainScene.h"
#include "engine/io/Assets.h"
#include "engine/render/Image.h"
#include "puzzle/BoardCamera.h"
#include "puzzle/DataLevel.h"
#include "puzzle/play/PlayFixture.h"
#include "screens/UIControl.h"
#include "screens/scene/Autoplay.h"
#include "support/FullDisk.h"
#include "support/SceneControl.h"

namespace playtest {
namespace {

class AutoplayTest : public PlayTest {
protected:
    void TearDown() override {
        polypuzzle::Autoplay::Stop();
        PlayTest::TearDown();
    }
    // Runs the driver on `picture` until it reports; false when it never did.
    bool Play(const std::string& picture, std::function<void()> atFinishingLayout = {}, int maxFrames = 30000,
              std::function<void()> everyFrame = {}) {
        const polypuzzle::MainSceneParts scene = polypuzzle::BuildMainScene(picture);
        parts.gameCamera = scene.gameCamera;
        parts.canvas = scene.canvas;
        parts.board = scene.board;
        parts.game = scene.game;
        auto* driver = polypuzzle::Autoplay::Start([this](const std::string& line) { lines.push_back(line); },
                                                   [this](bool finished) {
                                                       done = true;
                                                       solved = finished;
                                                   });
        driver->atFinishingLayout = std::move(atFinishingLayout);
        for (int i = 0; i < maxFrames && !done; ++i) {
            Frames(1);
            if (everyFrame) everyFrame();
        }
        return done;
    }
    int PlacedLines() const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [](const std::string& l) { return l.rfind("placed piece ", 0) == 0; }));
    }

    std::vector<std::string> lines;
    bool done = false, solved = false;
};

TEST_F(AutoplayTest, SolvesAPictureWithAnUnbuildablePieceThroughPointerEvents) {
    UseGL();  // leaving takes the thumbnail
    // Piece 4 names a colour the palette lacks: it is never built, and the rest still finish.
    WritePicture("nine", GridPicture(9, [](int i, std::string p) { return i == 3 ? p.replace(0, p.find('@'), "zz") : p; }));
    // The --screenshot moment: the finished picture's layout, save button shown, before leaving.
    int layoutCalls = 0;
    bool saveShown = false, stillInGame = false;
    ASSERT_TRUE(Play("nine", [&] {
        ++layoutCalls;
        saveShown = game()->mSaveButton && game()->mSaveButton->activeInHierarchy();
        stillInGame = testsupport::Control()->mCurrentDataLevel != nullptr;
    }));
    EXPECT_TRUE(solved);
    EXPECT_EQ(layoutCalls, 1);
    EXPECT_TRUE(saveShown);
    EXPECT_TRUE(stillInGame);
    EXPECT_EQ(PlacedLines(), 8);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "finished");
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel("nine"));
    const auto stored = DataLevel::Instance()->LoadLevel("nine");
    ASSERT_NE(stored, nullptr);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(stored->isPainted(i), i != 4) << i;
    // The driver left the game: board and tray are empty again, and the picture is in My Works.
    EXPECT_TRUE(board()->polyList.empty());
    EXPECT_TRUE(game()->polyButtons.empty());
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel, nullptr);
    EXPECT_TRUE(DataLevel::Instance()->isPlayed("nine"));
}

TEST_F(AutoplayTest, SolvesAShippedPictureAndLeavesItsThumbnail) {
    UseGL();
    ASSERT_TRUE(Play("astronaut"));
    EXPECT_TRUE(solved);
    const int pieces = PolyData::FromJson(engine::Assets::ReadText("Level/json/astronaut")).pieceCount();
    EXPECT_EQ(PlacedLines(), pieces);
    EXPECT_EQ(lines.back(), "finished");
    const std::string thumb = data.str() + "/Uastronaut.png";
    ASSERT_TRUE(std::filesystem::exists(thumb));
    EXPECT_EQ(engine::Image::LoadFile(thumb).width(), 512);
}

// A store that cannot write shows its notice over the game; the notice closes by itself, so the
// driver waits it out and plays on, as a player would, instead of giving up on it.
TEST_F(AutoplayTest, PlaysOnThroughTheNoticeThatProgressCannotBeSaved) {
    UseGL();
    WritePicture("nine", GridPicture(9));
    testsupport::FullDisk full;
    bool noticeShown = false;
    ASSERT_TRUE(Play("nine", {}, 30000, [&] { noticeShown = noticeShown || testsupport::Control()->uiTipNotSaved != nullptr; }));
    EXPECT_TRUE(noticeShown);
    EXPECT_TRUE(solved) << (lines.empty() ? std::string() : lines.back());
    EXPECT_EQ(PlacedLines(), 9);
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel("nine"));
}

// At a deep zoom a piece can lie several screens away from the point looked at: the driver pans
// as often as each pan brings the target nearer, instead of giving up after a few gestures.
TEST_F(AutoplayTest, PansAsFarAsAPieceFarOffAtADeepZoomNeeds) {
    UseGL();
    WritePicture("nine", GridPicture(9));
    bool zoomed = false;
    int readyFrames = 0;
    ASSERT_TRUE(Play("nine", {}, 30000, [&] {
        // Once the opening flight is over, just before the driver's first plan.
        if (zoomed || !board() || board()->polyList.empty() || ++readyFrames < 40) return;
        // Looking at the corner across from piece 1, eight screen widths away at this zoom.
        zoomed = true;
        board()->maxScale = 8;
        BoardCamera& camera = board()->boardCamera;
        camera.Zoom(8);
        const glm::vec2 corner(camera.pictureMax.x, camera.pictureMin.y);
        const glm::vec2 at = camera.PositionFocusing(corner, 8);
        camera.transform()->SetPosition({at.x, at.y, camera.transform()->position().z});
    }));
    EXPECT_TRUE(zoomed);
    EXPECT_TRUE(solved) << (lines.empty() ? std::string() : lines.back());
    EXPECT_EQ(PlacedLines(), 9);
}

// A sample of the shipped pictures of each theme, played to the end by the driver the way a
// player would. The sample is fixed: the theme's pictures of at most kSamplePieces pieces, ordered
// by a hash of their names, the first kSamplePerTheme (the rest of the content is checked
// piece by piece by the content test, and a big picture is only longer to play, not harder).
constexpr int kSamplePerTheme = 2;
constexpr int kSamplePieces = 200;

uint32_t NameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

class ShippedSampleTest : public AutoplayTest, public ::testing::WithParamInterface<std::tuple<std::string, int>> {};

TEST_P(ShippedSampleTest, PlaysToTheEnd) {
    const std::string theme = std::get<0>(GetParam());
    const size_t which = static_cast<size_t>(std::get<1>(GetParam()));
    std::vector<std::pair<uint32_t, std::string>> candidates;
    std::istringstream csv(engine::Assets::ReadText("CSV/pictures.csv"));
    std::string line;
    std::getline(csv, line);  // the header
    while (std::getline(csv, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        if (cells.size() < 4) continue;
        const std::string themes = "|" + cells[3] + "|";
        if (themes.find("|" + theme + "|") == std::string::npos) continue;
        const int pieces = PolyData::FromJson(engine::Assets::ReadText("Level/json/" + cells[0])).pieceCount();
        if (pieces <= kSamplePieces) candidates.emplace_back(NameHash(cells[0]), cells[0]);
    }
    std::sort(candidates.begin(), candidates.end());
    ASSERT_LT(which, candidates.size()) << theme << " has too few pictures to sample";
    const std::string& picture = candidates[which].second;
    SCOPED_TRACE(picture);
    ASSERT_TRUE(Play(picture, {}, 60000));
    EXPECT_TRUE(solved) << (lines.empty() ? std::string() : lines.back());
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel(picture));
}

INSTANTIATE_TEST_SUITE_P(Themes, ShippedSampleTest,
                         ::testing::Combine(::testing::ValuesIn(std::vector<std::string>{"animals", "food", "vehicles", "plants",
                                                                                         "people", "home", "play", "buildings",
                                                                                         "holidays", "sport", "photos"}),
                                            ::testing::Range(0, kSamplePerTheme)),
                         [](const ::testing::TestParamInfo<ShippedSampleTest::ParamType>& info) {
                             return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace playtest
