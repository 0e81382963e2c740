// The board: building a picture's pieces, the look by zoom, the gesture springs, placing pieces,
// noticing the finished picture and repainting it.
#include <cmath>

#include <cstdlib>

#include "PlayFixture.h"
#include "engine/render/Screen.h"
#include "catalog/DataStatistics.h"
#include "engine/io/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "puzzle/DataLevel.h"
#include "puzzle/GLLineRenderer.h"

namespace playtest {
namespace {

class BoardTest : public PlayTest {
protected:
    void Paint(int index) { Messenger::Broadcast(GameEvent::GAME_PAINT_POLY, board()->GetPolyByIndex(index)); }
    float CameraZ() const { return parts.gameCamera->transform()->position().z; }
};

TEST_F(BoardTest, EveryPathEntryBecomesAnOutlinedPieceAndAFreshRecordHoldsOneToN) {
    // All pieces share one colour key.
    WritePicture("mono", GridPicture(
                             5, [](int, std::string p) { return p.replace(0, p.find('@'), "k"); }, R"({"k":"3366cc"})"));
    Open("mono");
    ASSERT_EQ(board()->polyList.size(), 5u);
    const DataLevelSavePtr record = this->record();
    ASSERT_EQ(record->polys.size(), 5u);
    int expected = 1;
    for (const auto& [index, status] : record->polys) {
        EXPECT_EQ(index, expected++);
        EXPECT_EQ(status, DataLevelSave::polyStatus::NONE);
    }
    for (int i = 0; i < 5; ++i) {
        UIPoly* p = board()->polyList[i];
        EXPECT_EQ(p->index, i + 1);
        EXPECT_EQ(p->svgColor, glm::vec4(0x33 / 255.0f, 0x66 / 255.0f, 0xcc / 255.0f, 1));
        EXPECT_FALSE(p->isMeshShown());
        EXPECT_FALSE(p->isNumberShown());
        EXPECT_EQ(board()->glLineRenderer->polygons.count(p->index), 1u);
    }
    // One tray button per piece, each aimed at its own board piece.
    ASSERT_EQ(game()->polyButtons.size(), 5u);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Button(i)->targetPoly, board()->GetPolyByIndex(i));
    // The fresh record was queued at once and is in the store a few frames later.
    Frames(3);
    EXPECT_NE(DataLevel::Instance()->LoadLevel("mono"), nullptr);
}

TEST_F(BoardTest, PiecesThatCannotBeBuiltKeepTheIndicesAndDoNotBlockTheEnd) {
    // Piece 3 names a colour the palette lacks; piece 5's colour is not a colour.
    WritePicture("gaps", GridPicture(
                             6,
                             [](int i, std::string p) {
                                 if (i == 2) return p.replace(0, p.find('@'), "zz");
                                 if (i == 4) return p.replace(0, p.find('@'), "bad");
                                 return p;
                             },
                             R"({"c0":"e04040","c1":"3060c0","c2":"f0d050","c3":"208040","bad":"12345"})"));
    Open("gaps");
    EXPECT_TRUE(log.Contains("mosalo: invaild colorId =zz"));
    EXPECT_FALSE(log.ContainsSubstring("colorId =bad"));
    // Each piece left out is named with its picture.
    EXPECT_TRUE(log.Contains("mosalo: picture gaps piece 3 left out: colour key 'zz' is not in the palette"));
    EXPECT_TRUE(log.Contains("mosalo: picture gaps piece 5 left out: colour '12345' does not read"));
    ASSERT_EQ(board()->polyList.size(), 4u);
    EXPECT_EQ(board()->GetPolyByIndex(3), nullptr);
    EXPECT_EQ(board()->GetPolyByIndex(5), nullptr);
    EXPECT_EQ(board()->GetPolyByIndex(4)->index, 4);
    EXPECT_EQ(board()->polyList[2]->index, 4);  // the list closes up...
    // ...but the tray still finds each target by its index.
    ASSERT_EQ(game()->polyButtons.size(), 4u);
    for (int i : {1, 2, 4, 6}) EXPECT_EQ(Button(i)->targetPoly->index, i);

    Count finished(GameEvent::GAME_FINISHED);
    for (int i : {1, 2, 4}) Paint(i);
    EXPECT_EQ(finished.n, 0);
    Paint(6);
    EXPECT_EQ(finished.n, 1);
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel("gaps"));
    EXPECT_EQ(record()->polys.at(3), DataLevelSave::polyStatus::NONE);
    EXPECT_TRUE(log.ContainsSubstring("picture_complete"));
}

