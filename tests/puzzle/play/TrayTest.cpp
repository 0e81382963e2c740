// The tray: lifting a piece by a long press or a pull, scrolling by a swipe, the match area events,
// the snap onto the target, the fly-back, the placeholder and the drop on the hint button. Every
// case goes through pointer events on the mouse, the way a desktop player plays.
#include <algorithm>
#include <cstdlib>

#include "PlayFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "puzzle/HintConfig.h"
#include "puzzle/ItemHint.h"
#include "puzzle/ItemsManager.h"

namespace playtest {
namespace {

class TrayTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        WritePicture("eight", GridPicture(8));
        Open("eight");
        // The hint stock as the game sets it up, with the video offer counted instead of shown.
        HintConfig config;
        config.defaultNum = 20;
        config.showFetch = [this] { ++fetches; };
        ItemsManager::Instance()->InitHint(config);
    }
    void SetHints(int n) {
        ItemHint* hint = ItemHint::Instance();
        hint->ReduceCount(hint->getCount());
        hint->AddCount(n);
    }
    // Lifts the button by a straight pull and returns the pointer position.
    glm::vec2 Lift(UIPolyButton* b) {
        const glm::vec2 c = ButtonCentre(b);
        MouseDown(c);
        MouseDrag(c, c + glm::vec2(0, 120), 4);
        Frames(2);  // the lift is checked on a fixed step, and not every frame has one
        EXPECT_TRUE(b->isDragging);
        // The lifted piece jumps above the finger on the next move.
        MouseMove(c + glm::vec2(1, 120));
        return c + glm::vec2(1, 120);
    }
    // Where the pointer must be for the lifted piece to sit on screen point `want`.
    glm::vec2 PointerFor(UIPolyButton* b, glm::vec2 pointer, glm::vec2 want) const {
        const glm::vec2 offset = glm::vec2(b->mPoly->transform()->position()) - pointer;
        return want - offset;
    }
    glm::vec2 TargetOnScreen(UIPolyButton* b) const {
        return glm::vec2(parts.gameCamera->WorldToScreenPoint(b->targetPoly->transform()->position()));
    }
    bool InTray(UIPolyButton* b) const { return b->transform()->parent() == game()->mBar->transform(); }

    int fetches = 0;
};

TEST_F(TrayTest, HoldingStillHalfASecondLiftsButFourTenthsDoNot) {
    UIPolyButton* b = Button(1);
    const glm::vec2 c = ButtonCentre(b);
    MouseDown(c);
    Seconds(0.4f);
    EXPECT_FALSE(b->isDragging);
    MouseUp();
    Frames(2);
    EXPECT_FALSE(b->isDragging);
    EXPECT_TRUE(InTray(b));
    EXPECT_EQ(game()->curPolyButton, nullptr);

    MouseDown(c);
    Seconds(0.55f);
    EXPECT_TRUE(b->isDragging);
    EXPECT_FALSE(InTray(b));
    EXPECT_EQ(game()->curPolyButton, b);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().z, UIPolyButton::POLY_LAYER_2);
    EXPECT_TRUE(log.ContainsSubstring("mosalo: match area x1="));
}

TEST_F(TrayTest, APullOfOneHundredReferencePixelsLiftsAtOnce) {
    UIPolyButton* b = Button(2);
    const glm::vec2 c = ButtonCentre(b);
    const float ref = engine::Canvas::ScreenScale();
    MouseDown(c);
    MouseMove(c + glm::vec2(0, 99 * ref));
    Frames(2);
    EXPECT_FALSE(b->isDragging);
    MouseMove(c + glm::vec2(0, 100 * ref));
    Frames(1);
    EXPECT_TRUE(b->isDragging);
}

