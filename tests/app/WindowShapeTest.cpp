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
#include "engine/platform/services/PhotoPicker.h"
#include "engine/ui/GridLayoutGroup.h"
#include "photo/UIPhotoFlow.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuItem.h"
#include "support/TestPhotos.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "support/SceneControl.h"
#include "puzzle/UIPoly.h"
#include "puzzle/UITipSaved.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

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

// The whole picture as the board shows it: the 512 x 512 square of the board, seen through the
// game camera.
Box PictureOnScreen() {
    engine::Camera* camera = engine::Camera::main();
    EXPECT_NE(camera, nullptr);
    if (!camera) return {"picture", {}, {}};
    const glm::vec3 lo = camera->WorldToScreenPoint({-256, -192, 0});
    const glm::vec3 hi = camera->WorldToScreenPoint({256, 320, 0});
    return {"picture", glm::vec2(lo), glm::vec2(hi)};
}

// The game screen's widgets while a picture is in play: each inside the window, none over
// another; with `wholePicture` (the camera at the whole view) the picture clear of all of them,
// and in a landscape window taking at least 80 % of its height.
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
    if (wholePicture && engine::Screen::width() > engine::Screen::height()) {
        const Box picture = boxes.back();
        EXPECT_GE(picture.max.y - picture.min.y, 0.8f * engine::Screen::height()) << "the whole picture is small";
    }
    // The tray runs along the window's whole bottom edge.
    EXPECT_NEAR(tray.min.x, 0, 0.5f);
    EXPECT_NEAR(tray.max.x, engine::Screen::width(), 0.5f);
    EXPECT_NEAR(tray.min.y, 0, 0.5f);
}

struct Shape {
    int w, h;
};

// Where an object comes in the canvas's drawing, which goes through the tree depth first: the
// sibling indices from the root down. A later one is drawn over an earlier one.
std::vector<int> DrawPlace(const engine::Transform* t) {
    std::vector<int> place;
    for (; t; t = t->parent()) place.insert(place.begin(), t->GetSiblingIndex());
    return place;
}

// The "progress cannot be saved" notice, shown over whatever is on the screen: its text fits its
// box inside its panel and the window, and no button is drawn over it.
void ExpectStoreNoticeInView(UIControl* control) {
    UITipSaved* notice = control->uiTipNotSaved.Get();
    ASSERT_NE(notice, nullptr);
    engine::Text* text = nullptr;
    for (auto* t : notice->gameObject()->GetComponentsInChildren<engine::Text>())
        if (t->gameObject()->activeInHierarchy() && t->text().find("progress cannot be saved") != std::string::npos) text = t;
    ASSERT_NE(text, nullptr) << "the notice's text is not shown";
    const Box words = BoxOf("notice text", text->transform());
    const Box panel = BoxOf("notice panel", text->transform()->parent()->parent());
    ExpectInsideWindow(panel);
    EXPECT_TRUE(words.min.x >= panel.min.x - 0.5f && words.max.x <= panel.max.x + 0.5f &&
                words.min.y >= panel.min.y - 0.5f && words.max.y <= panel.max.y + 0.5f)
        << "the text leaves its panel";
    const engine::TextLayout laid = text->Layout();
    const glm::vec2 room = static_cast<engine::RectTransform*>(text->transform())->rect().size();
    EXPECT_LE(laid.blockMax.x - laid.blockMin.x, room.x + 0.5f) << "the text runs out of its box";
    EXPECT_LE(laid.blockMax.y - laid.blockMin.y, room.y + 0.5f) << "the text runs out of its box";
    const auto noticePlace = DrawPlace(notice->transform());
    for (auto* button : engine::World::Get().FindObjectsOfType<engine::Button>()) {
        if (!button->gameObject()->activeInHierarchy()) continue;
        const Box b = BoxOf(button->gameObject()->name(), button->transform());
        if (Overlap(b, panel)) {
            EXPECT_LT(DrawPlace(button->transform()), noticePlace) << b.name << " is drawn over the notice";
        }
    }
}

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
    // The store's notice over the library, once it has popped up.
    testsupport::Control()->popups.ShowTipNotSaved(true);
    Frames(30);
    ExpectStoreNoticeInView(testsupport::Control());
    Frames(150);  // it closes by itself

    // A tap on the top card opens its picture; the game screen's widgets fit as well.
    ASSERT_NE(first, nullptr);
    Tap(CentreOf(first->gameObject()));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame->mBar->childCount() > 0; }, 600)) << "the tray stayed empty";
    Frames(90);  // the bars slide in
    // In and back out with the zoom button: the whole picture.
    testsupport::Control()->uiGame->ZoomIn();
    Frames(30);
    testsupport::Control()->uiGame->ZoomOut();
    Frames(40);
    ExpectGameScreenFits(testsupport::Control()->uiGame, true);
    // And over the game screen, with its buttons.
    ASSERT_FALSE(testsupport::Control()->uiTipNotSaved) << "the notice did not close by itself";
    testsupport::Control()->popups.ShowTipNotSaved(true);
    Frames(30);
    ExpectStoreNoticeInView(testsupport::Control());
}