TEST_F(BoardTest, AResetBoardLetsGoOfItsPicture) {
    WritePicture("left", GridPicture(4));
    Open("left");
    Paint(1);
    board()->Reset();
    EXPECT_EQ(record(), nullptr);
    // The developers' complete button pressed after leaving finishes nothing.
    Count finished(GameEvent::GAME_FINISHED);
    board()->AutoComplete();
    Frames(2);
    EXPECT_EQ(finished.n, 0);
    EXPECT_FALSE(DataLevel::Instance()->isFinishedLevel("left"));
}

// A routine of the board or of one of its pieces that fails names the picture in its log line.
TEST_F(BoardTest, FailingRoutinesNameThePictureTheyWorkOn) {
    WritePicture("four", GridPicture(4));
    Build();
    board()->gameObject()->SetActive(true);
    game()->gameObject()->SetActive(true);
    board()->StartGame(DataLevel::Instance()->OpenLevel("four", Define::LevelType::normal), Define::GameMode::normal,
                       [] { throw std::runtime_error("the ready step broke"); });
    Frames(5);
    EXPECT_TRUE(log.ContainsSubstring("routine failed (picture four): the ready step broke"));
    auto failing = []() -> engine::Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("the blink broke");
    };
    board()->GetPolyByIndex(2)->StartRoutine(failing());
    game()->polyButtons.front()->StartRoutine(failing());
    Frames(2);
    // The piece on the board, and its button in the tray.
    size_t pieces = 0;
    for (const std::string& line : log.lines()) pieces += line.find("routine failed (picture four piece ") != std::string::npos;
    EXPECT_EQ(pieces, 2u);
    EXPECT_TRUE(log.ContainsSubstring("routine failed (picture four piece 2): the blink broke"));
    board()->Reset();
    EXPECT_EQ(board()->routineLabel(), "");
}

TEST_F(BoardTest, BrokenLevelTextLeavesNoHalfBuiltBoard) {
    WritePicture("broken", GridPicture(4, [](int i, std::string p) { return i == 2 ? std::string("c0@M1;2L3,4") : p; }));
    Build();
    Count ready(GameEvent::GAME_POLY_READY);
    // Opening refuses it before anything is stored...
    EXPECT_THROW(DataLevel::Instance()->OpenLevel("broken", Define::LevelType::normal), PolyData::FormatError);
    EXPECT_FALSE(DataLevel::Instance()->LoadLevel("broken"));
    // ...and a board handed such a record all the same builds nothing.
    const PolyData picture = PolyData::FromJson(engine::Assets::ReadText("Level/json/broken"));
    board()->StartGame(std::make_shared<DataLevelSave>("broken", Define::LevelType::normal,
                                                       DataLevelSave::FreshPolys(picture), picture),
                       Define::GameMode::normal, nullptr);
    Frames(5);
    EXPECT_TRUE(board()->polyList.empty());
    EXPECT_TRUE(board()->glLineRenderer->polygons.empty());
    EXPECT_TRUE(game()->polyButtons.empty());
    EXPECT_EQ(ready.n, 0);
}

