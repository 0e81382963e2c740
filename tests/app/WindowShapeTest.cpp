// Every window shape, from a small phone to a wide desktop window: the library's cards and tabs
// and the game screen's buttons, switches, tray and picture all lie inside the window and clear
// of one another; the autoplay driver finishes a picture in a landscape window and after the
// window was resized in the middle of a game (that frame goes to $POLY_SHOT_DIR when it is set).
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/AppFixture.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "support/SceneControl.h"

namespace {

struct Box {
    std::string name;
    glm::vec2 min, max;  // screen pixels
};

Box BoxOf(std::string name, const engine::Transform* t) {
    glm::vec3 c[4];
    static_cast<const engine::RectTransform*>(t)->GetWorldCorners(c);
    return {std::move(name), glm::vec2(c[0]), glm::vec2(c[2])};
}

bool Overlap(const Box& a, const Box& b) {
    // Touching edges are no overlap; a quarter pixel of rounding is let pass.
    constexpr float e = 0.25f;
    return a.min.x < b.max.x - e && b.min.x < a.max.x - e && a.min.y < b.max.y - e && b.min.y < a.max.y - e;
}

void ExpectInsideWindow(const Box& b) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    constexpr float e = 0.5f;
    EXPECT_TRUE(b.min.x >= -e && b.min.y >= -e && b.max.x <= w + e && b.max.y <= h + e)
        << b.name << " (" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y
        << ") leaves the " << w << " x " << h << " window";
}

void ExpectApart(const std::vector<Box>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << boxes[i].name << " overlaps " << boxes[j].name;
}

const engine::Transform* Part(const engine::Component* screen, const char* path) {
    const engine::Transform* t = screen->transform()->Find(path);
    EXPECT_NE(t, nullptr) << "no " << path;
    return t;
}

// The whole picture as the board shows it at zoom 1: the 512 x 512 square of the board, seen
// through the game camera.
Box PictureOnScreen() {
    engine::Camera* camera = engine::Camera::main();
    EXPECT_NE(camera, nullptr);
    if (!camera) return {"picture", {}, {}};
    const glm::vec3 lo = camera->WorldToScreenPoint({-256, -192, 0});
    const glm::vec3 hi = camera->WorldToScreenPoint({256, 320, 0});
    return {"picture", glm::vec2(lo), glm::vec2(hi)};
}

// The game screen's widgets while a picture is in play: each inside the window, none over
// another; with `wholePicture` (the camera at zoom 1) the picture clear of all of them.
void ExpectGameScreenFits(const UIGame* game, bool wholePicture) {
    std::vector<Box> boxes;
    for (auto [name, path] : {std::pair{"back button", "Top/TopNormal/Back"},
                              {"hint switch", "Top/TopNormal/HintItem/HintSwitch"},
                              {"number switch", "BottomNormal/NumberSwitch"},
                              {"music switch", "BottomNormal/MusicSwitch"},
                              {"zoom switch", "BottomNormal/ZoomSwitch"},
                              {"tray", "BottomNormal/ScrollView"}})
        if (const auto* t = Part(game, path)) boxes.push_back(BoxOf(name, t));
    ASSERT_EQ(boxes.size(), 6u);
    const Box tray = boxes[5];
    if (wholePicture) boxes.push_back(PictureOnScreen());
    for (const Box& b : boxes) ExpectInsideWindow(b);
    ExpectApart(boxes);
    // The tray runs along the window's whole bottom edge.
    EXPECT_NEAR(tray.min.x, 0, 0.5f);
    EXPECT_NEAR(tray.max.x, engine::Screen::width(), 0.5f);
    EXPECT_NEAR(tray.min.y, 0, 0.5f);
}

struct Shape {
    int w, h;
};

std::string ShapeName(const testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

class WindowShapeTest : public e2etest::AppTest, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        screenSize = {GetParam().w, GetParam().h};
        AppTest::SetUp();
    }
};