// The photo flow over the list screens: the picker's page and header and the dimmed layer under
// the difficulty card reach both edges of the window, whatever its shape.
TEST_P(WindowShapeTest, ThePhotoPickerAndItsCardReachTheWindowsEdges) {
    testsupport::TempDir pictures;
    testsupport::WriteFile((pictures.path() / "beach.png").string(),
                           testsupport::EncodePhoto(testsupport::MakePhoto(64, 48), testsupport::PhotoFormat::Png));
    engine::PhotoPicker::SetCurrent(
        std::make_unique<engine::DesktopPhotoPicker>(std::vector<std::string>{pictures.path().string()}));
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    auto flows = engine::World::Get().FindObjectsOfType<UIPhotoFlow>();
    ASSERT_EQ(flows.size(), 1u);
    UIPhotoFlow* flow = flows[0];
    auto expectEdgeToEdge = [](const Box& b) {
        EXPECT_NEAR(b.min.x, 0, 0.5f) << b.name;
        EXPECT_NEAR(b.max.x, engine::Screen::width(), 0.5f) << b.name;
    };
    flow->Open();
    Frames(5);
    ASSERT_EQ(flow->step(), UIPhotoFlow::Step::Picker);
    expectEdgeToEdge(BoxOf("picker page", Part(flow, "Picker/Backdrop")));
    expectEdgeToEdge(BoxOf("picker header", Part(flow, "Picker/TopBar/Backdrop")));
    flow->ChoosePhoto((pictures.path() / "beach.png").string());
    ASSERT_TRUE(RunUntil([&] { return flow->step() == UIPhotoFlow::Step::Difficulty; }, 600));
    expectEdgeToEdge(BoxOf("difficulty dim", Part(flow, "Difficulty/Backdrop")));
    flow->Close();
}