TEST_F(BoardTest, PlacingAPieceRecordsItAndKeepsTheRestForTheStatistics) {
    WritePicture("four", GridPicture(4));
    Open("four");
    UIPoly* p = board()->GetPolyByIndex(2);
    Paint(2);
    EXPECT_TRUE(p->isMeshShown());
    EXPECT_FALSE(p->isStrokeShown());
    EXPECT_FALSE(p->isNumberShown());
    EXPECT_EQ(p->Mesh->material()->color(), p->svgColor);
    EXPECT_TRUE(record()->isPainted(2));
    EXPECT_FALSE(board()->isTargetPolyHighlight);
    EXPECT_EQ(DataStatistics::Instance()->GetRestPolyName(), "four");
    // The button of piece 2 is still in the tray here (the tray hides it), so three of four remain.
    Button(2)->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(DataStatistics::Instance()->GetRestPolyValue(), 0.75f);
    // The match effect copy lives half a second.
    ASSERT_NE(board()->effectPoly, nullptr);
    engine::Ref<engine::GameObject> effect(board()->effectPoly->gameObject());
    Seconds(0.6f);
    EXPECT_FALSE(effect.Get());
    EXPECT_EQ(board()->effectPoly, nullptr);
    Frames(3);
    EXPECT_TRUE(DataLevel::Instance()->LoadLevel("four")->isPainted(2));
}

TEST_F(BoardTest, LookIsRefreshedOnceEachTimeTheZoomCrossesTheNumberScale) {
    WritePicture("four", GridPicture(4));
    Open("four");
    board()->cameraViewScale = 1;
    board()->lastViewScale = 1;
    const int before = board()->statusRefreshes();
    struct Step {
        float zoom;
        int refreshes;  // since the start
    } steps[] = {{1.1f, 0}, {1.3f, 1}, {2.0f, 1}, {1.25f, 1}, {1.0f, 2}, {0.5f, 2}, {1.2f, 2}, {1.21f, 2}};
    for (const auto& s : steps) {
        board()->ApplyZoomStep(s.zoom);
        EXPECT_EQ(board()->statusRefreshes() - before, s.refreshes) << "zoom " << s.zoom;
    }
    // Below minScale the zoom stops at 1; the camera follows every step.
    board()->ApplyZoomStep(0.5f);
    EXPECT_FLOAT_EQ(board()->cameraViewScale, 1);
    board()->ApplyZoomStep(2);
    EXPECT_FLOAT_EQ(CameraZ(), board()->boardCamera.GetCameraDistanceByScale(2));
    // Numbers show on unplaced pieces once past 1.2 (the crossing step above showed them).
    board()->ApplyZoomStep(1.0f);
    EXPECT_FALSE(board()->polyList[0]->isNumberShown());
    board()->ApplyZoomStep(1.5f);
    EXPECT_TRUE(board()->polyList[0]->isNumberShown());
}

// The number switch is the truth at every zoom: the zoom button's whole view hides the labels,
// switching off there sticks, and zooming back in brings no label while the switch is off.
TEST_F(BoardTest, TheNumberSwitchDecidesTheLabelsAtEveryZoom) {
    WritePicture("four", GridPicture(4));
    Open("four");
    auto anyLabel = [this] {
        for (UIPoly* poly : board()->GetPolyList())
            if (poly->mText && poly->mText->enabled()) return true;
        return false;
    };
    auto zoomTo = [this](float scale) {
        board()->StartRoutine(board()->ZoomPoly(scale, 0.2f));
        Frames(30);
    };
    // The switch's two faces (the full screen draws them; here they only say which is up).
    game()->mNumberOn = engine::GameObject::Create("NumberOn");
    game()->mNumberOff = engine::GameObject::Create("NumberOff");
    game()->mNumberOff->SetActive(false);
    ASSERT_TRUE(game()->isNumberOn);
    zoomTo(3);
    EXPECT_TRUE(anyLabel());
    zoomTo(1);  // the whole picture
    EXPECT_FALSE(anyLabel());
    game()->ToggleNumber();  // off, at the whole view
    ASSERT_FALSE(game()->isNumberOn);
    zoomTo(3);
    EXPECT_FALSE(anyLabel());
    board()->ApplyZoomStep(1);
    board()->ApplyZoomStep(2.5f);
    EXPECT_FALSE(anyLabel());
    game()->ToggleNumber();  // on again, zoomed in
    EXPECT_TRUE(anyLabel());
    game()->ToggleNumber();  // and off while zoomed in
    EXPECT_FALSE(anyLabel());
}