TEST_F(TrayTest, AHorizontalSwipeOnlyScrollsTheTray) {
    UIPolyButton* b = Button(3);
    const glm::vec2 c = ButtonCentre(b);
    const float x0 = game()->mBar->anchoredPosition().x;
    MouseDown(c);
    MouseDrag(c, c + glm::vec2(-400, 0), 20);
    Seconds(0.7f);  // held long, but it has moved
    EXPECT_FALSE(b->isDragging);
    EXPECT_LT(game()->mBar->anchoredPosition().x, x0 - 100);
    MouseUp();
    Frames(2);
    EXPECT_FALSE(b->isDragging);
    EXPECT_TRUE(InTray(b));
}

TEST_F(TrayTest, MatchAreaEntryAndExitAreBroadcastOnceEachAndTheDropSnapsIn) {
    PolyEvents finded(GameEvent::GAME_FINDED_POLY), miss(GameEvent::GAME_MISS_POLY),
        paint(GameEvent::GAME_PAINT_POLY);
    UIPolyButton* b = Button(3);
    glm::vec2 pointer = Lift(b);
    const glm::vec2 target = TargetOnScreen(b);
    const glm::vec4 area = b->matchArea;
    EXPECT_TRUE(b->IsInMatchArea(target));
    EXPECT_TRUE(b->IsInMatchArea({area.x, area.y}));  // the edges count
    EXPECT_FALSE(b->IsInMatchArea({area.x - 1, area.y}));

    const glm::vec2 onTarget = PointerFor(b, pointer, target);
    MouseDrag(pointer, onTarget, 8);
    MouseDrag(onTarget, onTarget + glm::vec2(3, 3), 3);  // still inside
    EXPECT_EQ(finded.indices, std::vector<int>{3});
    EXPECT_TRUE(board()->isTargetPolyHighlight);
    const glm::vec2 away = PointerFor(b, onTarget + glm::vec2(3, 3), {100, 1150});
    MouseDrag(onTarget + glm::vec2(3, 3), away, 6);
    MouseDrag(away, away + glm::vec2(0, -5), 2);
    EXPECT_EQ(miss.indices, std::vector<int>{3});
    EXPECT_FALSE(board()->isTargetPolyHighlight);
    MouseDrag(away + glm::vec2(0, -5), onTarget, 6);
    EXPECT_EQ(finded.indices, (std::vector<int>{3, 3}));

    MouseUp();
    Seconds(0.3f);
    EXPECT_EQ(paint.indices, std::vector<int>{3});
    EXPECT_TRUE(record()->isPainted(3));
    EXPECT_FALSE(b->gameObject()->activeSelf());  // a placed piece's button stays hidden
    EXPECT_TRUE(InTray(b));
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(game()->curPolyButton, nullptr);
    EXPECT_TRUE(board()->GetPolyByIndex(3)->isMeshShown());
}

TEST_F(TrayTest, ADropElsewhereFliesBackIntoItsSlot) {
    PolyEvents paint(GameEvent::GAME_PAINT_POLY);
    UIPolyButton* b = Button(2);
    const glm::vec2 slot = ButtonCentre(b);
    glm::vec2 pointer = Lift(b);
    MouseDrag(pointer, {360, 1000}, 5);
    MouseUp();
    Seconds(0.3f);
    EXPECT_TRUE(paint.indices.empty());
    EXPECT_FALSE(record()->isPainted(2));
    EXPECT_TRUE(InTray(b));
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().z, UIPolyButton::POLY_LAYER_1);
    EXPECT_EQ(b->dummyPoly, nullptr);
    EXPECT_EQ(game()->curPolyButton, nullptr);
    EXPECT_TRUE(b->mIndex->gameObject()->activeSelf());
    Frames(2);  // the layout has put it back in its cell
    EXPECT_NEAR(ButtonCentre(b).x, slot.x, 0.5f);
    EXPECT_FALSE(board()->GetPolyByIndex(2)->isMeshShown());
}