// The list screens' grids span the window and take as many columns as fit: two in a portrait
// window, up to five in a wide one; the level menu's cards stand side by side there, up to three.
TEST_P(WindowShapeTest, TheListScreensTakeMoreColumnsInAWideWindow) {
    struct Columns {
        int w, h, pictures, cards;
    };
    static const Columns table[] = {{480, 800, 2, 1},  {720, 1280, 2, 1}, {1080, 1920, 2, 1}, {1440, 2960, 2, 1},
                                    {1280, 720, 5, 3}, {1920, 1080, 5, 3}, {800, 800, 3, 1}};
    const Columns* want = nullptr;
    for (const Columns& c : table)
        if (c.w == GetParam().w && c.h == GetParam().h) want = &c;
    ASSERT_NE(want, nullptr) << "no column count for this shape";
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    Frames(30);
    // The columns a screen's grid lays its children out in, once the screen shows.
    auto columns = [&](UIDialog* screen, const char* content) {
        EXPECT_TRUE(RunUntil([&] { return screen->IsShow(); }, 120)) << screen->gameObject()->name();
        Frames(60);  // its show animation ends
        const auto* grid = Part(screen, content)->gameObject()->GetComponent<engine::GridLayoutGroup>();
        EXPECT_NE(grid, nullptr);
        return grid ? grid->CellCounts(static_cast<size_t>(std::max(1, grid->transform()->childCount()))).x : 0;
    };
    UIControl* control = testsupport::Control();
    EXPECT_EQ(columns(control->uiLibrary, "Grid/Content"), want->pictures) << "library";
    Tap(CentreOf(LiveButton("My Works")));
    EXPECT_EQ(columns(control->uiMyWorks, "Grid/Content"), want->pictures) << "My Works";
    Tap(CentreOf(LiveButton("Levels")));
    auto* menu = dynamic_cast<UIMenu*>(control->uiMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(columns(menu, "List/Content"), want->cards) << "level menu";
    ASSERT_FALSE(menu->mMenuItems.empty());
    Tap(CentreOf(menu->mMenuItems[0]->gameObject()));
    EXPECT_EQ(columns(control->uiLevel, "Grid/Content"), want->pictures) << "level map";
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

// A window that changes shape in the middle of a game (a phone turned): the whole view stays the
// whole view of the new shape; closer in, the zoom stays and the point the player looked at, or
// the piece a hint shows, stays in view.
struct Turn {
    Shape from, to;
    float zoom;     // 0: the whole view
    glm::vec2 pan;  // the player's drag before the turn, board units
    bool hint;      // the first piece left blinks, shown by the hint switch
};

std::string TurnName(const testing::TestParamInfo<Turn>& info) {
    const Turn& t = info.param;
    return std::to_string(t.from.w) + "x" + std::to_string(t.from.h) + "_to_" + std::to_string(t.to.w) + "x" +
           std::to_string(t.to.h) + "_zoom" + std::to_string(static_cast<int>(t.zoom * 10)) + "_pan" +
           std::to_string(static_cast<int>(std::abs(t.pan.x))) + "_" + std::to_string(static_cast<int>(std::abs(t.pan.y))) +
           (t.hint ? "_hint" : "");
}

class ResizeMidGameTest : public e2etest::AppTest, public testing::WithParamInterface<Turn> {
protected:
    void SetUp() override {
        screenSize = {GetParam().from.w, GetParam().from.h};
        AppTest::SetUp();
    }
};

// The board point at a screen pixel, on the board's plane.
glm::vec2 BoardPointAt(engine::Camera* camera, glm::vec2 pixel) {
    return glm::vec2(camera->ScreenToWorldPoint({pixel.x, pixel.y, -camera->transform()->position().z}));
}

// A board point is in view when it shows on the board: inside the window and above the tray.
void ExpectInView(engine::Camera* camera, glm::vec2 point, const char* what) {
    const glm::vec3 p = camera->WorldToScreenPoint({point.x, point.y, 0});
    const Box tray = BoxOf("tray", Part(testsupport::Control()->uiGame, "BottomNormal/ScrollView"));
    EXPECT_TRUE(p.x >= 0 && p.x <= engine::Screen::width() && p.y >= tray.max.y && p.y <= engine::Screen::height())
        << what << " at (" << p.x << ", " << p.y << ") is out of view";
}

TEST_P(ResizeMidGameTest, KeepsThePlaceThePlayerLookedAt) {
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
    Frames(90);  // the bars slide in
    if (UIGuide* guide = testsupport::Control()->uiGuide.Get()) guide->Close(false);
    Frames(30);

    UIBoard* board = testsupport::Control()->uiBoard;
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    board->ShowWholePicture();
    if (turn.zoom > 0) board->ApplyZoomStep(turn.zoom);
    board->boardCamera.Move(glm::vec3(turn.pan, 0));
    UIPoly* hinted = nullptr;
    if (turn.hint) {
        testsupport::Control()->uiGame->ToggleHint("");
        ASSERT_TRUE(board->isHintActive || RunUntil([board] { return board->isHintActive; }, 60));
        for (UIPoly* poly : board->polyList)
            if (!board->polySaver->isPainted(poly->index)) {
                hinted = poly;
                break;
            }
        ASSERT_NE(hinted, nullptr);
    }
    Frames(1);
    const float zoom = board->cameraViewScale;
    const bool whole = std::abs(zoom - board->boardCamera.HomeScale()) < 1e-3f;
    EXPECT_EQ(whole, turn.zoom == 0 && !turn.hint);
    // The point the player looks at: the middle of the board above the tray.
    const Box tray = BoxOf("tray", Part(testsupport::Control()->uiGame, "BottomNormal/ScrollView"));
    const glm::vec2 looked =
        BoardPointAt(camera, {engine::Screen::width() / 2.0f, (tray.max.y + engine::Screen::height()) / 2.0f});

    auto* backend = dynamic_cast<engine::HeadlessBackend*>(engine::Engine::backend());
    ASSERT_NE(backend, nullptr);
    backend->Resize(turn.to.w, turn.to.h);
    Frames(2);
    ASSERT_EQ(engine::Screen::width(), turn.to.w);
    if (whole) {
        // The whole view of the new shape: the picture whole, clear of the widgets.
        EXPECT_FLOAT_EQ(board->cameraViewScale, board->boardCamera.HomeScale());
        ExpectGameScreenFits(testsupport::Control()->uiGame, true);
    } else {
        EXPECT_FLOAT_EQ(board->cameraViewScale, std::max(zoom, board->boardCamera.HomeScale())) << "the zoom changed";
        EXPECT_FLOAT_EQ(camera->transform()->position().z,
                        board->boardCamera.GetCameraDistanceByScale(board->cameraViewScale));
    }
    ExpectInView(camera, looked, "the point looked at");
    if (hinted) ExpectInView(camera, glm::vec2(hinted->GetCenterPosition()), "the hinted piece");
    if (const char* dir = std::getenv("POLY_SHOT_DIR"))
        engine::Screen::ReadPixels().SavePng(std::string(dir) + "/resized-" + TurnName(testing::TestParamInfo<Turn>(turn, 0)) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Turns, ResizeMidGameTest,
                         testing::Values(Turn{{720, 1280}, {1280, 720}, 0, {0, 0}, false},
                                         Turn{{720, 1280}, {1280, 720}, 0, {180, 40}, false},
                                         Turn{{1280, 720}, {720, 1280}, 0, {-150, 100}, false},
                                         Turn{{1280, 720}, {720, 1280}, 0, {0, 0}, false},
                                         Turn{{720, 1280}, {1280, 720}, 3.0f, {200, -300}, false},
                                         Turn{{720, 1280}, {1280, 720}, 4.0f, {-250, 250}, false},
                                         Turn{{1280, 720}, {720, 1280}, 3.0f, {220, 200}, false},
                                         Turn{{720, 1280}, {1280, 720}, 0, {0, 0}, true},
                                         Turn{{1280, 720}, {720, 1280}, 0, {0, 0}, true},
                                         Turn{{720, 1280}, {1000, 700}, 0, {0, 0}, false}),
                         TurnName);

}  // namespace