TEST_F(BoardTest, PinchOvershootsByOneAndAHalfAndSpringsBackToMaxScale) {
    UseTouch();
    WritePicture("four", GridPicture(4));
    Open("four");
    const float maxScale = board()->maxScale;
    board()->cameraViewScale = 2;
    board()->lastViewScale = 2;
    const glm::vec2 a(300, 700), b(420, 700);
    Feed([&] {
        engine::Input::TouchBegan(0, a);
        engine::Input::TouchBegan(1, b);
    });
    // Spread the fingers far apart, a step per frame.
    for (int i = 1; i <= 40; ++i) Feed([&, i] { engine::Input::TouchMoved(1, b + glm::vec2(0, 40.0f * i)); });
    EXPECT_TRUE(board()->isScale);
    EXPECT_FLOAT_EQ(board()->cameraViewScale, maxScale + 1.5f);
    EXPECT_TRUE(log.ContainsSubstring("item_zoom"));
    Feed([&] {
        engine::Input::TouchEnded(1, b + glm::vec2(0, 1600));
        engine::Input::TouchEnded(0, a);
    });
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(CameraZ(), board()->boardCamera.GetCameraDistanceByScale(maxScale));
    EXPECT_FALSE(board()->scaling);
}

// The whole picture is the least zoom of every control, and a release springs nothing up: a short
// pan at the whole view moves the picture by the pan and nothing else.
TEST_F(BoardTest, EveryControlStopsAtTheWholePictureAndAPanThereKeepsTheZoom) {
    WritePicture("four", GridPicture(4));
    Open("four");
    const float home = board()->boardCamera.HomeScale();
    ASSERT_FLOAT_EQ(home, 1);  // a portrait view
    struct Case {
        const char* control;
        std::function<void()> act;
    } cases[] = {
        {"a 30 px pan", [&] {
             const glm::vec2 p(360, 700);
             MouseDown(p);
             MouseDrag(p, p + glm::vec2(30, 0), 6);
             MouseUp();
         }},
        {"the wheel out", [&] {
             engine::Input::SetMousePosition({360, 700});
             for (int i = 0; i < 5; ++i) Feed([] { engine::Input::AddScroll({0, -5}); });
         }},
        {"a pinch", [&] {
             UseTouch();
             const glm::vec2 a(200, 700), b(520, 700);
             Feed([&] {
                 engine::Input::TouchBegan(0, a);
                 engine::Input::TouchBegan(1, b);
             });
             for (int i = 1; i <= 20; ++i) Feed([&, i] { engine::Input::TouchMoved(1, b - glm::vec2(15.0f * i, 0)); });
             Feed([&] {
                 engine::Input::TouchEnded(1, b - glm::vec2(300, 0));
                 engine::Input::TouchEnded(0, a);
             });
         }},
        {"the zoom button out", [&] {
             board()->ApplyZoomStep(3);
             game()->ZoomOut();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        board()->ShowWholePicture();
        Frames(1);
        const glm::vec4 before = board()->PictureScreenRect();
        c.act();
        Seconds(0.6f);
        EXPECT_NEAR(board()->cameraViewScale, home, 1e-3);
        EXPECT_FLOAT_EQ(CameraZ(), board()->boardCamera.GetCameraDistanceByScale(home));
        const glm::vec4 after = board()->PictureScreenRect();
        // Same size; only the pan moves it, by the pan.
        EXPECT_NEAR(after.z - after.x, before.z - before.x, 0.5f);
        EXPECT_NEAR(after.x - before.x, std::string(c.control) == "a 30 px pan" ? 30.0f : 0.0f, 1.0f);
        engine::Application::SetPlatform(engine::PlatformKind::Other);
        engine::Input::SetTouchSupported(false);
    }
}

// However far one swipe goes, a good part of the picture stays in the view: at the whole view at
// least a quarter of it, closer in at least a fifth of the view shows picture.
TEST_F(BoardTest, NoSwipeTakesThePictureOutOfTheView) {
    WritePicture("four", GridPicture(4));
    Open("four");
    struct Case {
        float zoom;
        glm::vec2 swipe;  // pixels, y up
    } cases[] = {{1, {230, -430}}, {1, {-700, 0}}, {1, {0, 1200}}, {3, {1500, -1500}}, {3, {-3000, 2500}}};
    const glm::vec2 view(engine::Screen::width(), engine::Screen::height());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " swipe " << c.swipe.x << ", " << c.swipe.y);
        board()->ShowWholePicture();
        board()->ApplyZoomStep(c.zoom);
        Frames(1);
        // Through the board's own drag, from the middle of the board, in steps as a finger goes.
        const glm::vec2 p(360, 700);
        MouseDown(p);
        for (int i = 1; i <= 20; ++i) MouseMove(p + c.swipe * (static_cast<float>(i) / 20.0f));
        MouseUp();
        Seconds(0.3f);
        const glm::vec4 r = board()->PictureScreenRect();
        const glm::vec2 lo = glm::max(glm::vec2(r.x, r.y), glm::vec2(0)), hi = glm::min(glm::vec2(r.z, r.w), view);
        const float seen = std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y);
        const float picture = (r.z - r.x) * (r.w - r.y);
        if (picture <= view.x * view.y)
            EXPECT_GE(seen, 0.25f * picture) << "of the picture's " << picture;
        else
            EXPECT_GE(seen, 0.2f * view.x * view.y) << "of the view's " << view.x * view.y;
    }
}