TEST_F(TrayTest, ThePlaceholderGoesFourTenthsOfASecondAfterTheLift) {
    UIPolyButton* b = Button(3);
    glm::vec2 pointer = Lift(b);
    ASSERT_NE(b->dummyPoly, nullptr);
    engine::Ref<UIPolyButton> dummy(b->dummyPoly);
    // It holds the lifted button's slot, so the neighbours do not move up.
    EXPECT_EQ(dummy->transform()->GetSiblingIndex(), 2);
    EXPECT_TRUE(Button(4)->transform()->GetSiblingIndex() == 3);
    Seconds(0.45f);
    EXPECT_TRUE(b->isDragging);
    EXPECT_FALSE(dummy.Get());
    EXPECT_EQ(b->dummyPoly, nullptr);
    MouseDrag(pointer, pointer + glm::vec2(0, 200), 3);
    MouseUp();
}

TEST_F(TrayTest, DroppingOnTheHintButtonWithNoHintsFliesBackAndOffersHints) {
    game()->ToggleHint("on");
    SetHints(0);  // the last hint spent: the switch keeps its state
    UIPolyButton* b = Button(1);
    glm::vec2 pointer = Lift(b);
    const glm::vec2 hint(game()->gToggleHintsPos->position());
    const glm::vec2 over = PointerFor(b, pointer, hint);
    MouseDrag(pointer, over, 6);
    EXPECT_TRUE(b->isUseHint);
    EXPECT_TRUE(game()->isHintLightOn());
    MouseUp();
    Seconds(0.3f);
    EXPECT_EQ(fetches, 2);  // at the lift, the switch being on, and at the drop (the game opens one dialog)
    EXPECT_EQ(ItemHint::Instance()->getCount(), 0);
    EXPECT_FALSE(record()->isPainted(1));
    EXPECT_TRUE(InTray(b));
    EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(TrayTest, DroppingOnTheHintButtonWithThreeHintsSpendsOneAndPlacesThePiece) {
    SetHints(3);
    game()->ToggleHint("");
    ASSERT_TRUE(game()->isHintOn);
    Seconds(0.5f);  // the switch's flight to the first piece left
    PolyEvents paint(GameEvent::GAME_PAINT_POLY);
    UIPolyButton* b = Button(2);
    glm::vec2 pointer = Lift(b);
    const glm::vec2 hint(game()->gToggleHintsPos->position());
    // The reach is twice as wide as it is high.
    const glm::vec2 size = game()->gToggleHintsPos->rect().size() * engine::Canvas::ScreenScale();
    EXPECT_TRUE(b->IsUseHint(hint + glm::vec2(size.x, 0)));
    EXPECT_FALSE(b->IsUseHint(hint + glm::vec2(0, size.y / 2 + 1)));
    MouseDrag(pointer, PointerFor(b, pointer, hint), 6);
    ASSERT_TRUE(b->isUseHint);
    Count scaleEnd(GameEvent::GAME_HINT_SCALE_END);
    MouseUp();
    EXPECT_EQ(ItemHint::Instance()->getCount(), 2);  // spent at once
    EXPECT_TRUE(paint.indices.empty());
    Seconds(0.6f);
    EXPECT_EQ(paint.indices, std::vector<int>{2});
    EXPECT_EQ(scaleEnd.n, 1);
    EXPECT_EQ(fetches, 0);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // The board centred the piece: camera over its label, zoomed to at least 2.
    UIPoly* target = board()->GetPolyByIndex(2);
    const float z = std::max(target->numberVisibleScale + 0.2f, 2.0f);
    const glm::vec3 cam = parts.gameCamera->transform()->position();
    EXPECT_NEAR(cam.x, target->GetCenterPosition().x, 1e-3);
    EXPECT_NEAR(cam.y, target->GetCenterPosition().y - 200 / z, 1e-3);
}

// With the hint switch off the bulb is no drop target: it does not come up while a piece is
// dragged, and a piece let go where it stands flies back and spends nothing.
TEST_F(TrayTest, WithTheHintSwitchOffADropOnTheBulbSpendsNothing) {
    SetHints(3);
    ASSERT_FALSE(game()->isHintOn);
    PolyEvents paint(GameEvent::GAME_PAINT_POLY);
    UIPolyButton* b = Button(2);
    glm::vec2 pointer = Lift(b);
    const glm::vec2 hint(game()->gToggleHintsPos->position());
    EXPECT_FALSE(b->IsUseHint(hint));
    MouseDrag(pointer, PointerFor(b, pointer, hint), 6);
    Seconds(0.8f);  // past the drop target's lead-in
    EXPECT_FALSE(b->isUseHint);
    EXPECT_FALSE(game()->isHintLightOn());
    EXPECT_FALSE(game()->isShowHintAniNow);
    EXPECT_FALSE(game()->mToggleHints->activeSelf());
    MouseUp();
    Seconds(0.6f);
    EXPECT_EQ(ItemHint::Instance()->getCount(), 3);
    EXPECT_TRUE(paint.indices.empty());
    EXPECT_FALSE(record()->isPainted(2));
    EXPECT_TRUE(InTray(b));
    EXPECT_EQ(fetches, 0);
}

// Where the lifted piece sits, and where its drop is judged, for each kind of pointer: under a
// mouse pointer (also the mouse standing in for a finger on the phone build), 170 pixels above a
// finger so that the finger does not hide it.
struct PointerKindCase {
    const char* name;
    bool touch;                 // the phone's branches: the pointer arrives as touch 0
    engine::TouchType type;     // what made that touch
    float above;                // where the piece's centre sits above the pointer
};

class LiftedPieceTest : public TrayTest, public ::testing::WithParamInterface<PointerKindCase> {
protected:
    void Down(glm::vec2 p) {
        if (!GetParam().touch) return MouseDown(p);
        const engine::TouchType type = GetParam().type;
        Feed([p, type] {
            engine::Input::SetMousePosition(p);
            engine::Input::TouchBegan(0, p, type);
        });
    }
    void Move(glm::vec2 p) {
        if (!GetParam().touch) return MouseMove(p);
        Feed([p] {
            engine::Input::SetMousePosition(p);
            engine::Input::TouchMoved(0, p);
        });
    }
    void Up(glm::vec2 p) {
        if (!GetParam().touch) return MouseUp();
        Feed([p] { engine::Input::TouchEnded(0, p); });
    }
    void DragTo(glm::vec2& pointer, glm::vec2 to, int steps) {
        const glm::vec2 from = pointer;
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        pointer = to;
    }
    glm::vec2 LiftBy(UIPolyButton* b) {
        glm::vec2 pointer = ButtonCentre(b);
        Down(pointer);
        DragTo(pointer, pointer + glm::vec2(0, 120), 4);
        Frames(2);
        EXPECT_TRUE(b->isDragging);
        return pointer;
    }
    glm::vec2 Piece(UIPolyButton* b) const { return glm::vec2(b->mPoly->transform()->position()); }
};

TEST_P(LiftedPieceTest, ThePieceSitsWhereThePointerKindWantsItAndDropsAreJudgedThere) {
    if (std::getenv("POLY_SHOT_DIR")) UseGL();
    if (GetParam().touch) UseTouch();
    PolyEvents paint(GameEvent::GAME_PAINT_POLY);
    const glm::vec2 above(0, GetParam().above);

    // The pointer right on the target: a mouse drops the piece there, a finger holds it above.
    UIPolyButton* b = Button(3);
    glm::vec2 pointer = LiftBy(b);
    const glm::vec2 target = TargetOnScreen(b);
    DragTo(pointer, target, 8);
    EXPECT_NEAR(Piece(b).x, pointer.x, 1e-3);
    EXPECT_NEAR(Piece(b).y, pointer.y + above.y, 1e-3);
    if (const char* shots = std::getenv("POLY_SHOT_DIR")) {
        // The frame with a red cross where the pointer is.
        engine::Image shot = engine::Screen::ReadPixels();
        for (int d = -12; d <= 12; ++d)
            for (int w = -1; w <= 1; ++w) {
                shot.SetPixel(static_cast<int>(pointer.x) + d, static_cast<int>(pointer.y) + w, {230, 20, 20, 255});
                shot.SetPixel(static_cast<int>(pointer.x) + w, static_cast<int>(pointer.y) + d, {230, 20, 20, 255});
            }
        shot.SavePng(std::string(shots) + "/lifted_piece_" + GetParam().name + ".png");
    }
    Up(pointer);
    Seconds(0.3f);
    EXPECT_EQ(record()->isPainted(3), GetParam().above == 0);

    // The piece (not the pointer) on the target places it for every kind.
    UIPolyButton* c = Button(4);
    pointer = LiftBy(c);
    DragTo(pointer, TargetOnScreen(c) - above, 8);
    EXPECT_TRUE(board()->isTargetPolyHighlight);
    Up(pointer);
    Seconds(0.3f);
    EXPECT_TRUE(record()->isPainted(4));
    ASSERT_FALSE(paint.indices.empty());
    EXPECT_EQ(paint.indices.back(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    PointerKinds, LiftedPieceTest,
    ::testing::Values(PointerKindCase{"mouse", false, engine::TouchType::Mouse, 0},
                      PointerKindCase{"mouse_as_touch", true, engine::TouchType::Mouse, 0},
                      PointerKindCase{"finger", true, engine::TouchType::Direct, UIPolyButton::FLOAT_HEIGHT}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

// Neighbour greying, a setting of the button template (off in the shipped one).
class NeighbourTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        WritePicture("grid", GridPicture(64));  // 8 x 8 cells of 64 units
        Open("grid");
    }
    void LiftFirst() {
        UIPolyButton* b = Button(1);
        b->areaHints = true;
        const glm::vec2 c = ButtonCentre(b);
        MouseDown(c);
        MouseDrag(c, c + glm::vec2(0, 120), 4);
        Frames(2);
        ASSERT_TRUE(b->isDragging);
    }
};

TEST_F(NeighbourTest, PiecesNearTheTargetTurnGreyForThreeSeconds) {
    Messenger::Broadcast(GameEvent::GAME_PAINT_POLY, board()->GetPolyByIndex(9));
    board()->cameraViewScale = 1.5f;
    LiftFirst();
    UIPolyButton* b = Button(1);
    // Within 100 units of piece 1's label: the pieces right of it, below it and diagonally below.
    std::vector<int> near;
    for (UIPoly* p : b->relativePolys) near.push_back(p->index);
    std::sort(near.begin(), near.end());
    EXPECT_EQ(near, (std::vector<int>{2, 9, 10}));
    for (int i : {1, 2, 10}) {
        UIPoly* p = board()->GetPolyByIndex(i);
        EXPECT_TRUE(p->isMeshShown()) << i;
        EXPECT_EQ(p->Mesh->material()->color(), p->grayColor) << i;
        EXPECT_FLOAT_EQ(p->grayColor.a, 0.5f);
        EXPECT_EQ(p->grayColor.r, p->grayColor.g);
    }
    UIPoly* painted = board()->GetPolyByIndex(9);
    EXPECT_EQ(painted->Mesh->material()->color(), painted->svgColor);  // placed pieces keep their colour
    EXPECT_FALSE(board()->GetPolyByIndex(3)->isMeshShown());

    Seconds(3.1f);  // still held: the greying reverts on its own
    EXPECT_TRUE(b->isDragging);
    EXPECT_TRUE(b->relativePolys.empty());
    for (int i : {1, 2, 10}) EXPECT_FALSE(board()->GetPolyByIndex(i)->isMeshShown()) << i;
    EXPECT_TRUE(painted->isMeshShown());
    MouseUp();
}

TEST_F(NeighbourTest, NoGreyingBelowTheNumberZoom) {
    board()->cameraViewScale = 1.0f;
    LiftFirst();
    EXPECT_TRUE(Button(1)->relativePolys.empty());
    EXPECT_FALSE(board()->GetPolyByIndex(2)->isMeshShown());
    MouseUp();
}

}  // namespace
}  // namespace playtest