TEST_P(WindowShapeTest, LibraryAndGameScreenFitTheWindow) {
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    auto* library = dynamic_cast<UILibrary*>(testsupport::Control()->uiLibrary);
    ASSERT_NE(library, nullptr);
    Frames(30);

    // The library: the cards wholly in view of the grid, the bars and the tabs.
    const Box grid = BoxOf("grid", Part(library, "Grid"));
    std::vector<Box> cards;
    UIPaintImageItem* first = nullptr;
    for (const auto& [name, item] : library->imageMap) {
        if (!item->gameObject()->activeInHierarchy()) continue;
        Box b = BoxOf("card " + name, item->transform());
        if (b.min.x < grid.min.x || b.max.x > grid.max.x || b.min.y < grid.min.y || b.max.y > grid.max.y) continue;
        if (!first || b.max.y > BoxOf("", first->transform()).max.y) first = item;
        cards.push_back(std::move(b));
    }
    ASSERT_GE(cards.size(), 2u) << "not even a row of cards shows";
    std::vector<Box> boxes = cards;
    boxes.push_back(BoxOf("top bar", Part(library, "TopBar")));
    boxes.push_back(BoxOf("tab bar", Part(library, "TabBar")));
    for (const Box& b : boxes) ExpectInsideWindow(b);
    ExpectApart(boxes);
    std::vector<Box> tabs;
    for (const char* tab : {"TabBar/Library", "TabBar/My Works", "TabBar/Daily", "TabBar/Levels", "TopBar/Option"})
        if (const auto* t = Part(library, tab)) tabs.push_back(BoxOf(tab, t));
    for (const Box& b : tabs) ExpectInsideWindow(b);
    ExpectApart(tabs);
    // The list is a portrait column: the bars' backgrounds still reach both edges of the window.
    const Box strip = BoxOf("tab bar background", Part(library, "TabBar/Backdrop"));
    EXPECT_NEAR(strip.min.x, 0, 0.5f);
    EXPECT_NEAR(strip.max.x, engine::Screen::width(), 0.5f);

    // A tap on the top card opens its picture; the game screen's widgets fit as well.
    ASSERT_NE(first, nullptr);
    Tap(CentreOf(first->gameObject()));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame->mBar->childCount() > 0; }, 600)) << "the tray stayed empty";
    Frames(90);  // the bars slide in
    testsupport::Control()->ResetCamera();
    Frames(1);
    ExpectGameScreenFits(testsupport::Control()->uiGame, true);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest,
                         testing::Values(Shape{480, 800}, Shape{720, 1280}, Shape{1080, 1920}, Shape{1440, 2960},
                                         Shape{1280, 720}, Shape{1920, 1080}, Shape{800, 800}),
                         ShapeName);

class AutoplayShapeTest : public e2etest::AppTest {
protected:
    // The real --autoplay run (its driver, its exit): true when it ended with the picture finished.
    bool AutoplayFinishes(const std::function<void()>& onceInGame = {}) {
        polypuzzle::CommandLine cl;
        cl.autoplay = "astronaut";
        polypuzzle::StartGame(cl);
        if (onceInGame) {
            EXPECT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
            onceInGame();
        }
        RunUntil([] { return engine::Engine::quitRequested(); }, 60 * 300);
        return engine::Engine::quitRequested() && polypuzzle::ExitCode() == 0;
    }
};

class LandscapeAutoplayTest : public AutoplayShapeTest {
protected:
    LandscapeAutoplayTest() { screenSize = {1280, 720}; }
};

TEST_F(LandscapeAutoplayTest, FinishesInALandscapeWindow) { EXPECT_TRUE(AutoplayFinishes()); }

TEST_F(AutoplayShapeTest, FinishesAfterTheWindowIsResizedMidGame) {
    EXPECT_TRUE(AutoplayFinishes([this] {
        // A few pieces in the portrait window, then the window turns wide.
        Frames(240);
        auto* backend = dynamic_cast<engine::HeadlessBackend*>(engine::Engine::backend());
        ASSERT_NE(backend, nullptr);
        backend->Resize(1280, 720);
        Frames(2);
        EXPECT_EQ(engine::Screen::width(), 1280);
        EXPECT_FLOAT_EQ(engine::Canvas::ScreenScale(), 0.5625f);
        // The driver zooms in on the pieces it places; the picture is not whole here.
        ExpectGameScreenFits(testsupport::Control()->uiGame, false);
        // For a person to look at: the game as the wide window first draws it.
        if (const char* dir = std::getenv("POLY_SHOT_DIR"))
            engine::Screen::ReadPixels().SavePng(std::string(dir) + "/game-resized-to-1280x720.png");
    }));
}

// A window that changes shape in the middle of a game: the zoom stays as it was, and the picture
// comes back into the window: where it fits it lies as a fresh game shows it, where it does not it
// reaches both edges.
struct Turn {
    Shape from, to;
    float zoom;
    glm::vec2 pan;  // the player's drag before the turn, board units
};