// A desktop's keys: + and - zoom about the point looked at, within the zoom range; the arrows pan
// the view their way, and a held arrow stops where the picture would leave the view.
TEST_F(BoardTest, KeysZoomAboutThePointLookedAtAndArrowsPan) {
    WritePicture("four", GridPicture(4));
    Open("four");
    board()->ShowWholePicture();
    Frames(1);
    const float home = board()->cameraViewScale;
    auto press = [&](engine::KeyCode key, int frames) {
        Feed([key] { engine::Input::PressKey(key); });
        if (frames > 1) Frames(frames - 1);
        Feed([key] { engine::Input::ReleaseKey(key); });
    };
    const glm::vec2 looked = board()->boardCamera.Focus();
    press(engine::KeyCode::Plus, 1);
    EXPECT_FLOAT_EQ(board()->cameraViewScale, home * 1.25f);
    EXPECT_FLOAT_EQ(CameraZ(), board()->boardCamera.GetCameraDistanceByScale(home * 1.25f));
    EXPECT_NEAR(glm::distance(board()->boardCamera.Focus(), looked), 0, 1e-2);
    for (int i = 0; i < 3; ++i) press(engine::KeyCode::Minus, 1);
    EXPECT_FLOAT_EQ(board()->cameraViewScale, home);  // never below the whole picture
    press(engine::KeyCode::Plus, 90);                 // held: on and on, up to the closest zoom
    EXPECT_GT(board()->cameraViewScale, home * 2);
    EXPECT_LE(board()->cameraViewScale, board()->maxScale);

    board()->ShowWholePicture();
    board()->ApplyZoomStep(3);
    Frames(1);
    const float x0 = parts.gameCamera->transform()->position().x;
    press(engine::KeyCode::Right, 6);
    const float x1 = parts.gameCamera->transform()->position().x;
    EXPECT_GT(x1, x0 + 10);  // the view goes right: the picture moves left
    EXPECT_NEAR(parts.gameCamera->transform()->position().y, 0, 1e-3);
    press(engine::KeyCode::Down, 600);
    const glm::vec2 focus = board()->boardCamera.Focus();
    EXPECT_NEAR(focus.y, board()->boardCamera.pictureMin.y, 1e-2) << "the view went past the picture's bottom";
}

TEST_F(BoardTest, MouseDragPansTheCameraWithThePicture) {
    WritePicture("four", GridPicture(4));
    Open("four");
    const glm::vec3 before = parts.gameCamera->transform()->position();
    const glm::vec2 p(360, 900);
    MouseDown(p);
    MouseDrag(p, p + glm::vec2(100, 0), 10);
    EXPECT_TRUE(board()->isMoving);
    MouseUp();
    const glm::vec3 after = parts.gameCamera->transform()->position();
    // The camera moves against the finger, so the picture follows it.
    EXPECT_LT(after.x, before.x - 50);
    EXPECT_NEAR(after.y, before.y, 1e-3);
}

TEST_F(BoardTest, APlainWheelZoomsAboutThePointerAndStillZoomsWithTheButtonHeld) {
    WritePicture("four", GridPicture(4));
    Open("four");
    board()->cameraViewScale = 1.0f;
    board()->ApplyZoomStep(1.0f);
    Frames(1);
    // The point of the board under the pointer, on the board's plane.
    auto* camera = parts.gameCamera;
    auto underPointer = [camera](glm::vec2 p) {
        const float depth = -camera->transform()->position().z;
        return glm::vec2(camera->ScreenToWorldPoint({p.x, p.y, depth}));
    };
    const glm::vec2 p(200, 900);
    engine::Input::SetMousePosition(p);
    const glm::vec2 before = underPointer(p);
    Feed([] { engine::Input::AddScroll({0, 5}); });  // half a unit of the axis, no button held
    Frames(1);
    EXPECT_FLOAT_EQ(board()->cameraViewScale, 1.5f);
    const glm::vec2 after = underPointer(p);
    EXPECT_NEAR(after.x, before.x, 2.0f);
    EXPECT_NEAR(after.y, before.y, 2.0f);

    board()->ApplyZoomStep(1.5f);
    Frames(1);
    MouseDown({360, 900});
    Feed([] { engine::Input::AddScroll({0, 5}); });
    Frames(1);
    EXPECT_TRUE(board()->isScale);
    EXPECT_FLOAT_EQ(board()->cameraViewScale, 2.0f);
    for (int i = 0; i < 20; ++i) Feed([] { engine::Input::AddScroll({0, 5}); });
    EXPECT_FLOAT_EQ(board()->cameraViewScale, board()->maxScale);  // the wheel never overshoots
    MouseUp();
}

TEST_F(BoardTest, RepaintPausesAboutSixtyTimesWhateverTheSize) {
    struct Case {
        int pieces, pauses;
    } cases[] = {{59, 59}, {120, 40}};
    for (const auto& c : cases) {
        const std::string name = "grid" + std::to_string(c.pieces);
        WritePicture(name, GridPicture(c.pieces));
        Open(name);
        Count animEnd(GameEvent::GAME_FINISH_ANIM_END);
        Count finished(GameEvent::GAME_FINISHED);
        board()->AutoComplete();
        EXPECT_EQ(finished.n, 1);
        EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel(name));
        for (int i = 0; i < 900 && animEnd.n == 0; ++i) Frames(1);
        EXPECT_EQ(animEnd.n, 1) << c.pieces;
        EXPECT_EQ(board()->repaintPauses(), c.pauses) << c.pieces;
        Seconds(0.7f);
        for (UIPoly* p : board()->polyList) {
            EXPECT_EQ(p->Mesh->material()->color(), p->svgColor);
            EXPECT_FALSE(p->isStrokeShown());
        }
        game()->Recycle();
        board()->Reset();
    }
}

TEST_F(BoardTest, AFinishedPictureOpensWithoutATrayAndRepaintsAtOnce) {
    WritePicture("done", GridPicture(4));
    DataLevel::Instance()->SetFinishedLevel("done", true);
    Count animEnd(GameEvent::GAME_FINISH_ANIM_END);
    Open("done");
    EXPECT_TRUE(game()->polyButtons.empty());
    EXPECT_TRUE(board()->finishRoutine.IsRunning());
    Seconds(2);
    EXPECT_EQ(animEnd.n, 1);
    // Stopping the finishing look gives every piece its exact colour at once.
    board()->StopFinishedAnim();
    EXPECT_TRUE(board()->dontPlayFinishAnim);
    for (UIPoly* p : board()->polyList) EXPECT_EQ(p->Mesh->material()->color(), p->svgColor);
}