std::string TurnName(const testing::TestParamInfo<Turn>& info) {
    const Turn& t = info.param;
    return std::to_string(t.from.w) + "x" + std::to_string(t.from.h) + "_to_" + std::to_string(t.to.w) + "x" +
           std::to_string(t.to.h) + "_zoom" + std::to_string(static_cast<int>(t.zoom * 10)) + "_pan" +
           std::to_string(static_cast<int>(std::abs(t.pan.x))) + "_" + std::to_string(static_cast<int>(std::abs(t.pan.y)));
}

class ResizeMidGameTest : public e2etest::AppTest, public testing::WithParamInterface<Turn> {
protected:
    void SetUp() override {
        screenSize = {GetParam().from.w, GetParam().from.h};
        AppTest::SetUp();
    }
};

TEST_P(ResizeMidGameTest, KeepsTheZoomAndThePictureAcrossTheWindow) {
    const Turn& turn = GetParam();
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    auto* library = dynamic_cast<UILibrary*>(testsupport::Control()->uiLibrary);
    ASSERT_NE(library, nullptr);
    Frames(30);
    UIPaintImageItem* first = nullptr;
    for (const auto& [name, item] : library->imageMap)
        if (item->gameObject()->activeInHierarchy() &&
            (!first || BoxOf("", item->transform()).max.y > BoxOf("", first->transform()).max.y))
            first = item;
    ASSERT_NE(first, nullptr);
    OpenByTap(first);
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame->mBar->childCount() > 0; }, 600)) << "the tray stayed empty";
    Frames(90);  // the bars slide in, the first game's guide zooms to a piece and back

    UIBoard* board = testsupport::Control()->uiBoard;
    testsupport::Control()->ResetCamera();
    board->ApplyZoomStep(turn.zoom);
    board->boardCamera.Move(glm::vec3(turn.pan, 0));
    Frames(1);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float distance = camera->transform()->position().z;

    auto* backend = dynamic_cast<engine::HeadlessBackend*>(engine::Engine::backend());
    ASSERT_NE(backend, nullptr);
    backend->Resize(turn.to.w, turn.to.h);
    Frames(2);
    ASSERT_EQ(engine::Screen::width(), turn.to.w);
    EXPECT_FLOAT_EQ(camera->transform()->position().z, distance) << "the zoom changed";
    EXPECT_FLOAT_EQ(board->cameraViewScale, turn.zoom);

    // Along each side: a picture that fits lies as at zoom 1 (centred across, its middle a twentieth
    // of the height above the window's), one that does not reaches both edges.
    const Box picture = PictureOnScreen();
    const glm::vec2 size(turn.to.w, turn.to.h);
    const glm::vec2 middle(size.x / 2, size.y * (0.5f + 64.0f / 1280.0f));
    for (int axis = 0; axis < 2; ++axis) {
        const char* side = axis == 0 ? "across" : "from top to bottom";
        if (picture.max[axis] - picture.min[axis] <= size[axis] + 0.5f) {
            EXPECT_NEAR((picture.min[axis] + picture.max[axis]) / 2, middle[axis], 1.0f)
                << "the picture from " << picture.min[axis] << " to " << picture.max[axis] << " is not in its place "
                << side;
        } else {
            EXPECT_LE(picture.min[axis], 0.5f) << "an empty strip before the picture " << side;
            EXPECT_GE(picture.max[axis], size[axis] - 0.5f) << "an empty strip after the picture " << side;
        }
    }
    // At zoom 1 the whole picture shows, clear of the buttons and the tray.
    if (turn.zoom == 1) ExpectGameScreenFits(testsupport::Control()->uiGame, true);
    if (const char* dir = std::getenv("POLY_SHOT_DIR"))
        engine::Screen::ReadPixels().SavePng(std::string(dir) + "/resized-" + TurnName(testing::TestParamInfo<Turn>(turn, 0)) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Turns, ResizeMidGameTest,
                         testing::Values(Turn{{720, 1280}, {1280, 720}, 1.0f, {180, 40}},
                                         Turn{{720, 1280}, {1280, 720}, 2.0f, {200, -120}},
                                         Turn{{720, 1280}, {1280, 720}, 3.0f, {100, -500}},
                                         Turn{{1280, 720}, {720, 1280}, 3.0f, {-60, 0}},
                                         Turn{{1280, 720}, {720, 1280}, 3.0f, {600, 300}},
                                         Turn{{720, 1280}, {1000, 700}, 1.0f, {0, 0}}),
                         TurnName);

}  // namespace