TEST_F(BoardTest, ARecordHoldingWrongNeverFinishes) {
    PolyData picture = PolyData::FromJson(GridPicture(2));
    auto record = std::make_shared<DataLevelSave>(
        "wrong", Define::LevelType::normal,
        DataLevelSave::PolyMap{{1, DataLevelSave::polyStatus::WRONG}, {2, DataLevelSave::polyStatus::NONE}}, picture);
    DataLevel::Instance()->SaveLevel("wrong", record);
    Frames(2);  // written by the save queue; the picture has no level resource, the record is enough
    Open("wrong");
    Count finished(GameEvent::GAME_FINISHED);
    Paint(2);
    EXPECT_FALSE(board()->CheckFinish());
    EXPECT_EQ(finished.n, 0);
    EXPECT_FALSE(DataLevel::Instance()->isFinishedLevel("wrong"));
}

// A game opens at the first piece, at least at the zoom where its label shows; a picture of
// many small pieces opens closer still, where most labels can be read.
TEST_F(BoardTest, TheOpeningZoomMakesMostLabelsReadable) {
    struct Case {
        const char* name;
        int pieces;                // a grid of this many pieces, or 0 for the shipped picture
        bool closerThanTheButton;  // opens closer than the zoom button's minMatchScale
    };
    UseGL();
    const char* shots = std::getenv("POLY_SHOT_DIR");
    for (const Case& c : {Case{"four", 4, false}, Case{"grey", 0, true}}) {  // "grey": 1500 pieces
        SCOPED_TRACE(c.name);
        if (c.pieces) WritePicture(c.name, GridPicture(c.pieces));
        Open(c.name);
        UIPoly* first = board()->GetPolyByIndex(1);
        board()->StartRoutine(board()->StartGameHint(first, false));
        Seconds(0.5f);
        const float s = board()->cameraViewScale;
        EXPECT_GE(s, std::max(first->numberVisibleScale, board()->minMatchScale));
        EXPECT_LE(s, std::max(first->numberVisibleScale, board()->maxScale));
        EXPECT_EQ(s > board()->minMatchScale, c.closerThanTheButton) << s;
        size_t readable = 0;
        for (UIPoly* p : board()->polyList) readable += p->numberVisibleScale <= s + 1e-4f;
        EXPECT_GE(readable * 2, board()->polyList.size()) << "at zoom " << s;
        if (shots) engine::Screen::ReadPixels().SavePng(std::string(shots) + "/opening_zoom_" + c.name + ".png");
        board()->Reset();
        game()->Recycle();
    }
}

TEST_F(BoardTest, StartHintFliesToThePieceAndBlinksUntilStopped) {
    WritePicture("four", GridPicture(4));
    Open("four");
    UIPoly* p = board()->GetPolyByIndex(4);
    Count scaleEnd(GameEvent::GAME_HINT_SCALE_END);
    board()->StartRoutine(board()->StartGameHint(p, true));
    EXPECT_TRUE(board()->delayNumberVisible);
    Seconds(0.5f);
    const float z = std::max(p->numberVisibleScale, board()->minMatchScale);
    // The piece stands where the whole view has the picture's middle.
    const glm::vec2 focus = board()->boardCamera.Focus();
    EXPECT_NEAR(focus.x, p->GetCenterPosition().x, 1e-3);
    EXPECT_NEAR(focus.y, p->GetCenterPosition().y, 1e-3);
    EXPECT_FLOAT_EQ(CameraZ(), board()->boardCamera.GetCameraDistanceByScale(z));
    EXPECT_FLOAT_EQ(board()->cameraViewScale, z);
    EXPECT_EQ(scaleEnd.n, 1);
    EXPECT_FALSE(board()->delayNumberVisible);
    EXPECT_TRUE(board()->isHintActive);
    EXPECT_TRUE(p->isMeshShown());
    const int a0 = p->blinkAlpha();
    Frames(10);
    EXPECT_NE(p->blinkAlpha(), a0);
    EXPECT_GE(p->blinkAlpha(), 51);
    EXPECT_LE(p->blinkAlpha(), 204);
    board()->StopHint();
    Frames(2);
    EXPECT_FALSE(p->isMeshShown());  // unplaced: the fill goes again
}

TEST_F(BoardTest, ScreenshotOfAFinishedPictureIsWrittenAsU_Name_png) {
    UseGL();
    WritePicture("shot", GridPicture(4));
    Open("shot");
    board()->AutoComplete();
    Seconds(3);
    bool called = false;
    engine::Image got;
    board()->StartRoutine(board()->TakeScreenshot([&](const engine::Image& image) {
        called = true;
        got = image;
    }));
    Frames(2);
    ASSERT_TRUE(called);
    const std::string file = data.str() + "/Ushot.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    engine::Image image = engine::Image::LoadFile(file);
    EXPECT_EQ(image.width(), 512);
    EXPECT_EQ(image.height(), 512);
    EXPECT_EQ(got.width(), 512);
    // The square covers the picture (picture y shifted by the 68-pixel lift): the top-left cell is
    // piece 1 (e04040), the bottom-right cell piece 4 (208040).
    auto near = [](glm::u8vec4 c, glm::ivec3 want) {
        return std::abs(c.r - want.r) <= 3 && std::abs(c.g - want.g) <= 3 && std::abs(c.b - want.b) <= 3;
    };
    EXPECT_TRUE(near(image.GetPixel(128, 512 - 132), {0xe0, 0x40, 0x40}));
    EXPECT_TRUE(near(image.GetPixel(384, 512 - 388), {0x20, 0x80, 0x40}));
    // The camera is back home.
    EXPECT_FLOAT_EQ(CameraZ(), board()->boardCamera.originFocalDist);
}

// Placed pieces show without outlines on the board, so their thumbnail shows none either: along
// the edge two placed pieces share, every pixel is one of their two colours.
TEST_F(BoardTest, ScreenshotShowsPlacedPiecesWithoutOutlines) {
    UseGL();
    WritePicture("halves", R"({"size":[512,512],"path":["a@M0,0L256,0L256,512L0,512","b@M256,0L512,0L512,512L256,512"],)"
                           R"("color":{"a":"e04040","b":"3060c0"}})");
    Open("halves");
    board()->AutoComplete();
    Seconds(3);
    board()->StartRoutine(board()->TakeScreenshot(nullptr));
    Frames(2);
    engine::Image image = engine::Image::LoadFile(data.str() + "/Uhalves.png");
    auto near = [](glm::u8vec4 c, glm::ivec3 want) {
        return std::abs(c.r - want.r) <= 6 && std::abs(c.g - want.g) <= 6 && std::abs(c.b - want.b) <= 6;
    };
    int dark = 0;
    for (int y : {100, 256, 400})
        for (int x = 248; x <= 264; ++x) {
            const glm::u8vec4 c = image.GetPixel(x, y);
            if (!near(c, {0xe0, 0x40, 0x40}) && !near(c, {0x30, 0x60, 0xc0})) ++dark;
        }
    EXPECT_EQ(dark, 0);
    EXPECT_FALSE(board()->GetPolyByIndex(1)->isStrokeShown());
}

TEST_F(BoardTest, ScreenshotOfAnUnfinishedPictureShowsItsGreyPictureBehindTheOutlines) {
    UseGL();
    WritePicture("half", GridPicture(4));
    std::filesystem::create_directories(assets.path() / "Textures" / "gray");
    engine::Image(64, 64, glm::u8vec4(90, 90, 90, 255)).SavePng((assets.path() / "Textures" / "gray" / "half.png").string());
    Open("half");
    Paint(1);
    board()->ApplyZoomStep(2);  // wherever the player left the camera
    board()->StartRoutine(board()->TakeScreenshot(nullptr));
    Frames(2);
    engine::Image image = engine::Image::LoadFile(data.str() + "/Uhalf.png");
    auto near = [](glm::u8vec4 c, glm::ivec3 want) {
        return std::abs(c.r - want.r) <= 3 && std::abs(c.g - want.g) <= 3 && std::abs(c.b - want.b) <= 3;
    };
    EXPECT_TRUE(near(image.GetPixel(128, 512 - 132), {0xe0, 0x40, 0x40}));  // placed: its colour
    EXPECT_TRUE(near(image.GetPixel(384, 512 - 388), {90, 90, 90}));       // not placed: the grey picture
    EXPECT_FALSE(board()->GetPolyByIndex(4)->isMeshShown());
    EXPECT_FLOAT_EQ(CameraZ(), board()->boardCamera.originFocalDist);
}

}  // namespace
}  // namespace playtest
